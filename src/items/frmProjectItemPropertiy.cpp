// The item property card: the window, its life cycle and the general page.
#include "items/frmProjectItemPropertiy.h"

#include <exception>
#include <string>

#include "base/Date.h"
#include "base/Text.h"
#include "common/Controls.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/VbText.h"
#include "grid/Grid.h"
#include "host/BaseClassService.h"
#include "host/MainControl.h"
#include "host/SysService.h"
#include "host/WindowManager.h"
#include "items/WindowKit.h"
#include "sql/Connection.h"
#include "ui/Keys.h"
#include "ui/Screen.h"
#include "ui/Services.h"

namespace items {
namespace {

// Help context the card sets for itself in Form_Load.
constexpr int kHelpContext = 94008;
// The card's fixed size in twips; LayOut opens at it and Form_Resize pulls a normal-state window
// back to it.
constexpr int kFormWidth = 8940;
constexpr int kFormHeight = 6000;
// The characters the text boxes refuse: backquote ~ ! @ # $ ^ & * = + ' " ; : , . / ? | backslash.
constexpr std::string_view kBadChars = "`~!@#$^&*=+'\";:,./?|\\";
// Byte lengths of the general page's text boxes.
constexpr int kItemLength[6] = {40, 255, 255, 255, 50, 50};
// The largest area or amount the card takes: 10 to the 16th power minus 1.
constexpr double kMaxValue = 9999999999999999.0;

}  // namespace

// pages_ must be filled before LayOut and ConnectEvents, because both dereference each page's grid
// and editors; slot 0, the general page, has no grid and stays default.
frmProjectItemPropertiy::frmProjectItemPropertiy(common::Module& module)
    : ui::Form("frmProjectItemPropertiy"), m_(module), gridHost_(module) {
  // Fields in Page order: grid, engine slot, text editor, amount editor, row limit, the limit
  // message, the key column title, and the messages for an empty and for a repeated key.
  pages_[1] = {&msgDesg,
               &mclsDesgGrid,
               &txtDesg,
               &curDesg,
               10,
               "每个工程的设计概算不能超过10笔。",
               "批准概算及批准追加减单位、日期及文号",
               "每笔设计概算的“批准概算及批准追加减单位、日期及文号”不能为空。",
               "每笔设计概算的“批准概算及批准追加减单位、日期及文号”不能相同。"};
  pages_[2] = {&msgAcnt,
               &mclsACntGrid,
               &txtAcnt,
               &curAcnt,
               10,
               "每个工程的财务情况不能超过10个项目。",
               "项目",
               "每个财务情况的“项目”不能为空。",
               "每个财务情况的“项目”不能相同。"};
  pages_[3] = {&msgTag,
               &mclsTagGrid,
               &txtTag,
               &curTag,
               3,
               "每个工程的经济指标不能超过3个。",
               "名称",
               "每个经济指标的“名称”不能为空。",
               "每个经济指标的“名称”不能相同。"};
  // The cost page has no text editor, no row limit (0) and no key column, so no key check has a
  // title to find.
  pages_[4] = {&msgCost, &mclsCostGrid, nullptr, &curCost, 0, "", "", "", ""};
  LayOut();
  ConnectEvents();
}

frmProjectItemPropertiy::~frmProjectItemPropertiy() = default;

// ---------------------------------------------------------------- layout

void frmProjectItemPropertiy::LayOut() {
  SetCaption("工程决算项目属性");
  Move(1500, 1200, kFormWidth, kFormHeight);

  sstItem.Move(120, 90, 8580, 4950);
  // Five tabs on one row; each tab owns one borderless frame, and all frames share the same
  // rectangle inside the tab control.
  sstItem.SetTabs(5);
  sstItem.SetTabsPerRow(5);
  const char* tabs[5] = {"基本属性(&B)", "设计概算(&U)", "财务情况(&F)", "经济指标(&R)", "成本概算(&C)"};
  for (int i = 0; i < 5; ++i) {
    sstItem.SetTabCaption(i, tabs[i]);
    sstItem.SetControlPage(fraPage[i], i);
    fraPage[i].SetBorderStyle(0);
    fraPage[i].Move(90, 390, 8400, 4470);
  }

  // Page 0.
  auto place = [](ui::Control& c, ui::Control& in, int left, int top, int width, int height) {
    c.SetContainer(&in);
    c.Move(left, top, width, height);
  };
  ui::Frame& p0 = fraPage[0];
  place(lblName, p0, 120, 150, 1200, 255);
  lblName.SetCaption("工程项目(&J)");
  place(txtName, p0, 1320, 120, 6900, 300);
  const char* itemLabels[3] = {"项目性质(&T)", "工程名称(&N)", "建设地址(&A)"};
  for (int i = 0; i < 3; ++i) {
    // Rows are 390 twips apart and each box sits 30 above its label: for i = 2 the label top is
    // 1320 and the box top 1290.
    place(lblItem[i], p0, 120, 540 + i * 390, 1200, 255);
    lblItem[i].SetCaption(itemLabels[i]);
    place(txtItem[i], p0, 1320, 510 + i * 390, 6900, 300);
  }
  place(fraArea, p0, 120, 1680, 3960, 1020);
  fraArea.SetCaption("占地面积㎡");
  const char* areaLabels[2] = {"设计面积(&M)", "实际面积(&K)"};
  for (int i = 0; i < 2; ++i) {
    place(lblArea[i], fraArea, 120, 270 + i * 360, 1100, 255);
    lblArea[i].SetCaption(areaLabels[i]);
    place(curItem[i], fraArea, 1260, 240 + i * 360, 2580, 300);
    // Both area boxes share the card's upper bound, which LoadGeneralPage also compares against
    // when showing a stored area.
    curItem[i].SetMaxValue(kMaxValue);
  }
  place(fraAbility, p0, 4260, 1680, 3960, 1380);
  fraAbility.SetCaption("新增生产能力");
  const char* abilityLabels[3] = {"名称(&W)", "设计能力(&L)", "实际能力(&Z)"};
  // Indices 3 to 5 of the same label and box arrays go into the ability frame, so (i - 3) restarts
  // the row count at 0.
  for (int i = 3; i < 6; ++i) {
    place(lblItem[i], fraAbility, 120, 270 + (i - 3) * 360, 1100, 255);
    lblItem[i].SetCaption(abilityLabels[i - 3]);
    place(txtItem[i], fraAbility, 1260, 240 + (i - 3) * 360, 2580, 300);
  }
  // Lengths by index: 40 for the item property, 255 for the project name, address and productivity
  // name, 50 for design and actual ability.
  for (int i = 0; i < 6; ++i) txtItem[i].SetMaxLength(kItemLength[i]);
  // The dates take the page's whole width below both frames, so labels and dates show in full.
  place(fraDate, p0, 120, 3120, 8100, 1020);
  fraDate.SetCaption("建设时间");
  const char* dateLabels[4] = {"开始时间(&S)", "竣工时间(&E)", "开始时间(&O)", "竣工时间(&H)"};
  for (int i = 0; i < 4; ++i) {
    // A two-by-two grid: i = 0 and 1 fill the first row, 2 and 3 the second; the second column
    // starts 4020 further right, at 4140 for the label and 5400 for the calendar.
    const int col = i % 2, row = i / 2;
    place(lblDate[i], fraDate, 120 + col * 4020, 270 + row * 360, 1200, 255);
    lblDate[i].SetCaption(dateLabels[i]);
    place(CalDate[i], fraDate, 1380 + col * 4020, 240 + row * 360, 1500, 300);
  }

  // Pages 1 to 4: a label over the grid; the editors sit in the grid's frame.
  const char* gridLabels[4] = {"初步设计概算（单位：万元）", "主要财务情况：", "主要技术经济指标：",
                               "建设成本概算（单位：元）"};
  // For each grid page: caption label, then the grid below it, then its editors at the frame
  // origin, hidden until used.
  for (int page = 1; page <= 4; ++page) {
    Page& p = pages_[page];
    place(lblPage[page - 1], fraPage[page], 120, 90, 4000, 255);
    lblPage[page - 1].SetCaption(gridLabels[page - 1]);
    place(*p.flex, fraPage[page], 120, 390, 8160, 3960);
    // Only the cost page lacks a text editor, so every use of it is guarded.
    if (p.textEditor) place(*p.textEditor, fraPage[page], 0, 0, 1000, 240);
    place(*p.amountEditor, fraPage[page], 0, 0, 1000, 240);
    if (p.textEditor) p.textEditor->SetVisible(false);
    p.amountEditor->SetVisible(false);
  }

  // cmdArr_Click chooses by the button's index, not by these tags.
  cmdArr[0].SetTag("1001");
  cmdArr[1].SetTag("1002");
  cmdArr[0].SetCaption("确定");
  cmdArr[1].SetCaption("取消");
  cmdArr[0].Move(6240, 5130, 1140, 360);
  cmdArr[1].Move(7560, 5130, 1140, 360);

  // The menu's parent item is never shown in a menu bar; ShowListEditMenu brings it up as a
  // pop-up.
  mnuListEdit.SetCaption("列表编辑");
  mnuListEdit.SetVisible(false);
}

void frmProjectItemPropertiy::ConnectEvents() {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Resize.Connect([this] { Form_Resize(); });
  QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  sstItem.Click.Connect([this](int previousTab) { sstItem_Click(previousTab); });
  // The button is captured by reference so its own index reaches cmdArr_Click: 0 confirms, any
  // other cancels.
  for (auto& b : cmdArr) b.Click.Connect([this, &b] { cmdArr_Click(b.Index()); });

  // Every change on any page marks the card changed.
  auto markChanged = [this] { changed_ = true; };
  txtName.Change.Connect(markChanged);
  for (auto& t : txtItem) {
    t.Change.Connect([this, &t] {
      changed_ = true;
      RefuseBadChar(t);
    });
    // Enter in a general-page box is turned into Tab through EnterToTab.
    t.KeyDown.Connect([this, &t](int& keyCode, int&) { EnterToTab(t, keyCode); });
  }
  for (auto& c : curItem) {
    c.Change.Connect(markChanged);
    c.KeyDown.Connect([this, &c](int& keyCode, int&) { EnterToTab(c, keyCode); });
  }
  for (auto& d : CalDate) {
    d.Change.Connect(markChanged);
    d.KeyDown.Connect([this, &d](int& keyCode, int&) { EnterToTab(d, keyCode); });
  }
  for (int page = 1; page <= 4; ++page) {
    Page& p = pages_[page];
    if (p.textEditor) {
      ui::TEdit& t = *p.textEditor;
      ui::FlexGrid& flex = *p.flex;
      t.Change.Connect([this, &t] {
        changed_ = true;
        RefuseBadChar(t);
      });
      // Puts the cell's text back into the text editor when it takes focus.
      t.GotFocus.Connect([this, &t, &flex] { TextEditor_GotFocus(t, flex); });
    }
    p.amountEditor->Change.Connect(markChanged);
    // The list-edit menu: the right mouse button or the context-menu key released over a grid.
    p.flex->MouseUp.Connect([this](int button, int, int, int) {
      if (button == ui::vbRightButton) ShowListEditMenu();
    });
    p.flex->KeyUp.Connect([this](int& keyCode, int&) {
      if (keyCode == 93) ShowListEditMenu();
    });
  }
  mnuListEditMenu.Click.Connect([this](int index) { mnuListEditMenu_Click(index); });
}

// ---------------------------------------------------------------- opening and loading

void frmProjectItemPropertiy::ShowMe(std::int32_t lngClassID) {
  // Nothing is read or shown for an ID of 0 or less, and itemID_ keeps its previous value.
  if (lngClassID <= 0) return;
  itemID_ = lngClassID;
  // Read before Show, because showing runs Form_Load, which locks the general page when finalized_
  // is set; Show is modal and returns only after the card closes.
  ReadItemState();
  Show(ui::vbModal);
}

void frmProjectItemPropertiy::ReadItemState() {
  // Reset first so that an item without a ProjFinal row counts as not finalized with project type
  // 0.
  finalized_ = false;
  projectType_ = 0;
  const std::string org = std::to_string(common::OrganizationID(m_));
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinal.lngClassID2, ProjFinal.strFinalDate,ProjFinal.bytProjectType"
      " FROM ProjFinal Where lngOrganizationID = " +
          org + " And ProjFinal.lngClassID2 = " + std::to_string(itemID_),
      sql::rdOpenStatic, sql::rdConcurReadOnly);
  if (rs.Eof()) return;
  const sql::Value& finalDate = rs.Get("strFinalDate");
  // Finalized means a final-accounts date that is neither null nor blank.
  finalized_ = !finalDate.IsNull() && !base::IsBlank(finalDate.AsText());
  const sql::Value& type = rs.Get("bytProjectType");
  // A null project type leaves the 0 set above.
  if (!type.IsNull()) projectType_ = static_cast<int>(type.AsInt());
}

