// The command object the host's window manager gives each registered window: the host's menu and
// tool-bar commands arrive as its events, and it keeps the window's pending change notices.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "host/Event.h"

namespace host {

class MainControl {
 public:
  Event<> ToolRefresh;
  Event<> EditNew;
  Event<> EditEdit;
  Event<> EditDel;
  Event<> EditFilter;
  Event<> EditColumn;
  Event<> FilePrint;
  Event<> FilePrintSetup;
  Event<> ChildActive;
  Event<int> ListEditMenu;    // index of the chosen item of the host's mnuListEditMenu
  Event<int> ListReportMenu;  // index of the chosen item of the host's mnuListReportMenu
  Event<> EditInActive;
  Event<> EditShowAll;

  // Card kinds changed elsewhere since the window last looked ("124", "125", ...), oldest first.
  const std::vector<std::string>& ChangeNotices() const { return notices_; }
  // Removes the first notice equal to text.
  void ClearNotice(std::string_view text) {
    auto it = std::find(notices_.begin(), notices_.end(), text);
    if (it != notices_.end()) notices_.erase(it);
  }
  // The host adds a notice when a card of that kind changed.
  void AddNotice(std::string text) { notices_.push_back(std::move(text)); }

 private:
  std::vector<std::string> notices_;
};

}  // namespace host
