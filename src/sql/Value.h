// A database value: NULL, a 64-bit integer, a double or a text (UTF-8).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sql {

enum class Type { Null, Integer, Double, Text };

class Value {
 public:
  Value() = default;
  Value(std::nullptr_t) {}
  Value(int v) : v_(static_cast<int64_t>(v)) {}
  Value(int64_t v) : v_(v) {}
  Value(double v) : v_(v) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}

  Type type() const { return static_cast<Type>(v_.index()); }
  bool IsNull() const { return v_.index() == 0; }
  bool IsNumber() const { return v_.index() == 1 || v_.index() == 2; }
  bool IsText() const { return v_.index() == 3; }

  // Conversions as the windows use them: NULL reads as 0 or an empty text; a text that is no number as 0.
  int64_t AsInt() const;
  double AsDouble() const;
  std::string AsText() const;  // numbers in their shortest exact form ("12.34", "5", "-0.5")
  const std::string& Text() const { return std::get<std::string>(v_); }  // only for Type::Text

  bool operator==(const Value& o) const { return v_ == o.v_; }

 private:
  std::variant<std::monostate, int64_t, double, std::string> v_;
};

// The shortest text that reads back as the same double; integral values without a decimal point.
std::string FormatNumber(double d);

}  // namespace sql