void frmProjectItemPropertiy::Form_Load() {
  SetHelpContextID(kHelpContext);
  // The MainControl handed back is kept in mainControl_ until Form_Unload releases it.
  mainControl_ = m_.clsSys->WindowManager().RegisterChild(*this);
  // The host's list-edit command is not used by this window.
  txtName.SetLocked(true);
  txtName.SetEnabled(false);
  changed_ = false;
  // While loading_ is set, RefuseBadChar leaves the texts the loaders put into the boxes
  // untouched.
  loading_ = true;
  amountFormat_ = common::AmountFormat(common::AmountDecimals(m_));
  // Locking happens before loading, so a finalized item's values arrive already read-only.
  if (finalized_) LockGeneralPage();
  LoadCard();
  loading_ = false;
  // Tab 0 is chosen only after loading; ShowPage then enables just its frame.
  sstItem.SetTab(0);
  ShowPage();
}

void frmProjectItemPropertiy::LockGeneralPage() {
  // Text and area boxes are both locked and disabled; the calendars have no lock and are only
  // disabled.
  for (auto& t : txtItem) {
    t.SetLocked(true);
    t.SetEnabled(false);
  }
  for (auto& c : curItem) {
    c.SetLocked(true);
    c.SetEnabled(false);
  }
  for (auto& d : CalDate) d.SetEnabled(false);
}

