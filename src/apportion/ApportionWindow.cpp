// The apportionment windows' shared part: opening, the item box and its card commands, loading the grid,
// the check and the transaction of a save, closing, activation and layout.
#include "apportion/ApportionWindow.h"

#include <algorithm>
#include <exception>
#include <string>

#include "base/Text.h"
#include "common/Controls.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Rights.h"
#include "common/Sql.h"
#include "grid/Grid.h"
#include "grid/ListSet.h"
#include "host/CardService.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/SysService.h"
#include "host/WindowManager.h"
#include "sql/Connection.h"
#include "ui/Keys.h"
#include "ui/Screen.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr int kHelpContext = 94009;
constexpr int kMinWidth = 6500;
constexpr int kMinHeight = 3100;
constexpr int kMargin = 120;
constexpr int kGap = 90;
constexpr int kLabelWidth = 1080;
constexpr int kBoxHeight = 300;
constexpr int kButtonWidth = 1300;
constexpr int kButtonHeight = 360;
constexpr int kHeaderHeight = 270;
constexpr int kItemCard = 102;
constexpr const char* kDetailColumn = "末级";

std::string Trimmed(const sql::Value& v) {
  return v.IsNull() ? std::string() : base::Trim(v.AsText());
}

}  // namespace

ApportionWindow::ApportionWindow(common::Module& module, std::string name, const Texts& texts)
    : ui::Form(std::move(name)),
      m_(module),
      ltxtChoice(this, texts.editorName),
      cmdArr(this, "cmdArr", texts.buttons),
      gridHost_(module),
      texts_(texts) {}

ApportionWindow::~ApportionWindow() {
  // No host calls here: the host may be gone already.
  for (auto& undo : controlDisconnects_) undo();
}

void ApportionWindow::Build() {
  SetCaptions(cmdArr, ButtonCommands());
  cmdArr[0].SetTag("1001");
  cmdArr[1].SetTag("1002");
  LayOut();
  ConnectEvents();
}

// ---------------------------------------------------------------- layout

void ApportionWindow::LayOut() {
  SetCaption(texts_.caption);
  Move(600, 600, 9400, 5000);
  lblItem.SetCaption("工程项目(&J)");
  ltxtChoice.Move(0, 0, 1200, 240);
  ltxtChoice.SetVisible(false);
  Form_Resize();
}

// The item box along the top, the buttons in a column at the right edge, the grid filling the rest.
void ApportionWindow::Form_Resize() {
  if (WindowState() == ui::vbMinimized) return;
  if (WindowState() == ui::vbNormal && (Width() < kMinWidth || Height() < kMinHeight)) {
    Move(Left(), Top(), std::max(Width(), kMinWidth), std::max(Height(), kMinHeight));
    return;  // moving raises Resize again
  }
  if (mclsGrid)
    mclsGrid->CancelSave();
  else
    ltxtChoice.SetVisible(false);
  const int w = ScaleWidth(), h = ScaleHeight();
  const int buttonsLeft = std::max(kMargin, w - kMargin - kButtonWidth);
  const int contentWidth = std::max(0, buttonsLeft - kGap - kMargin);
  lblItem.Move(kMargin, kMargin + 60, kLabelWidth, 240);
  const int boxLeft = kMargin + kLabelWidth + 60;
  ltxtItem.Move(boxLeft, kMargin, std::max(0, kMargin + contentWidth - boxLeft), kBoxHeight);
  const int gridTop = kMargin + kBoxHeight + kGap;
  msgItem.Move(kMargin, gridTop, contentWidth, std::max(0, h - gridTop - kMargin));
  for (int i = 0; i < texts_.buttons; ++i)
    cmdArr[i].Move(buttonsLeft, gridTop + i * (kButtonHeight + kGap), kButtonWidth, kButtonHeight);
}

void ApportionWindow::ConnectEvents() {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  Resize.Connect([this] { Form_Resize(); });
  QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  // The user's actions are each guarded once: an error ends the action and the window stays usable.
  for (int i = 0; i < texts_.buttons; ++i)
    cmdArr[i].Click.Connect([this, i] { Guarded([&] { cmdArr_Click(i); }); });
  ltxtItem.ItemChosen.Connect([this] { Guarded([&] { ltxtItem_ItemChosen(); }); });
  ltxtItem.NotInList.Connect([this](const std::string& text) { Guarded([&] { ltxtItem_NotInList(text); }); });
  ltxtItem.AddCommand.Connect([this] { Guarded([&] { ltxtItem_AddCommand(); }); });
  ltxtItem.EditCommand.Connect([this] { Guarded([&] { ltxtItem_EditCommand(); }); });
  ltxtItem.DeleteCommand.Connect([this] { Guarded([&] { ltxtItem_DeleteCommand(); }); });
  ltxtItem.KeyDown.Connect([this](int& keyCode, int&) { Guarded([&] { ltxtItem_KeyDown(keyCode); }); });
  // Any change in the editor marks the lines changed.
  ltxtChoice.Change.Connect([this] { changed_ = true; });
}

