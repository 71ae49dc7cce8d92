#include "suite/SysService.h"

#include <charconv>

#include "suite/MainForm.h"
#include "suite/WindowManager.h"

namespace suite {

host::WindowManager& SysService::WindowManager() {
  return windows_;
}

void SysService::ActivateChild(std::string_view windowHandleText) {
  last_ = std::string(windowHandleText);
  ++count_;
  host::WindowHandle handle = 0;
  auto [end, ec] =
      std::from_chars(windowHandleText.data(), windowHandleText.data() + windowHandleText.size(), handle);
  if (ec != std::errc() || end != windowHandleText.data() + windowHandleText.size()) return;
  if (ui::Form* form = windows_.FindChild(handle)) main_.SetActiveForm(*form);
}

}  // namespace suite
