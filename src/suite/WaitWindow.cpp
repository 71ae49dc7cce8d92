#include "suite/WaitWindow.h"

#include "ui/Basics.h"
#include "ui/Screen.h"

namespace suite {

void WaitWindow::PleaseWait() {
  if (showing_) return;
  showing_ = true;
  ++timesShown_;
  previousPointer_ = ui::Screen::MousePointer();
  ui::Screen::SetMousePointer(ui::vbHourglass);
  Changed(true);
}

void WaitWindow::Unload() {
  if (!showing_) return;
  showing_ = false;
  ui::Screen::SetMousePointer(previousPointer_);
  Changed(false);
}

}  // namespace suite
