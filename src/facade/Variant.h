// Variant: the value type of the automation-style dispatch of _ProjectClass (arguments and results).
// Part of the module's public interface.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "host/ServiceList.h"

namespace ui {
class Form;
}

namespace facade {

// A member's dispatch identifier.
using DispId = std::int32_t;

// The report kind the report windows take (1 to 5).
using ReportKind = std::int32_t;

// An object a Variant can carry: Nothing, one of the host's ten objects (host/ServiceList.h), or a form
// (an owner form for Show).
#define KP_OBJECT_TYPE(property, interface) std::shared_ptr<host::interface>,
using ObjectRef = std::variant<std::monostate, KP_HOST_SERVICES(KP_OBJECT_TYPE) ui::Form*>;
#undef KP_OBJECT_TYPE

class Variant {
 public:
  enum class Type { Empty, Missing, Boolean, Integer, Long, String, Object };

  Variant() = default;                                                             // Empty
  Variant(bool value) : v_(Bool16{value ? std::int16_t(-1) : std::int16_t(0)}) {}  // Boolean, -1 / 0
  Variant(std::int16_t value) : v_(value) {}                                       // Integer
  Variant(std::int32_t value) : v_(value) {}                                       // Long
  Variant(std::string value) : v_(std::move(value)) {}                             // String
  Variant(const char* value) : v_(std::string(value)) {}                           // String
  Variant(ObjectRef object) : v_(std::move(object)) {}                             // Object
  Variant(ui::Form* form) : v_(ObjectRef(form)) {}                                 // Object: a form
  template <class T>
  Variant(std::shared_ptr<T> object) : v_(ObjectRef(std::move(object))) {}  // Object: a host object

  // An omitted optional argument.
  static Variant Missing() {
    Variant v;
    v.v_ = MissingArg{};
    return v;
  }
  // The object reference Nothing.
  static Variant Nothing() { return Variant(ObjectRef()); }

  Type VarType() const { return static_cast<Type>(v_.index()); }
  bool IsEmpty() const { return VarType() == Type::Empty; }
  bool IsMissing() const { return VarType() == Type::Missing; }

  // The value as stored; each throws std::bad_variant_access for another type.
  std::int16_t BoolVal() const { return std::get<Bool16>(v_).value; }  // -1 or 0
  std::int16_t IntVal() const { return std::get<std::int16_t>(v_); }
  std::int32_t LngVal() const { return std::get<std::int32_t>(v_); }
  const std::string& StrVal() const { return std::get<std::string>(v_); }
  const ObjectRef& ObjVal() const { return std::get<ObjectRef>(v_); }

  bool operator==(const Variant&) const = default;

 private:
  struct MissingArg {
    bool operator==(const MissingArg&) const = default;
  };
  struct Bool16 {
    std::int16_t value = 0;
    bool operator==(const Bool16&) const = default;
  };
  // In the order of Type.
  std::variant<std::monostate, MissingArg, Bool16, std::int16_t, std::int32_t, std::string, ObjectRef> v_;
};

// The name of a Variant type ("Long", "String", ...), for messages.
inline const char* TypeName(Variant::Type type) {
  switch (type) {
    case Variant::Type::Empty:
      return "Empty";
    case Variant::Type::Missing:
      return "Missing";
    case Variant::Type::Boolean:
      return "Boolean";
    case Variant::Type::Integer:
      return "Integer";
    case Variant::Type::Long:
      return "Long";
    case Variant::Type::String:
      return "String";
    case Variant::Type::Object:
      return "Object";
  }
  return "?";
}

}  // namespace facade
