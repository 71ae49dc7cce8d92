// The host's main window for tests: a ui form with the host menus the module drives, and a record of the
// activation and tool-bar calls.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/MainWindow.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace support {

class ScriptedMainForm : public ui::Form {
 public:
  ScriptedMainForm() : ui::Form("MainForm") { SetCaption("会计核算系统:测试单位"); }
  ui::Menu mnuFile{this, "mnuFile", nullptr};
  ui::Menu mnuFilePrint{this, "mnuFilePrint", &mnuFile};
  ui::Menu mnuFilePrintSetup{this, "mnuFilePrintSetup", &mnuFile};
  ui::Menu mnuEdit{this, "mnuEdit", nullptr};
  ui::Menu mnuEditEdit{this, "mnuEditEdit", &mnuEdit};
  ui::Menu mnuEditNew{this, "mnuEditNew", &mnuEdit};
  ui::Menu mnuEditDel{this, "mnuEditDel", &mnuEdit};
  ui::Menu mnuEditBar2{this, "mnuEditBar2", &mnuEdit};
  ui::Menu mnuEditInActive{this, "mnuEditInActive", &mnuEdit};
  ui::Menu mnuEditShowAll{this, "mnuEditShowAll", &mnuEdit};
  ui::Menu mnuEditUse{this, "mnuEditUse", &mnuEdit};
  ui::Menu mnuEditFilter{this, "mnuEditFilter", &mnuEdit};
  ui::Menu mnuEditColumn{this, "mnuEditColumn", &mnuEdit};
  ui::Menu mnuTool{this, "mnuTool", nullptr};
  ui::Menu mnuToolRefresh{this, "mnuToolRefresh", &mnuTool};
  ui::Menu mnuListEdit{this, "mnuListEdit", nullptr};
  ui::MenuArray mnuListEditMenu{this, "mnuListEditMenu", &mnuListEdit, 1};
  ui::Menu mnuListReport{this, "mnuListReport", nullptr};
  ui::MenuArray mnuListReportMenu{this, "mnuListReportMenu", &mnuListReport, 1};
};

class ScriptedMainWindow : public host::MainWindow {
 public:
  ScriptedMainWindow() {
    form_.mnuEditBar2.SetCaption("-");
    form_.mnuListEdit.SetVisible(false);
    form_.mnuListReport.SetVisible(false);
  }

  ui::Form& Form() override { return form_; }
  void ChildActive(host::WindowHandle window) override {
    ChildActivated.push_back(window);
    if (auto* f = dynamic_cast<ui::Form*>(ui::FindHandle(window))) f->MakeActive();
  }
  // The active child is the ui's active form.
  ui::Form* ActiveForm() override { return ui::ActiveForm(); }
  void SetActiveForm(ui::Form& window) override { window.MakeActive(); }
  void SetToolBar() override { ++ToolBarSets; }
  void SetEditUnEnabled() override {
    ++EditUnEnabledCalls;
    for (ui::Menu* m : {&form_.mnuEditEdit, &form_.mnuEditNew, &form_.mnuEditDel, &form_.mnuEditInActive,
                        &form_.mnuEditShowAll})
      m->SetEnabled(false);
  }
  bool gblnShowMod() override { return showMod_; }
  void SetgblnShowMod(bool v) override { showMod_ = v; }
  void SetToolButtonEnabled(std::string_view key, bool enabled) override {
    ToolButtons[std::string(key)] = enabled;
  }

  ui::Menu& mnuEditEdit() override { return form_.mnuEditEdit; }
  ui::Menu& mnuEditNew() override { return form_.mnuEditNew; }
  ui::Menu& mnuEditDel() override { return form_.mnuEditDel; }
  ui::Menu& mnuEditInActive() override { return form_.mnuEditInActive; }
  ui::Menu& mnuEditShowAll() override { return form_.mnuEditShowAll; }
  ui::Menu& mnuEditUse() override { return form_.mnuEditUse; }
  ui::Menu& mnuEditFilter() override { return form_.mnuEditFilter; }
  ui::Menu& mnuEditColumn() override { return form_.mnuEditColumn; }
  ui::Menu& mnuEditBar2() override { return form_.mnuEditBar2; }
  ui::Menu& mnuFilePrint() override { return form_.mnuFilePrint; }
  ui::Menu& mnuFilePrintSetup() override { return form_.mnuFilePrintSetup; }
  ui::Menu& mnuToolRefresh() override { return form_.mnuToolRefresh; }
  ui::Menu& mnuListEdit() override { return form_.mnuListEdit; }
  ui::MenuArray& mnuListEditMenu() override { return form_.mnuListEditMenu; }
  ui::Menu& mnuListReport() override { return form_.mnuListReport; }
  ui::MenuArray& mnuListReportMenu() override { return form_.mnuListReportMenu; }

  ScriptedMainForm& MainForm() { return form_; }
  std::vector<host::WindowHandle> ChildActivated;
  int ToolBarSets = 0;
  int EditUnEnabledCalls = 0;
  std::map<std::string, bool> ToolButtons;

 private:
  ScriptedMainForm form_;
  bool showMod_ = false;
};

}  // namespace support
