// Exact decimal numbers for rounding and formatting amounts. A double is taken at its shortest
// round-trip decimal text (0.1 + 0.2 is 0.30000000000000004, 2.675 is 2.675), never by multiplying
// binary values, so 1.005 rounds to 1.01 and 2.675 to 2.68 as the user reads them.
#pragma once
#include <string>
#include <string_view>

namespace common {

struct Decimal {
  bool Negative = false;
  std::string Digits;  // without leading or trailing zeros; empty for zero
  int Exponent = 0;    // value = Digits x 10^Exponent

  bool IsZero() const { return Digits.empty(); }

  // Reads a number as typed or stored: blanks around it, a sign, digits with thousands separators
  // (",") in the integer part, a decimal point, an exponent ("1.5E3"). False when text is no number.
  static bool Parse(std::string_view text, Decimal& out);
  // The shortest decimal text that reads back as the double (NaN and infinities give zero).
  static Decimal Of(double value);

  // Rounded to the given number of decimals, halves away from zero (negative places round to tens...).
  Decimal Rounded(int places) const;
  double ToDouble() const;
  // Plain text: "-" when negative, the integer digits (at least "0"), and when places > 0 a point and
  // exactly that many decimals (rounded first).
  std::string Fixed(int places) const;
  // Plain text of the exact value without exponent ("1234.5", "0.001", "-12").
  std::string Text() const;

  // The integer digits ("" below 1) and the fraction digits of the exact value.
  std::string IntegerDigits() const;
  std::string FractionDigits() const;
};

// The one rounding routine for amounts: value rounded to the given decimals, halves away from zero,
// decided on the decimal text of the value.
double RoundAmount(double value, int decimals);

}  // namespace common
