// Reading numbers from text.
#pragma once
#include <string_view>

namespace base {
struct Decimal;
}

namespace common {

// Reads a number as a user types or a cell shows it: blanks around it, a sign, thousands separators in
// the integer part ("1,234.50"), an exponent. False (value untouched) when the text is no number.
bool ParseNumber(std::string_view text, double& value);
bool IsNumeric(std::string_view text);

// ToNumber: the trimmed text as a number (thousands separators accepted); 0 for any text that is no number.
double ToNumber(std::string_view text);

// Val: the number at the start of text, ignoring blanks, stopping at the first character that cannot
// continue it ("12abc" gives 12, "1,234" gives 1, "abc" gives 0).
double Val(std::string_view text);

// IsNumberText: whether text is acceptable as an amount being typed, with at most `decimals` decimals
// and, unless positiveOnly, a leading minus sign. A lone "-", "0." and the empty text are acceptable
// (they are steps on the way to a number); "05", "1.2.3", "1-2" and "--1" are not.
bool IsNumberText(std::string_view text, int decimals, bool positiveOnly);

// The windows' amount limit: above 10 to the 16th power minus 1, decided on the exact decimal (as a
// double, 9999999999999999 is already 10^16, so 10000000000000000 would pass a comparison of doubles).
bool AboveAmountLimit(const base::Decimal& d);

}  // namespace common
