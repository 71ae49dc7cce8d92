// DispatchError: why _ProjectClass::Invoke refused a call, with the meaning (and the HRESULT) of the
// automation error it stands for. Part of the module's public interface.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace facade {

class DispatchError : public std::runtime_error {
 public:
  enum class Kind {
    UnknownName,     // no member of that name (DISP_E_UNKNOWNNAME)
    MemberNotFound,  // no member with that dispatch identifier (DISP_E_MEMBERNOTFOUND)
    BadParamCount,   // more arguments than parameters, or fewer than the required ones (DISP_E_BADPARAMCOUNT)
    ParamNotOptional,  // a required argument was passed as missing (DISP_E_PARAMNOTOPTIONAL)
    TypeMismatch,      // an argument cannot become the parameter's type (DISP_E_TYPEMISMATCH)
    Overflow,          // a number does not fit the parameter's type (DISP_E_OVERFLOW)
  };

  // argIndex: the 0-based position of the argument at fault, -1 when the call as a whole is.
  DispatchError(Kind kind, const std::string& message, int argIndex = -1)
      : std::runtime_error(message), kind_(kind), argIndex_(argIndex) {}

  Kind Code() const { return kind_; }
  int ArgIndex() const { return argIndex_; }

  // The automation status code of the same meaning.
  std::int32_t HResult() const {
    switch (kind_) {
      case Kind::UnknownName:
        return static_cast<std::int32_t>(0x80020006u);
      case Kind::MemberNotFound:
        return static_cast<std::int32_t>(0x80020003u);
      case Kind::BadParamCount:
        return static_cast<std::int32_t>(0x8002000Eu);
      case Kind::ParamNotOptional:
        return static_cast<std::int32_t>(0x8002000Fu);
      case Kind::TypeMismatch:
        return static_cast<std::int32_t>(0x80020005u);
      case Kind::Overflow:
        return static_cast<std::int32_t>(0x8002000Au);
    }
    return 0;
  }

 private:
  Kind kind_;
  int argIndex_;
};

}  // namespace facade
