// Showcase: a window with one of every kind of control, filled with sample data, for trying the desktop
// out (kpsuite --showcase) and for the desktop's own tests. Its controls are public so tests can check
// the models after driving the widgets.
#pragma once
#include <string>

#include "ui/CalEdit.h"
#include "ui/Calendar.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListBox.h"
#include "ui/ListText.h"
#include "ui/Menu.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/TEdit.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace desktop {

class Showcase : public ui::Form {
 public:
  static constexpr int kDataRows = 50;
  Showcase();

  ui::Label lblCode{this, "lblCode"};
  ui::TextBox txtCode{this, "txtCode"};  // KeyPress: refuses "'", upper-cases letters
  ui::Label lblName{this, "lblName"};
  ui::TEdit tedName{this, "tedName"};
  ui::Label lblKind{this, "lblKind"};
  ui::ComboBox cboKind{this, "cboKind"};
  ui::Label lblAmount{this, "lblAmount"};
  ui::CalEdit curAmount{this, "curAmount"};
  ui::Label lblDate{this, "lblDate"};
  ui::Calendar calDate{this, "calDate"};
  ui::Label lblDept{this, "lblDept"};
  ui::ListText ltxtDept{this, "ltxtDept"};
  ui::Frame fraShow{this, "fraShow"};
  ui::OptionButton optShow[2]{{this, "optShow", 0}, {this, "optShow", 1}};
  ui::CheckBox chkShowall{this, "chkShowall"};
  ui::ListBox lstLog{this, "lstLog"};
  ui::TabControl sstPages{this, "sstPages"};
  ui::FlexGrid msgGrid{this, "msgGrid"};
  ui::PictureBox pctList{this, "pctList"};
  ui::FlexGrid lstGrid{this, "lstGrid"};  // a list grid attached to the picture box
  ui::Line linSep{this, "linSep"};
  ui::Label lblStatus{this, "lblStatus"};
  ui::CommandButton cmdEdit{this, "cmdEdit"};
  ui::CommandButton cmdAsk{this, "cmdAsk"};
  ui::CommandButton cmdOK{this, "cmdOK"};
  ui::CommandButton cmdCancel{this, "cmdCancel"};
  ui::Menu mnuEdit{this, "mnuEdit"};
  ui::Menu mnuEditItem[4]{{this, "mnuEditItem", 0, &mnuEdit},
                          {this, "mnuEditItem", 1, &mnuEdit},
                          {this, "mnuEditItem", 2, &mnuEdit},
                          {this, "mnuEditItem", 3, &mnuEdit}};

  int lastAnswer = 0;          // the answer of the last message box cmdAsk showed
  std::string lastMenuChoice;  // the caption of the last chosen pop-up item

 private:
  void Form_Load();
  void Form_Resize();
  void Note(const std::string& text);
};

}  // namespace desktop