// ---------------------------------------------------------------- opening

void ApportionWindow::ShowMe(std::int32_t lngID) {
  if (lngID <= 0) return;
  if (IsLoaded()) {
    SwitchTo(lngID);
  } else {
    itemID_ = lngID;
    Show(ui::vbModeless, &m_.MainForm->Form());
  }
  ZOrder(0);
}

void ApportionWindow::Form_Load() {
  mainControl_ = m_.clsSys->WindowManager().RegisterChild(*this);
  if (mainControl_ && TakesRefresh()) {
    const int refresh =
        mainControl_->ToolRefresh.Connect([this] { Guarded([&] { mclsMainControl_ToolRefresh(); }); });
    std::weak_ptr<host::MainControl> weak = mainControl_;
    controlDisconnects_.push_back([weak, refresh] {
      if (auto control = weak.lock()) control->ToolRefresh.Disconnect(refresh);
    });
  }
  SetHelpContextID(kHelpContext);
  // The reads run under the host's error handler; what the host gives up on stays empty.
  {
    FlagDuring loading(loading_, true);
    changed_ = false;
    RetryStep(m_, [this] { FillItemBox(); });
    RetryStep(m_, [this] { FillEditorList(); });
  }
  mclsGrid = std::make_unique<grid::Grid>(gridHost_);
  mclsGrid->SetGrid(&msgItem);
  mclsGrid->SetForm(this);
  mclsGrid->ListSet().SetListID(grid::kNoStoredList);
  mclsGrid->BeforeSave.Connect([this](bool&) { changed_ = true; });
  amountFormat_ = common::AmountFormat(common::AmountDecimals(m_));
  RetryStep(m_, [this] { LoadLines(); });
}

void ApportionWindow::UpdateButtons() {
  SetEnabledStates(cmdArr, ButtonCommands());
}

void ApportionWindow::cmdArr_Click(int index) {
  const CommandTable table = ButtonCommands();
  if (index < 0 || index >= static_cast<int>(table.size())) return;
  if (table[index].enabled && !table[index].enabled()) return;
  RunCommand(table, index);
}

void ApportionWindow::ConfirmAndClose() {
  if (SaveLines()) UnloadForm();
}

// ---------------------------------------------------------------- the item box

void ApportionWindow::FillItemBox() {
  ltxtItem.ClearRefer();
  ltxtItem.SetShowCols("1,2,3");
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassName "
      " FROM Class2,ProjFinal WHERE  Class2.lngClassID=ProjFinal.lngClassID2 And ProjFinal.lngOrganizationID "
      "= " +
          OrgText() + " AND Class2.blnIsDetail=1 AND ProjFinal.bytProjectType " + texts_.projectTypeTest +
          " AND Class2.blnIsInActive =0 " + " ORDER BY Class2.strClassCode ",
      sql::rdOpenStatic);
  bool any = false;
  for (; !rs.Eof(); rs.MoveNext()) {
    ltxtItem.AddRefer({rs.Get(0).AsText(), Trimmed(rs.Get(1)), Trimmed(rs.Get(2))}, rs.Get(0).AsInt());
    any = true;
  }
  // The box's commands: a new card, the chosen card edited or deleted.
  for (const char* command : {"<新增>", "<修改>", "<删除>"}) ltxtItem.AddRefer({"0", command}, 0);
  if (any) SelectItem(itemID_ > 0 ? itemID_ : static_cast<std::int32_t>(ltxtItem.ReferID(0)));
}

// Choosing the item's row raises the box's item-chosen event, which makes it the window's item.
void ApportionWindow::SelectItem(std::int32_t id) {
  Guarded([&] {
    if (!ltxtItem.ReferRowID(id)) ltxtItem.ReferRow(-1);
  });
}

void ApportionWindow::FillEditorList() {
  ltxtChoice.ClearRefer();
  for (const std::string& choice : Choices()) ltxtChoice.AddRefer(choice);
}

bool ApportionWindow::SaveOrDropChanges() {
  if (!changed_) return true;
  if (Msg(texts_.askSave, ui::vbYesNo | ui::vbQuestion) == ui::vbYes) return SaveLines();
  // The edits are dropped.
  changed_ = false;
  return true;
}

// The item shown is chosen again whenever the box matches its text (on leaving it, too): that neither
// asks nor reloads, so that unsaved edits stay.
void ApportionWindow::SwitchTo(std::int32_t id) {
  if (id == itemID_) return;
  if (loading_) {
    itemID_ = id;
    return;
  }
  if (!SaveOrDropChanges()) {
    SelectItem(itemID_);
    return;
  }
  itemID_ = id;
  SelectItem(itemID_);
  LoadLines();
}

