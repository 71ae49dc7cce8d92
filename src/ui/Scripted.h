// Scripted services for tests: a modal driver that runs a registered script for each modal form, a menu
// chooser that picks pop-up menu items from a queue, and a message-box answerer with a queue of answers
// that records every box shown. `ui::Scripted` installs all three for its lifetime.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "ui/Services.h"

namespace ui {

class Driver;
class Scripted;

// A script did something a user could not do, or what it expected did not happen.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ShownMessage {
  Handle owner = 0;
  std::string text;
  int flags = 0;
  std::string caption;
  int answer = 0;
};

class ScriptedMessageBoxes : public MessageBoxService {
 public:
  int MsgBox(Handle owner, const std::string& text, int flags, const std::string& caption) override;
  // Queues the answer to the next box; answers are used in order. A box with no queued answer gets its
  // default button. An answer the box does not offer throws ScriptError when the box shows.
  void Answer(int button) { answers_.push_back(button); }
  int PendingAnswers() const { return static_cast<int>(answers_.size()); }
  // Every box shown, in order.
  const std::vector<ShownMessage>& Shown() const { return shown_; }
  // The next box not yet checked must have this text: returns it, else throws ScriptError.
  const ShownMessage& Expect(std::string_view text);
  // Boxes not yet checked by Expect.
  std::vector<ShownMessage> Unchecked() const;
  void Reset();

 private:
  std::deque<int> answers_;
  std::vector<ShownMessage> shown_;
  size_t checked_ = 0;
};

struct PoppedMenu {
  std::string menu;                   // the pop-up menu's name
  std::vector<std::string> captions;  // its visible items
  std::vector<bool> enabled;
  std::string chosen;  // caption of the chosen item, "" when dismissed
};

class ScriptedMenus : public PopupMenuService {
 public:
  Menu* PopupMenu(Form& form, Menu& menu, int x, int y) override;
  // Queues the choice for the next pop-up: an item by caption (with or without "&"; sub-menus are
  // searched too), by position among the menu's items (separators and hidden items counted), or none.
  // Choosing a disabled, hidden or missing item throws ScriptError. With no queued choice a pop-up is
  // dismissed.
  void Choose(std::string caption) { choices_.emplace_back(std::move(caption)); }
  void ChooseIndex(int index) { choices_.emplace_back(index); }
  void Dismiss() { choices_.emplace_back(std::monostate{}); }
  int PendingChoices() const { return static_cast<int>(choices_.size()); }
  const std::vector<PoppedMenu>& Popups() const { return popups_; }

 private:
  std::deque<std::variant<std::monostate, std::string, int>> choices_;
  std::vector<PoppedMenu> popups_;
};

class ScriptedModal : public ModalService {
 public:
  using Script = std::function<void(Driver&)>;
  explicit ScriptedModal(Scripted& scripted) : scripted_(scripted) {}
  // The script run whenever the form with this name is shown modally. It must close the form (or hide
  // it); a form left open throws ScriptError, as does a modal form without a script.
  void On(std::string formName, Script script) { scripts_[std::move(formName)] = std::move(script); }
  void RunModal(Form& form) override;
  // Names of the forms shown modally, in order.
  const std::vector<std::string>& Shown() const { return shown_; }

 private:
  Scripted& scripted_;
  std::map<std::string, Script, std::less<>> scripts_;
  std::vector<std::string> shown_;
};

class Scripted {
 public:
  Scripted();
  Scripted(const Scripted&) = delete;
  Scripted& operator=(const Scripted&) = delete;

  void OnModal(std::string formName, ScriptedModal::Script script) {
    modal.On(std::move(formName), std::move(script));
  }

  ScriptedMessageBoxes messages;
  ScriptedMenus menus;
  ScriptedModal modal{*this};

 private:
  ServicesScope scope_;
};

}  // namespace ui