// Each page loads under the host's error handler; a page the host gives up on stays empty and the next
// page still loads.
void frmProjectItemPropertiy::LoadCard() {
  RetryStep(m_, [this] { LoadGeneralPage(); });
  RetryStep(m_, [this] { LoadEstimateGrid(); });
  RetryStep(m_, [this] { LoadFinanceGrid(); });
  RetryStep(m_, [this] { LoadIndicatorGrid(); });
  RetryStep(m_, [this] { LoadCostGrid(); });
}

void frmProjectItemPropertiy::LoadGeneralPage() {
  const std::string org = std::to_string(common::OrganizationID(m_));
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT Class2.strClassCode, Class2.strClassName, ProjFinal.bytProjectType,"
      " ProjFinal.strFinalDate, ProjFinal.dblAmount, ProjFinal.dblAppoBase, ProjFinal.dblAppoAmount,"
      " ProjFinal.strItemProperty, ProjFinal.strProjectFinalName, ProjFinal.strAddress,"
      " ProjFinal.dblDesignArea, ProjFinal.dblArea, ProjFinal.strProductivityName, "
      " ProjFinal.strDesignAbility, ProjFinal.strAbility, ProjFinal.strBuildBeginDate1, "
      " ProjFinal.strBuildEndDate1, ProjFinal.strBuildBeginDate2, ProjFinal.strBuildEndDate2 "
      " FROM Class2,ProjFinal WHERE Class2.lngClassID=ProjFinal.lngClassID2(+) "
      " AND Class2.lngClassID= " +
          std::to_string(itemID_) + " And ProjFinal.lngOrganizationId = " + org,
      sql::rdOpenStatic, sql::rdConcurReadOnly);
  // With no row the general page stays empty while the grid pages still load.
  if (rs.Eof()) return;
  // Code and name joined by one blank, e.g. "0102" and "Office" show as "0102 Office".
  txtName.SetText(rs.Get("strClassCode").AsText() + " " + rs.Get("strClassName").AsText());
  const char* texts[6] = {"strItemProperty",     "strProjectFinalName", "strAddress",
                          "strProductivityName", "strDesignAbility",    "strAbility"};
  for (int i = 0; i < 6; ++i) {
    const sql::Value& v = rs.Get(texts[i]);
    // Null or blank texts leave the box empty; others are shown trimmed.
    if (!v.IsNull() && !base::IsBlank(v.AsText())) txtItem[i].SetText(base::Trim(v.AsText()));
  }
  const char* areas[2] = {"dblDesignArea", "dblArea"};
  for (int i = 0; i < 2; ++i) {
    const sql::Value& v = rs.Get(areas[i]);
    // A null or zero area leaves its box empty instead of showing 0.
    if (v.IsNull() || v.AsDouble() == 0) continue;
    // The largest area the card takes, 16 nines, is stored as the double 10^16: it shows as what was
    // entered, so that the card can be saved again.
    curItem[i].SetText(v.AsDouble() == kMaxValue ? std::string("9999999999999999") : v.AsText());
  }
  const char* dates[4] = {"strBuildBeginDate1", "strBuildEndDate1", "strBuildBeginDate2", "strBuildEndDate2"};
  for (int i = 0; i < 4; ++i) {
    const sql::Value& v = rs.Get(dates[i]);
    if (v.IsNull()) continue;
    // Dates are parsed from the trimmed text; one that fails to parse leaves its calendar as it
    // was.
    if (auto d = base::ParseDate(base::Trim(v.AsText()))) CalDate[i].SetDate(base::DateText(*d));
  }
}

