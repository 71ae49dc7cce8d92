// Display helpers shared by the list grid, the report grid and the printer: number formats, pixel and
// twip conversion, and reading a result set whole without moving its cursor.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sql/Value.h"

namespace sql {
class Resultset;
}

namespace suite {

// A number in a VB-style format: digit placeholders "0" (always shown) and "#" (shown when needed), a ","
// in the integer part for thousands separators, "." before the decimals, "%" to show a percentage, other
// characters before and after shown as they are ("#,##0.00", "#0.000", "0%", "￥#,##0.00"). Rounded half
// away from zero on the decimal value the double stands for (2.675 -> "2.68"). As in VB, a format in
// parts "positive;negative;zero" formats negative numbers with the second part (no minus sign of its
// own) and zero with the third ("#,##0.00;-#,##0.00;" shows nothing for zero). An empty format gives
// the number's shortest exact text.
std::string FormatNumber(double value, std::string_view format);

// "#,##0." and `decimals` zeros (no point for 0 decimals); without grouping "#0.".
std::string NumberFormatOf(int decimals, bool grouping = true);

// A text as a number, the way list cells are typed and shown: blanks, thousands separators and a
// leading currency sign are ignored. False when it is no number.
bool ParseNumber(std::string_view text, double& value);

int PixelsOfTwips(int twips);  // by the screen's twips per pixel, rounded
int TwipsOfPixels(int pixels);

// Every row of a result set, read without moving its cursor.
struct ValueTable {
  int rows = 0;
  int cols = 0;
  std::vector<std::string> names;
  std::vector<sql::Value> cells;  // row after row

  const sql::Value& At(int row, int col) const { return cells[size_t(row) * size_t(cols) + size_t(col)]; }
};
ValueTable ReadAll(sql::Resultset& rs);

}  // namespace suite
