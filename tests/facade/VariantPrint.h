// Prints a Variant in test failures ("Long 5", "String \"x\"").
#pragma once
#include <ostream>

#include "facade/Variant.h"

namespace facade {

inline void PrintTo(const Variant& v, std::ostream* os) {
  *os << TypeName(v.VarType());
  switch (v.VarType()) {
    case Variant::Type::Boolean:
      *os << " " << v.BoolVal();
      break;
    case Variant::Type::Integer:
      *os << " " << v.IntVal();
      break;
    case Variant::Type::Long:
      *os << " " << v.LngVal();
      break;
    case Variant::Type::String:
      *os << " \"" << v.StrVal() << "\"";
      break;
    case Variant::Type::Object:
      *os << " #" << v.ObjVal().index();
      break;
    default:
      break;
  }
}

}  // namespace facade