// ---------------------------------------------------------------- pages, activation, size

void frmProjectItemPropertiy::sstItem_Click(int) {
  ShowPage();
}

void frmProjectItemPropertiy::ShowPage() {
  // Only the current tab's frame is enabled; the controls of the other pages are disabled with
  // their frames.
  for (int i = 0; i < 5; ++i) fraPage[i].SetEnabled(i == sstItem.Tab());
}

void frmProjectItemPropertiy::Form_Activate() {
  common::SetHelpFile(m_);
  // The host identifies the child by its window handle, passed as text.
  m_.clsSys->ActivateChild(std::to_string(hWnd()));
  // A window lying wholly left of the screen or starting past its right edge is brought back to a
  // left of 300.
  if (Left() + Width() < 0 || Left() > ui::Screen::Width()) SetLeft(300);
}

void frmProjectItemPropertiy::Form_Resize() {
  // Minimized and maximized states are left alone.
  if (WindowState() != ui::vbNormal) return;
  if (Width() != kFormWidth || Height() != kFormHeight) Move(Left(), Top(), kFormWidth, kFormHeight);
}

// ---------------------------------------------------------------- keys and typing

// Enter moves on to the next control, as Tab does.
void frmProjectItemPropertiy::EnterToTab(ui::Control& control, int& keyCode) {
  if (keyCode != ui::vbKeyReturn) return;
  // Clearing the key code swallows Enter so the control itself does not act on it.
  keyCode = 0;
  common::SendKey(m_, control, ui::vbKeyTab);
}