void ApportionWindow::ltxtItem_ItemChosen() {
  if (base::IsBlank(ltxtItem.Column(1))) return;
  SwitchTo(static_cast<std::int32_t>(ltxtItem.ItemID()));
}

void ApportionWindow::ltxtItem_NotInList(const std::string& text) {
  if (m_.clsCard->AskNewCard("新增工程项目", "没有工程项目：'" + text + "'。") != 1) {
    ltxtItem.SetText("");
    return;
  }
  host::CardArgs args;
  args.Name = text;
  const std::int32_t id = common::NewCard(m_, kItemCard, args);
  FillItemBox();
  if (id > 0) SelectItem(id);
}

void ApportionWindow::ltxtItem_AddCommand() {
  const std::int32_t id = common::NewCard(m_, kItemCard);
  if (id > 0) {
    FillItemBox();
    SelectItem(id);
  } else {
    SelectItem(itemID_);
  }
}

void ApportionWindow::ltxtItem_EditCommand() {
  if (itemID_ <= 0) {
    Msg("请选择要修改的工程项目后再进行修改。", ui::vbInformation);
    return;
  }
  common::EditCard(m_, kItemCard, itemID_);
  FillItemBox();
  SelectItem(itemID_);
}

void ApportionWindow::ltxtItem_DeleteCommand() {
  ltxtItem.SetText("");
  if (itemID_ <= 0) {
    Msg("请选择要删除的工程项目后再进行删除。", ui::vbInformation);
    return;
  }
  if (!common::DeleteCard(m_, kItemCard, itemID_, 0)) return;
  itemID_ = 0;
  FillItemBox();
}

// Enter moves on to the next control, as Tab does.
void ApportionWindow::ltxtItem_KeyDown(int& keyCode) {
  if (keyCode != ui::vbKeyReturn) return;
  keyCode = 0;
  common::SendKey(m_, ltxtItem, ui::vbKeyTab);
}

// ---------------------------------------------------------------- the grid

bool ApportionWindow::IsItemFinalized() {
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinal.lngClassID2, ProjFinal.strFinalDate"
      " FROM ProjFinal Where lngOrganizationID = " +
          OrgText() + " And ProjFinal.lngClassID2 = " + ItemText(),
      sql::rdOpenStatic);
  if (rs.Eof()) return false;
  const sql::Value& date = rs.Get("strFinalDate");
  return !date.IsNull() && !base::IsBlank(date.AsText());
}

std::string ApportionWindow::AmountText(double value) const {
  if (value == 0) return {};
  const std::string text = common::Format(value, amountFormat_);
  return common::ToNumber(text) == 0 ? std::string() : text;
}

void ApportionWindow::FillRow(int row, const std::vector<LineColumn>& columns, const sql::Resultset& rs) {
  const bool detail = Trimmed(rs.Get("blnIsDetail")) == "1";
  for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
    const LineColumn& col = columns[c];
    const sql::Value& v = rs.Get(col.field);
    std::string text;
    switch (col.cell) {
      case Cell::Plain:
      case Cell::Choice:
        text = Trimmed(v);
        break;
      case Cell::Amount:
        text = v.IsNull() ? std::string() : AmountText(v.AsDouble());
        break;
      case Cell::ChoiceOnDetail:
        if (detail) text = Trimmed(v);
        break;
    }
    msgItem.SetTextMatrix(row, c, text);
  }
}

void ApportionWindow::LoadLines() {
  if (loading_ || !mclsGrid) return;
  finalized_ = IsItemFinalized();
  ui::FlexGrid& g = msgItem;
  grid::Grid& cls = *mclsGrid;
  const std::vector<LineColumn> columns = Columns(finalized_);
  const int n = static_cast<int>(columns.size());
  g.SetRedraw(false);
  try {
    cls.CancelSave();
    g.Clear();
    g.SetCols(n);
    g.SetRows(1);
    g.SetRows(2);
    cls.ListSet().SetFieldCount(n - 1);
    for (int c = 0; c < n; ++c) {
      g.SetColAlignment(c, columns[c].alignment);
      g.SetColWidth(c, columns[c].width);
      g.SetTextMatrix(0, c, columns[c].title);
    }
    g.SetRowHeight(0, kHeaderHeight);

    sql::Resultset rs = common::Conn(m_).OpenResultset(
        LinesSelect(finalized_) +
            " FROM ProjFinalCost,BuildCost Where ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID " +
            " AND BuildCost.lngOrganizationID = " + OrgText() +
            " And ProjFinalCost.lngClassID2= " + ItemText() + " ORDER BY BuildCost.strBuildCostCode ",
        sql::rdOpenStatic);
    hasLines_ = !rs.Eof();
    if (hasLines_) {
      g.SetRows(1);
      for (; !rs.Eof(); rs.MoveNext()) {
        const int r = g.Rows();
        g.SetRows(r + 1);
        FillRow(r, columns, rs);
      }
    }
    cls.SetupStyle();
    // The list settings carry no field types, so the engine aligns every column left: the window's own
    // alignments go back on.
    for (int c = 0; c < n; ++c) g.SetColAlignment(c, columns[c].alignment);
    changed_ = false;
    cls.InitAllReadOnlyProperty();
    // A finalised item is read-only; elsewhere the choices are edited on detail lines only.
    if (!finalized_)
      for (const LineColumn& col : columns)
        if (col.cell == Cell::Choice || col.cell == Cell::ChoiceOnDetail)
          cls.SetEditText(col.title, "", kDetailColumn, "1", &ltxtChoice);
    UpdateButtons();
  } catch (...) {
    changed_ = false;
    g.SetRedraw(true);
    throw;
  }
  g.SetRedraw(true);
}

