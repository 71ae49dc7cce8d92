// clsBaseClass.WaitWindow of the reference host: the please-wait note. It is a model the desktop draws
// over the main window; it never takes the activation from the module's windows, and shows the hourglass
// pointer while it is up.
#pragma once
#include <string>

#include "host/Event.h"
#include "host/WaitWindow.h"

namespace suite {

class WaitWindow : public host::WaitWindow {
 public:
  void PleaseWait() override;
  void Unload() override;

  bool Showing() const { return showing_; }
  const std::string& Note() const { return note_; }
  int TimesShown() const { return timesShown_; }
  host::Event<bool> Changed;  // (showing)

 private:
  bool showing_ = false;
  int timesShown_ = 0;
  int previousPointer_ = 0;
  std::string note_ = "正在处理，请稍候……";
};

}  // namespace suite
