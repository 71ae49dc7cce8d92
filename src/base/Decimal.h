// The exact decimal number: amounts are parsed, rounded (halves away from zero) and formatted on their
// decimal digits, never by multiplying binary values, so 1.005 rounds to 1.01 and 2.675 to 2.68 as the
// user reads them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// value = (negative ? -1 : 1) * 0.<digits> * 10^point. `digits` has no leading or trailing zeros and is
// empty for zero (which is never negative).
struct Decimal {
  bool negative = false;
  std::string digits;
  int point = 0;

  bool IsZero() const { return digits.empty(); }
  bool IsIntegral() const { return static_cast<int>(digits.size()) <= point || digits.empty(); }

  // Reads a number as typed or stored: blanks and tabs around it, a sign, digits with thousands
  // separators (",") in the integer part, a decimal point (".5" and "5." both read), an exponent
  // ("1.5E3"). False when the text is no number.
  static bool Parse(std::string_view text, Decimal& out);
  // The shortest decimal text that reads back as the double (0.1 + 0.2 is 0.30000000000000004, 2.675 is
  // 2.675); NaN and infinities give zero.
  static Decimal Of(double value);
  static Decimal FromInt(std::int64_t value);

  // Rounded to the given number of decimals, halves away from zero (negative places round to tens...).
  Decimal Rounded(int places) const;
  // Cut toward zero at the given number of decimals.
  Decimal Truncated(int places) const;
  // The nearest double; +-infinity when out of range.
  double ToDouble() const;
  // False when not integral or out of int64 range.
  bool ToInt64(std::int64_t& out) const;
  // Plain text: "-" when negative, the integer digits (at least "0"), and when places > 0 a point and
  // exactly that many decimals (rounded first).
  std::string Fixed(int places) const;
  // Plain text of the exact value without exponent ("1234.5", "0.001", "-12").
  std::string Text() const;

  // The integer digits ("" below 1) and the fraction digits of the exact value.
  std::string IntegerDigits() const;
  std::string FractionDigits() const;
};

// <0, 0, >0 as a is below, equal to or above b.
int Compare(const Decimal& a, const Decimal& b);

// Drops leading zeros (moving the point) and trailing zeros; zero loses its sign and point.
void Normalize(Decimal& d);

// The one rounding routine for amounts: value rounded to the given decimals, halves away from zero,
// decided on the decimal text of the value.
double RoundAmount(double value, int decimals);
// The amount in whole units of 10^-decimals, rounded the same way (0.285 at 2 decimals is 29).
std::int64_t ToUnits(double amount, int decimals);

}  // namespace base
