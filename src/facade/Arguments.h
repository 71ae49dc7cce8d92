// Arguments: the positional arguments of one late-bound call, checked against the member's parameters
// and converted to their types as automation converts them; defaults stand in for omitted ones.
#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "facade/DispatchError.h"
#include "facade/Members.h"
#include "facade/Variant.h"

namespace facade {

class Arguments {
 public:
  // Throws DispatchError BadParamCount (too many, or fewer than the required ones) or ParamNotOptional.
  Arguments(const MemberInfo& member, std::span<Variant> args);

  // The argument as the parameter's type, or its default when omitted (0 or an empty text when the
  // parameter stores none). Throws DispatchError TypeMismatch or Overflow.
  std::int16_t Integer(int i) const;
  std::int32_t Long(int i) const;  // Long and ReportKind
  std::string String(int i) const;
  // A Variant parameter that takes an owner form: omitted, Empty or Nothing give nullptr; the host's
  // main window gives its form.
  ui::Form* OwnerForm(int i) const;
  // An Object parameter: the host object of type T, nullptr for Nothing.
  template <class T>
  std::shared_ptr<T> Object(int i) const {
    const Variant& v = Given(i);
    if (v.VarType() == Variant::Type::Object) {
      const ObjectRef& ref = v.ObjVal();
      if (std::holds_alternative<std::monostate>(ref)) return nullptr;
      if (auto* p = std::get_if<std::shared_ptr<T>>(&ref)) return *p;
    }
    throw Mismatch(i, v);
  }

  // A by-reference argument's value after the call, written back into the caller's slot (as the
  // parameter's type) unless the argument was omitted.
  void WriteBack(int i, std::int32_t value);

 private:
  const Variant* Supplied(int i) const;  // nullptr when omitted
  const Variant& Given(int i) const;     // a required argument
  std::int32_t Number(int i, std::int32_t min, std::int32_t max) const;
  DispatchError Mismatch(int i, const Variant& v) const;

  const MemberInfo& member_;
  std::span<Variant> args_;
};

}  // namespace facade
