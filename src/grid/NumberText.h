// Number and text helpers of the grid engine: reading numbers from cell texts and writing them back in
// the grid's display formats. (The shared routines of the module offer the same; the engine keeps its
// own small set so that it depends on nothing but the ui kit and its host interface.)
#pragma once
#include <string>
#include <string_view>

namespace grid {

// The leading number of a cell text, thousands separators and blanks ignored; 0 when there is none.
double CellNumber(std::string_view text);
// The whole text (blanks around it allowed) is a number: sign, digits with optional thousands
// separators, a fraction, an exponent.
bool IsNumericText(std::string_view text);
// The value formatted as "#,#0." followed by `decimals` zeros (no point when decimals is 0): thousands
// separators, rounded half away from zero on the value's shortest decimal text.
std::string FormatThousands(double value, int decimals);
// The value as plain text with up to 15 significant digits and no separators ("1234.5", "0").
std::string PlainNumber(double value);

}  // namespace grid
