// clsSys of the reference host: the window manager and the notice of the active module window.
#pragma once
#include <string>
#include <string_view>

#include "host/SysService.h"

namespace suite {

class MainForm;
class WindowManager;

class SysService : public host::SysService {
 public:
  SysService(suite::WindowManager& windows, MainForm& mainForm) : windows_(windows), main_(mainForm) {}

  host::WindowManager& WindowManager() override;
  // Records the window (its handle as decimal text) as the main window's active child when it is a
  // registered window; anything else is ignored.
  void ActivateChild(std::string_view windowHandleText) override;

  // The text of the last notice and how many came.
  const std::string& LastActivated() const { return last_; }
  int Activations() const { return count_; }

 private:
  suite::WindowManager& windows_;
  MainForm& main_;
  std::string last_;
  int count_ = 0;
};

}  // namespace suite
