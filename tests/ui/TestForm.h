// A form with one control of each kind, and an event log, for the ui tests.
#pragma once
#include <string>
#include <vector>

#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"

namespace uitest {

struct Log {
  std::vector<std::string> lines;
  void operator()(std::string s) { lines.push_back(std::move(s)); }
  std::string Joined() const {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
    return out;
  }
  void Clear() { lines.clear(); }
};

struct TestForm : ui::Form {
  TestForm() : ui::Form("frmTest") {}
  ui::Label lbl{this, "lbl"};
  ui::TextBox txt{this, "txt"};
  ui::TextBox txt2{this, "txt2"};
  ui::CommandButton cmd[2]{{this, "cmd", 0}, {this, "cmd", 1}};
  ui::CheckBox chk{this, "chk"};
};

}  // namespace uitest
