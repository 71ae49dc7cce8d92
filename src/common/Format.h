// Display formats of numbers and dates, with the patterns the windows use:
//   "#,###,0.00", "#,#0." + n zeros, "#,###,##0.00", "##,##0.00"  thousands separators, fixed decimals
//   "#0." + n zeros, "#0.00", "#0", "0000"                          no separators; "0000" pads to 4 digits
//   "yyyy-MM-dd", "YYYY-MM-DD"                                      dates
// Number patterns: "0" a digit always shown, "#" a digit shown when significant, "," anywhere in the
// integer part turns on thousands separators, "." the decimal point. A point with no digit placeholder
// after it is still shown ("#0." formats 12.5 as "13."). Values are rounded half away from zero on
// their decimal text (base/Decimal.h). Up to three sections separated by ";" format positive, negative
// (shown without sign) and zero values. Other characters are copied; "\x" and "..." quote them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Decimal.h"

namespace sql {
class Value;
}

namespace common {

std::string Format(const base::Decimal& value, std::string_view pattern);
std::string Format(double value, std::string_view pattern);
inline std::string Format(int value, std::string_view pattern) {
  return Format(static_cast<double>(value), pattern);
}
inline std::string Format(long value, std::string_view pattern) {
  return Format(static_cast<double>(value), pattern);
}
// A text that is a number is formatted as that number (exactly, without going through a double), a
// date with a date pattern as that date; any other text comes back unchanged.
std::string Format(std::string_view text, std::string_view pattern);
inline std::string Format(const char* text, std::string_view pattern) {
  return Format(std::string_view(text), pattern);
}
// Null gives the empty text.
std::string Format(const sql::Value& value, std::string_view pattern);

// The amount format: "#0." followed by `decimals` zeros; "#0.00" when decimals is 0.
std::string AmountFormat(int decimals);

// FormatAmount: the display text of an amount typed or read as text, with thousands separators and
// `decimals` decimals; zero shows as the empty text. With 0 decimals the text is cut (not rounded) at
// its point. Any error gives the empty text.
std::string FormatAmount(std::string_view text, int decimals);

}  // namespace common