int ApportionWindow::FindColumn(std::string_view title) const {
  const std::string wanted = base::Upper(title);
  for (int c = 0; c < msgItem.Cols(); ++c)
    if (base::Upper(base::Trim(msgItem.TextMatrix(0, c))).starts_with(wanted)) return c;
  return 0;
}

std::string ApportionWindow::CellText(int row, int col) const {
  return base::Trim(msgItem.TextMatrix(row, col));
}

// ---------------------------------------------------------------- saving

bool ApportionWindow::SaveLines() {
  ui::FlexGrid& g = msgItem;
  // An open edit goes into its cell first: leaving the cell saves it.
  if (ltxtChoice.Visible()) {
    Guarded([&] { g.SetCol(0); });
    ltxtChoice.SetVisible(false);
  }
  const int cID = FindColumn("ID");
  std::vector<int> rows;
  for (int r = 1; r < g.Rows(); ++r)
    if (!CellText(r, cID).empty()) rows.push_back(r);
  if (rows.empty()) {
    changed_ = false;
    return true;
  }
  // Every choice cell that is not empty holds one of the choices.
  const std::vector<std::string> choices = Choices();
  std::vector<int> choiceCols;
  for (const LineColumn& col : Columns(finalized_))
    if (col.cell == Cell::Choice || col.cell == Cell::ChoiceOnDetail)
      choiceCols.push_back(FindColumn(col.title));
  for (int r : rows)
    for (int c : choiceCols) {
      const std::string text = CellText(r, c);
      if (text.empty() || std::find(choices.begin(), choices.end(), text) != choices.end()) continue;
      Msg("第" + std::to_string(r) + "行录入的数据错误，请重新录入。", ui::vbInformation);
      Guarded([&] {
        g.SetRow(r);
        g.SetCol(c);
        g.SetFocus();
      });
      return false;
    }
  if (!common::RunInTransaction(common::Conn(m_), [&] { WriteLines(rows); })) {
    Msg("写数据库发生错误。", ui::vbInformation);
    return false;
  }
  changed_ = false;
  return true;
}

// ---------------------------------------------------------------- host commands

void ApportionWindow::mclsMainControl_ToolRefresh() {
  if (!SaveOrDropChanges()) return;
  {
    FlagDuring loading(loading_, true);
    changed_ = false;
    FillItemBox();
    FillEditorList();
  }
  LoadLines();
}

// ---------------------------------------------------------------- activation and closing

void ApportionWindow::Form_Activate() {
  common::SetHelpFile(m_);
  m_.clsSys->ActivateChild(std::to_string(hWnd()));
  if (Left() + Width() < 0 || Left() > ui::Screen::Width()) SetLeft(300);
  Activated();
}

void ApportionWindow::Form_QueryUnload(bool& cancel, int) {
  if (!changed_) return;
  if (Msg(texts_.askSave, ui::vbYesNo | ui::vbQuestion) == ui::vbYes && !SaveLines()) cancel = true;
}

void ApportionWindow::Form_Unload(bool&) {
  for (auto& undo : controlDisconnects_) undo();
  controlDisconnects_.clear();
  m_.clsSys->WindowManager().UnregisterChild(*this);
  mainControl_.reset();
  mclsGrid.reset();
}

// ---------------------------------------------------------------- small helpers

int ApportionWindow::Msg(std::string_view text, int flags) {
  return common::ShowMsg(m_, hWnd(), text, flags, Caption());
}

std::string ApportionWindow::OrgText() const {
  return std::to_string(common::OrganizationID(m_));
}

std::string ApportionWindow::ItemText() const {
  return std::to_string(itemID_);
}

}  // namespace items
