#include "ui/Scripted.h"

#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace ui {

int ScriptedMessageBoxes::MsgBox(Handle owner, const std::string& text, int flags,
                                 const std::string& caption) {
  int answer = DefaultButtonOf(flags);
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
    MsgBoxButtons offered = ButtonsOf(flags);
    bool ok = false;
    for (int i = 0; i < offered.count; ++i) ok |= offered.button[i] == answer;
    if (!ok) {
      shown_.push_back({owner, text, flags, caption, 0});
      throw ScriptError("message box \"" + text + "\" does not offer the scripted answer " +
                        std::to_string(answer));
    }
  }
  shown_.push_back({owner, text, flags, caption, answer});
  return answer;
}

const ShownMessage& ScriptedMessageBoxes::Expect(std::string_view text) {
  if (checked_ >= shown_.size()) {
    std::string all;
    for (auto& m : shown_) all += "\n  \"" + m.text + "\"";
    throw ScriptError("expected the message \"" + std::string(text) + "\", but no further message was shown" +
                      (all.empty() ? std::string() : "; shown before:" + all));
  }
  const ShownMessage& m = shown_[checked_];
  if (m.text != text)
    throw ScriptError("expected the message \"" + std::string(text) + "\", but \"" + m.text + "\" was shown");
  ++checked_;
  return m;
}

std::vector<ShownMessage> ScriptedMessageBoxes::Unchecked() const {
  return {shown_.begin() + static_cast<std::ptrdiff_t>(checked_), shown_.end()};
}

void ScriptedMessageBoxes::Reset() {
  answers_.clear();
  shown_.clear();
  checked_ = 0;
}

Menu* ScriptedMenus::PopupMenu(Form& form, Menu& menu, int x, int y) {
  PoppedMenu record;
  record.menu = menu.Name();
  for (Menu* item : menu.Items())
    if (item->Visible()) {
      record.captions.push_back(item->Caption());
      record.enabled.push_back(item->Enabled());
    }
  popups_.push_back(std::move(record));
  Menu* chosen = nullptr;
  if (!choices_.empty()) {
    auto choice = std::move(choices_.front());
    choices_.pop_front();
    std::string what;
    if (auto* caption = std::get_if<std::string>(&choice)) {
      chosen = menu.FindItem(*caption);
      what = "\"" + *caption + "\"";
    } else if (auto* index = std::get_if<int>(&choice)) {
      if (*index >= 0 && *index < static_cast<int>(menu.Items().size())) chosen = menu.Items()[*index];
      what = "number " + std::to_string(*index);
    }
    if (!what.empty()) {
      if (!chosen) throw ScriptError("menu " + menu.Name() + " has no item " + what);
      if (!chosen->IsAvailable() || chosen->IsSeparator())
        throw ScriptError("menu item " + what + " of " + menu.Name() + " is disabled or hidden");
      popups_.back().chosen = chosen->Caption();
    }
  }
  return chosen;
}

void ScriptedModal::RunModal(Form& form) {
  shown_.push_back(form.Name());
  auto it = scripts_.find(form.Name());
  if (it == scripts_.end()) {
    if (!form.UnloadForm()) form.Hide();
    throw ScriptError("no script for the modal form " + form.Name());
  }
  Script script = it->second;  // a copy: the script may register scripts
  Driver driver(form, scripted_);
  script(driver);
  if (form.IsLoaded() && form.Visible()) {
    if (!form.UnloadForm()) form.Hide();
    throw ScriptError("the script left the modal form " + form.Name() + " open");
  }
}

Scripted::Scripted() : scope_(Services{&modal, &menus, &messages}) {}

}  // namespace ui
