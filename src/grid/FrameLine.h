// The lines a Grid draws over its flex grid (its own grid lines and the drop marker of a column drag),
// as values that a renderer paints and tests compare. Coordinates are pixels in the flex grid's client
// area; a line runs from (x1, y1) to (x2, y2), both ends included.
#pragma once
#include "ui/Basics.h"

namespace grid {

struct FrameLine {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  ui::Color color = ui::vbWhite;
  int width = 1;        // pixels
  bool xorMode = false;  // drawn by inverting (the drop marker)
  bool operator==(const FrameLine&) const = default;
};

// A clip rectangle in pixels: left and top included, right and bottom excluded.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PixelRect&) const = default;
};

constexpr ui::Color kFrameGrey = ui::RGB(128, 128, 128);

}  // namespace grid
