// The host's main window as a form: its menus (File, Edit, Tools, the module's menu) and the pop-up
// menus with the item arrays the module's list and report windows fill.
#pragma once
#include "ui/Form.h"
#include "ui/Menu.h"

namespace suite {

class frmMain : public ui::Form {
 public:
  frmMain();

  ui::Menu mnuFile{this, "mnuFile", nullptr};
  ui::Menu mnuFilePrint{this, "mnuFilePrint", &mnuFile};
  ui::Menu mnuFilePrintSetup{this, "mnuFilePrintSetup", &mnuFile};
  ui::Menu mnuFileBar1{this, "mnuFileBar1", &mnuFile};
  ui::Menu mnuFileExit{this, "mnuFileExit", &mnuFile};

  ui::Menu mnuEdit{this, "mnuEdit", nullptr};
  ui::Menu mnuEditNew{this, "mnuEditNew", &mnuEdit};
  ui::Menu mnuEditEdit{this, "mnuEditEdit", &mnuEdit};
  ui::Menu mnuEditDel{this, "mnuEditDel", &mnuEdit};
  ui::Menu mnuEditBar1{this, "mnuEditBar1", &mnuEdit};
  ui::Menu mnuEditInActive{this, "mnuEditInActive", &mnuEdit};
  ui::Menu mnuEditShowAll{this, "mnuEditShowAll", &mnuEdit};
  ui::Menu mnuEditUse{this, "mnuEditUse", &mnuEdit};
  ui::Menu mnuEditBar2{this, "mnuEditBar2", &mnuEdit};
  ui::Menu mnuEditFilter{this, "mnuEditFilter", &mnuEdit};
  ui::Menu mnuEditColumn{this, "mnuEditColumn", &mnuEdit};

  ui::Menu mnuTool{this, "mnuTool", nullptr};
  ui::Menu mnuToolRefresh{this, "mnuToolRefresh", &mnuTool};

  // The module's menu; its items are made by MainForm from the module menu entries.
  ui::Menu mnuModule{this, "mnuModule", nullptr};

  // Pop-up menus (hidden top menus) with the item arrays the module's windows load and unload.
  ui::Menu mnuListEdit{this, "mnuListEdit", nullptr};
  ui::MenuArray mnuListEditMenu{this, "mnuListEditMenu", &mnuListEdit, 1};
  ui::Menu mnuListReport{this, "mnuListReport", nullptr};
  ui::MenuArray mnuListReportMenu{this, "mnuListReportMenu", &mnuListReport, 1};
};

}  // namespace suite
