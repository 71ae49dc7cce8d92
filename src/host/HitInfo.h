// What lies under the mouse in a host list or report grid.
#pragma once

namespace host {

enum class HitArea {
  Nothing,     // outside the rows and columns
  Header,      // a caption (header) cell
  Cell,        // a data cell
  MarkColumn,  // the mark column (column 1: "停用", "决算") of a data row
};

struct HitInfo {
  int Row = -1;  // grid row, caption rows included; -1 outside
  int Col = -1;  // grid column; -1 outside
  HitArea Area = HitArea::Nothing;
};

}  // namespace host
