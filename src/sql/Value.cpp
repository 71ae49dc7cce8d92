#include "sql/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace sql {

std::string FormatNumber(double d) {
  if (std::isnan(d)) return "NaN";
  if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
  if (d == 0) return "0";
  if (std::fabs(d) < 9.0e15 && d == std::trunc(d)) {
    return std::to_string(static_cast<int64_t>(d));
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);  // shortest round-trip form
  std::string s(buf, r.ptr);
  // Prefer plain decimals to exponent form for the magnitudes amounts have.
  if (s.find('e') != std::string::npos && std::fabs(d) >= 1e-6 && std::fabs(d) < 1e21) {
    r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed);
    s.assign(buf, r.ptr);
  }
  return s;
}

int64_t Value::AsInt() const {
  switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return std::get<int64_t>(v_);
    case Type::Double: return static_cast<int64_t>(std::get<double>(v_));
    case Type::Text: {
      const std::string& s = std::get<std::string>(v_);
      return static_cast<int64_t>(std::strtod(s.c_str(), nullptr));
    }
  }
  return 0;
}

double Value::AsDouble() const {
  switch (type()) {
    case Type::Null: return 0;
    case Type::Integer: return static_cast<double>(std::get<int64_t>(v_));
    case Type::Double: return std::get<double>(v_);
    case Type::Text: return std::strtod(std::get<std::string>(v_).c_str(), nullptr);
  }
  return 0;
}

std::string Value::AsText() const {
  switch (type()) {
    case Type::Null: return {};
    case Type::Integer: return std::to_string(std::get<int64_t>(v_));
    case Type::Double: return FormatNumber(std::get<double>(v_));
    case Type::Text: return std::get<std::string>(v_);
  }
  return {};
}

}  // namespace sql