// A typed character the database text must not hold is taken out again (End, then Backspace). Texts the
// card puts in itself while loading are left as they are.
void frmProjectItemPropertiy::RefuseBadChar(ui::TextBox& box) {
  if (loading_) return;
  Guarded([&] {
    if (common::HasAnyChar(m_, base::Trim(box.Text()), kBadChars)) {
      common::SendKey(m_, box, ui::vbKeyEnd);
      common::SendKey(m_, box, ui::vbKeyBack);
    }
  });
}

// The grid engine opens a TEdit editor with the cell's numeric value; the text columns of this card
// want the cell's text itself, so the editor gets it back before the user types.
void frmProjectItemPropertiy::TextEditor_GotFocus(ui::TEdit& editor, ui::FlexGrid& flex) {
  // Acts only for a visible editor tagged "Saved" that already holds text.
  if (!editor.Visible() || editor.Tag() != "Saved" || editor.Text().empty()) return;
  const std::string cell = base::Trim(flex.TextMatrix(flex.Row(), flex.Col()));
  // Setting the text only when it differs keeps an unchanged cell from raising Change, which would
  // mark the card changed and run the character check.
  if (editor.Text() != cell) editor.SetText(cell);
}

int frmProjectItemPropertiy::Msg(std::string_view text, int flags) {
  // Messages show over this window with the card's caption as their title.
  return common::ShowMsg(m_, hWnd(), text, flags, Caption());
}

// ---------------------------------------------------------------- closing

void frmProjectItemPropertiy::cmdArr_Click(int index) {
  if (index == 0) {
    // Confirm closes at once when nothing changed; otherwise it closes only if SaveCard succeeds,
    // and a failed save keeps the card open.
    if (!changed_ || SaveCard()) UnloadForm();
  } else {
    UnloadForm();
  }
}

void frmProjectItemPropertiy::Form_QueryUnload(bool& cancel, int) {
  if (!changed_) return;
  // Answering No closes without saving; Yes closes only if the save succeeds, otherwise the unload
  // is cancelled.
  if (Msg("工程属性数据已经发生改变，是否保存？", ui::vbYesNo | ui::vbQuestion) == ui::vbYes && !SaveCard())
    cancel = true;
}

void frmProjectItemPropertiy::Form_Unload(bool&) {
  // Unregisters from the host first, then releases the MainControl and the four grid engines while
  // the controls they drive still exist.
  m_.clsSys->WindowManager().UnregisterChild(*this);
  mainControl_.reset();
  mclsDesgGrid.reset();
  mclsACntGrid.reset();
  mclsTagGrid.reset();
  mclsCostGrid.reset();
}

}  // namespace items
