#include "ui/PictureBox.h"

#include <algorithm>

#include "ui/Screen.h"

namespace ui {

int PictureBox::ScaleWidth() const {
  return std::max(0, Width() - (borderStyle_ ? 4 * Screen::TwipsPerPixelX() : 0));
}
int PictureBox::ScaleHeight() const {
  return std::max(0, Height() - (borderStyle_ ? 4 * Screen::TwipsPerPixelY() : 0));
}

}  // namespace ui
