#include "support/ValueText.h"

#include <cstdio>

#include "sql/Value.h"

namespace support {

std::string Describe(const sql::Value& v) {
  switch (v.type()) {
    case sql::Type::Null:
      return "NULL";
    case sql::Type::Integer:
      return "int " + std::to_string(v.AsInt());
    case sql::Type::Double: {
      char buf[40];
      std::snprintf(buf, sizeof buf, "real %.17g", v.AsDouble());
      return buf;
    }
    case sql::Type::Text:
      return "text '" + v.Text() + "'";
  }
  return "?";
}

}  // namespace support
