// The entry cards' common part: opening and loading, the floating editors over the grid, the keys and the
// pop-up menu, deleting rows, the total, saving and closing.
#include "contracts/EntryGridCard.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Decimal.h"
#include "base/Text.h"
#include "base/Utf8.h"
#include "common/Controls.h"
#include "common/DbcsString.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "grid/Grid.h"
#include "host/BaseService.h"
#include "host/MainWindow.h"
#include "items/WindowKit.h"
#include "sql/Connection.h"
#include "ui/Keys.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr int kLabelTop = 120;
constexpr int kGridTop = 420;
constexpr int kButtonWidth = 1140;
constexpr int kButtonHeight = 360;
// The editors lie 10 twips up and left of the cell.
constexpr int kEditorOffset = 10;

bool IsQuoteChar(int ch) {
  return ch < 128 && ch > 0 && kQuoteChars.find(static_cast<char>(ch)) != std::string_view::npos;
}

// An amount as the editor shows it: the cell's text without its thousands separators.
std::string PlainAmount(std::string_view cell) {
  std::string out;
  for (char c : base::TrimView(cell))
    if (c != ',') out += c;
  return out;
}

// The text less its last character.
std::string DropLast(const std::string& text) {
  const std::size_t n = base::utf8::Length(text);
  return n == 0 ? std::string() : std::string(base::utf8::Mid(text, 0, n - 1));
}

}  // namespace

EntryGridCard::EntryGridCard(common::Module& module, Layout layout)
    : ui::Form(layout.form),
      lblTitle(this, layout.label),
      Label1(this, "Label1"),
      msgGrid(this, layout.grid),
      m_(module),
      layout_(std::move(layout)),
      gridHost_(module) {
  LayOut();
  ConnectEvents();
}

EntryGridCard::~EntryGridCard() = default;

// ---------------------------------------------------------------- layout

void EntryGridCard::LayOut() {
  SetCaption(layout_.caption);
  Move(0, 0, layout_.width, layout_.height);
  SetKeyPreview(true);
  const int w = ScaleWidth(), h = ScaleHeight();
  lblTitle.SetAutoSize(true);
  lblTitle.Move(120, kLabelTop, 2400, 240);
  Label1.SetAutoSize(true);
  Label1.Move(2620, kLabelTop, 2400, 240);
  msgGrid.Move(120, kGridTop, w - 240, h - kGridTop - kButtonHeight - 240);
  msgGrid.SetTabIndex(0);
  for (ui::Control* editor : {static_cast<ui::Control*>(&txtPaste), static_cast<ui::Control*>(&dtePaste)}) {
    editor->SetVisible(false);
    editor->SetTabStop(false);
  }
  cmdOK[0].SetCaption("确定");
  cmdOK[0].SetTag("1001");
  cmdOK[1].SetCaption("取消");
  cmdOK[1].SetTag("1002");
  for (int i = 0; i < 2; ++i)
    cmdOK[i].Move(w - 120 - (2 - i) * (kButtonWidth + 120) + 120, h - kButtonHeight - 120, kButtonWidth,
                  kButtonHeight);
  mnuEdit.SetCaption("编辑");
  mnuEdit.SetVisible(false);
  mnuAdd.SetCaption(layout_.addCaption);
  mnuDel.SetCaption(layout_.deleteCaption);
}

void EntryGridCard::ConnectEvents() {
  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { Form_Activate(); });
  QueryUnload.Connect([this](bool& cancel, int mode) { Form_QueryUnload(cancel, mode); });
  Unload.Connect([this](bool&) { Form_Unload(); });
  KeyDown.Connect([this](int& keyCode, int& shift) { Form_KeyDown(keyCode, shift); });
  for (auto& b : cmdOK) b.Click.Connect([this, &b] { cmdOK_Click(b.Index()); });
  mnuAdd.Click.Connect([this] { AddRow(); });
  mnuDel.Click.Connect([this] { DeleteRow(); });

  msgGrid.KeyPress.Connect([this](int& keyAscii) { msgGrid_KeyPress(keyAscii); });
  msgGrid.DblClick.Connect([this] { msgGrid_DblClick(); });
  msgGrid.GotFocus.Connect([this] { msgGrid_GotFocus(); });
  msgGrid.MouseUp.Connect(
      [this](int button, int shift, int x, int y) { msgGrid_MouseUp(button, shift, x, y); });
  // Scrolling moves the cells away from under the editors.
  msgGrid.Scroll.Connect([this] { HideEditors(true); });

  txtPaste.KeyPress.Connect([this](int& keyAscii) { txtPaste_KeyPress(keyAscii); });
  txtPaste.Change.Connect([this] { txtPaste_Change(); });
  txtPaste.LostFocus.Connect([this] { txtPaste_LostFocus(); });
  dtePaste.Change.Connect([this] { dtePaste_Change(); });
  dtePaste.KeyPress.Connect([this](int& keyAscii) { dtePaste_KeyPress(keyAscii); });
  dtePaste.LostFocus.Connect([this] { dtePaste.SetVisible(false); });
}

// The card's list boxes are members of the card itself: it connects each once they exist.
void EntryGridCard::ConnectList(ui::ListText& list) {
  list.SetVisible(false);
  list.SetTabStop(false);
  // Only the list of the cell being edited writes to the row; the code setting a list writes itself.
  auto editing = [this, &list] {
    return !settingEditor_ && editRow_ > 0 && editCol_ > 0 &&
           layout_.columns[editCol_].editor == Editor::List && &ListOf(editCol_) == &list;
  };
  list.ItemChosen.Connect([this, editing] {
    if (editing()) ListChosen(editCol_);
  });
  // A text emptied clears the cell; a text typed that is an entry's own text chooses that entry (the
  // box then counts it chosen and raises no choice of its own).
  list.Change.Connect([this, &list, editing] {
    if (!editing() || !list.Visible()) return;
    if (list.Text().empty())
      ListEmptied(editCol_);
    else if (list.ListIndex() >= 0 && Cell(editRow_, editCol_) != list.Text())
      ListChosen(editCol_);
  });
  list.KeyPress.Connect([this](int& keyAscii) {
    if (keyAscii != 13) return;
    keyAscii = 0;
    ListEnter(editCol_);
  });
  list.LostFocus.Connect([&list] { list.SetVisible(false); });
}

// ---------------------------------------------------------------- opening and loading

void EntryGridCard::ShowCard(std::int32_t lngProjID, const std::string& strProj) {
  {
    FlagDuring loading(loading_, true);
    projectID_ = lngProjID;
    firstFocus_ = true;
    if (!IsLoaded()) {
      LoadForm();
      if (!IsLoaded()) return;
    } else if (!RetryStep(m_, [this] { FillLists(); })) {
      // Still loaded from before (a showing that failed): the lists are the new project's all the same.
      UnloadForm();
      return;
    }
    lblTitle.SetCaption("在建工程：" + strProj);
    // The label sizes itself to its text; the total stands 100 twips to its right.
    lblTitle.SetWidth(static_cast<int>(common::StrLen(lblTitle.Caption())) * 90 + 30);
    Label1.Move(lblTitle.Left() + lblTitle.Width() + 100, lblTitle.Top());
    if (!LoadRows()) return;
    AddRow();
  }
  ShowModal(m_.MainForm ? &m_.MainForm->Form() : nullptr);
}

void EntryGridCard::Form_Load() {
  dirty_ = false;
  HideEditors(true);
  // Each loading step runs under the host's error handler: retried, or the card closes.
  const std::function<void()> steps[] = {
      [this] { common::AttachForm(m_, *this); },
      [this] {
        mclsGrid = std::make_unique<grid::Grid>(gridHost_);
        mclsGrid->SetGrid(&msgGrid);
        mclsGrid->SetForm(this);
        mclsGrid->SetColExchange(false);
        // A column resized by the user moves the cell from under the text and date editors.
        mclsGrid->AfterColResize.Connect([this](int&) { HideEditors(false); });
      },
      [this] { SetHelpContextID(layout_.helpContext); },
      [this] { FillLists(); },
  };
  for (const auto& step : steps) {
    if (!RetryStep(m_, step)) {
      UnloadForm();
      return;
    }
  }
}

bool EntryGridCard::LoadRows() {
  const bool loaded = RetryStep(m_, [this] {
    std::string sql = RowsSql();
    const std::string zeros(static_cast<std::size_t>(std::max(0, common::AmountDecimals(m_))), '0');
    for (std::size_t at = sql.find("KK"); at != std::string::npos; at = sql.find("KK", at + zeros.size()))
      sql.replace(at, 2, zeros);
    sql::Resultset rs = common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic);
    ui::FlexGrid& g = msgGrid;
    g.SetRedraw(false);
    g.Clear();
    g.SetCols(std::max(rs.ColumnCount(), static_cast<int>(layout_.columns.size())));
    g.SetRows(1);
    g.SetFixedRows(std::min(1, g.Rows()));
    for (int c = 0; c < rs.ColumnCount(); ++c) g.SetTextMatrix(0, c, rs.ColumnName(c));
    for (; !rs.Eof(); rs.MoveNext()) {
      const int r = g.Rows();
      g.SetRows(r + 1);
      for (int c = 0; c < rs.ColumnCount(); ++c) {
        const sql::Value& v = rs.Get(c);
        g.SetTextMatrix(r, c, v.IsNull() ? std::string() : base::Trim(v.AsText()));
      }
    }
    rs.Close();
    g.SetRowHeight(-1, g.DefaultRowHeight());
    mclsGrid->SetupStyle();
    g.SetAllowUserResizing(ui::flexResizeColumns);
    for (int c = 0; c < g.Cols() && c < static_cast<int>(layout_.columns.size()); ++c) {
      g.SetColWidth(c, layout_.columns[c].width);
      g.SetColAlignment(c, c == layout_.amountCol ? ui::flexAlignRightCenter : ui::flexAlignLeftCenter);
      g.SetFixedAlignment(c, ui::flexAlignCenterCenter);
    }
    g.SetRedraw(true);
    ShowTotal();
  });
  if (!loaded) UnloadForm();
  return loaded;
}

void EntryGridCard::Form_Activate() {
  common::SetHelpFile(m_);
  if (!ActiveControl()) msgGrid.SetFocus();
}

// ---------------------------------------------------------------- cells and rows

bool EntryGridCard::IsVisibleDataRow(int row) const {
  return row >= msgGrid.FixedRows() && row < msgGrid.Rows() && msgGrid.RowHeight(row) > 0;
}

std::string EntryGridCard::Cell(int row, int col) const {
  return base::Trim(msgGrid.TextMatrix(row, col));
}

std::string EntryGridCard::StoredText(int row, int col) const {
  const std::string text = msgGrid.TextMatrix(row, col);
  return base::IsBlank(text) ? std::string(" ") : text;
}

std::int64_t EntryGridCard::RowID(int row) const {
  return static_cast<std::int64_t>(common::ToNumber(Cell(row, 0)));
}

void EntryGridCard::MarkChanged(int row) {
  if (row < msgGrid.FixedRows() || row >= msgGrid.Rows()) return;
  SetCell(row, 1, kRowChanged);
  SetDirty();
}

int EntryGridCard::AppendRow() {
  ui::FlexGrid& g = msgGrid;
  const int r = g.Rows();
  g.SetRows(r + 1);
  g.SetTextMatrix(r, 0, "0");
  return r;
}

void EntryGridCard::GoToCell(int row, int col) {
  msgGrid.SetRow(row);
  msgGrid.SetCol(col);
}

void EntryGridCard::MoveRight() {
  msgGrid.SetFocus();
  common::SendKey(m_, msgGrid, ui::vbKeyRight);
}

bool EntryGridCard::MoveToNextRow(int col) {
  for (int r = std::max(editRow_, msgGrid.Row()) + 1; r < msgGrid.Rows(); ++r) {
    if (!IsVisibleDataRow(r)) continue;
    msgGrid.SetFocus();
    GoToCell(r, col);
    msgGrid.ShowCell(r, col);
    return true;
  }
  return false;
}

void EntryGridCard::AddRow() {
  AddEntryRow();
}

void EntryGridCard::DeleteRow() {
  const int row = msgGrid.Row();
  if (!IsVisibleDataRow(row)) return;
  if (Msg(layout_.askDelete, ui::vbYesNo | ui::vbQuestion) != ui::vbYes) return;
  HideEditors(true);
  SetCell(row, 1, kRowDeleted);
  msgGrid.SetRowHeight(row, 0);
  ShowTotal();
  SetDirty();
}

void EntryGridCard::ShowTotal() {
  double sum = 0;
  for (int r = msgGrid.FixedRows(); r < msgGrid.Rows(); ++r)
    if (IsVisibleDataRow(r)) sum += common::ToNumber(Cell(r, layout_.amountCol));
  Label1.SetCaption("金额合计： " +
                    common::FormatAmount(base::Decimal::Of(sum).Text(), common::AmountDecimals(m_)));
}

// ---------------------------------------------------------------- the editors

bool EntryGridCard::IsEditor(const ui::Control* c) {
  if (c == &txtPaste || c == &dtePaste) return true;
  for (int k = 0; k < static_cast<int>(layout_.columns.size()); ++k)
    if (layout_.columns[k].editor == Editor::List && c == &ListOf(k)) return true;
  return false;
}

void EntryGridCard::PlaceEditor(ui::Control& editor) {
  const ui::FlexGrid& g = msgGrid;
  editor.Move(g.Left() + g.CellLeft() - kEditorOffset, g.Top() + g.CellTop() - kEditorOffset,
              g.CellWidth() + kEditorOffset, std::max(g.CellHeight() + kEditorOffset, 270));
  editor.ZOrder(0);
}

void EntryGridCard::HideEditors(bool all) {
  const bool hadFocus = IsEditor(ActiveControl());
  txtPaste.SetVisible(false);
  dtePaste.SetVisible(false);
  if (all)
    for (int k = 0; k < static_cast<int>(layout_.columns.size()); ++k)
      if (layout_.columns[k].editor == Editor::List) ListOf(k).SetVisible(false);
  // The keys go on to the grid.
  if (hadFocus && !IsEditor(ActiveControl()) && IsLoaded() && msgGrid.CanFocus()) msgGrid.SetFocus();
}

void EntryGridCard::OpenEditor(int typed) {
  const int row = msgGrid.Row(), col = msgGrid.Col();
  if (!IsVisibleDataRow(row) || col < 0 || col >= static_cast<int>(layout_.columns.size())) return;
  const EntryColumn& column = layout_.columns[col];
  if (column.editor == Editor::None) return;
  if (typed == 0 && !OpensOnDoubleClick(row, col)) return;
  HideEditors(true);
  editRow_ = row;
  editCol_ = col;
  const std::string cell = Cell(row, col);
  switch (column.editor) {
    case Editor::Date:
      OpenDatePicker();
      return;
    case Editor::List:
      OpenList();
      return;
    case Editor::Amount: {
      const std::string amount = PlainAmount(cell);
      if (typed == 0)
        OpenText(amount, amount);
      else if (typed == 8)
        OpenText(DropLast(amount), amount);
      else
        OpenText(AmountStartText(amount, typed), amount);
      return;
    }
    case Editor::Text:
      if (typed == 0)
        OpenText(cell, cell);
      else if (typed == 8)
        OpenText(DropLast(cell), cell);
      else
        OpenText(IsQuoteChar(typed) ? cell : cell + base::utf8::Encode(static_cast<char32_t>(typed)), cell);
      return;
    case Editor::None:
      return;
  }
}

std::string EntryGridCard::AmountStartText(const std::string& amount, int keyAscii) const {
  return amount + base::utf8::Encode(static_cast<char32_t>(keyAscii));
}

void EntryGridCard::OpenText(const std::string& text, const std::string& shown) {
  const EntryColumn& column = layout_.columns[editCol_];
  txtPaste.SetMaxLength(column.maxLength);
  txtPaste.SetAlignment(column.editor == Editor::Amount ? ui::vbRightJustify : ui::vbLeftJustify);
  {
    FlagDuring setting(settingEditor_, true);
    txtPaste.SetText(text);
  }
  PlaceEditor(txtPaste);
  txtPaste.SetVisible(true);
  txtPaste.SetFocus();
  txtPaste.SetSelStart(static_cast<int>(base::utf8::Length(text)));
  // A key typed on the cell counts as typed into the editor.
  if (text != shown) txtPaste_Change();
}

void EntryGridCard::OpenDatePicker() {
  editRow_ = msgGrid.Row();
  editCol_ = msgGrid.Col();
  {
    FlagDuring setting(settingEditor_, true);
    if (!dtePaste.SetDate(Cell(editRow_, editCol_))) dtePaste.SetDate("");
  }
  PlaceEditor(dtePaste);
  dtePaste.SetVisible(true);
  dtePaste.SetFocus();
  dtePaste.SetSelStart(0);
  dtePaste.SetSelLength(static_cast<int>(dtePaste.Text().size()));
}

void EntryGridCard::OpenList() {
  ui::ListText& list = ListOf(editCol_);
  {
    FlagDuring setting(settingEditor_, true);
    list.SetText(Cell(editRow_, editCol_));
  }
  PlaceEditor(list);
  list.SetVisible(true);
  list.SetFocus();
  list.SelectAll();
}

// ---- text editor

void EntryGridCard::txtPaste_KeyPress(int& keyAscii) {
  if (keyAscii == 13) {
    keyAscii = 0;
    TextEnter(editCol_);
    return;
  }
  if (keyAscii == 8) return;
  if (layout_.columns[editCol_].editor == Editor::Amount) {
    if (keyAscii > 127 ||
        std::string_view("0123456789.-").find(static_cast<char>(keyAscii)) == std::string_view::npos)
      keyAscii = 0;
  } else if (IsQuoteChar(keyAscii)) {
    keyAscii = 0;
  }
}

// After each change the text is tested: a text the column cannot hold loses its last character again
// (the Backspace makes a change of its own); otherwise the cell takes it and the row is changed.
void EntryGridCard::txtPaste_Change() {
  if (settingEditor_ || editRow_ <= 0) return;
  const std::string text = txtPaste.Text();
  const bool amount = layout_.columns[editCol_].editor == Editor::Amount;
  const bool refused =
      amount ? !common::IsNumberText(text, 2, false) : common::HasAnyChar(m_, text, kQuoteChars);
  if (refused && !text.empty()) {
    common::SendKey(m_, txtPaste, ui::vbKeyBack);
    if (txtPaste.Text() != text) return;
    // The caret stood at the start: the last character goes.
    FlagDuring setting(settingEditor_, true);
    txtPaste.SetText(DropLast(text));
  }
  SetCell(editRow_, editCol_, txtPaste.Text());
  MarkChanged(editRow_);
}

void EntryGridCard::txtPaste_LostFocus() {
  if (editRow_ > 0 && editCol_ == layout_.amountCol && txtPaste.Visible()) {
    SetCell(editRow_, editCol_, common::FormatAmount(Cell(editRow_, editCol_), common::AmountDecimals(m_)));
    ShowTotal();
  }
  txtPaste.SetVisible(false);
}

void EntryGridCard::TextEnter(int) {
  MoveRight();
}

// ---- date picker

void EntryGridCard::dtePaste_Change() {
  if (settingEditor_ || editRow_ <= 0 || !dtePaste.Visible()) return;
  const std::string& text = dtePaste.Text();
  if (!text.empty() && !dtePaste.IsDate()) return;  // a date being typed
  SetCell(editRow_, editCol_, text.empty() ? std::string() : ui::Calendar::Normalize(text));
  MarkChanged(editRow_);
}

void EntryGridCard::dtePaste_KeyPress(int& keyAscii) {
  if (keyAscii != 13) return;
  keyAscii = 0;
  MoveRight();
}

// ---------------------------------------------------------------- the grid

bool EntryGridCard::OpensOnDoubleClick(int, int) const {
  return true;
}

void EntryGridCard::msgGrid_KeyPress(int& keyAscii) {
  if (!IsVisibleDataRow(msgGrid.Row())) return;
  if (keyAscii == 13) {
    if (txtPaste.Visible()) return;
    keyAscii = 0;
    common::SendKey(m_, msgGrid, ui::vbKeyRight);
    return;
  }
  if (keyAscii < 32 && keyAscii != 8) return;
  const int key = keyAscii;
  keyAscii = 0;
  OpenEditor(key);
}

void EntryGridCard::msgGrid_DblClick() {
  if (msgGrid.MouseRow() != msgGrid.Row() || msgGrid.MouseCol() != msgGrid.Col()) return;
  OpenEditor(0);
}

void EntryGridCard::msgGrid_GotFocus() {
  if (!firstFocus_) return;
  firstFocus_ = false;
  for (int r = msgGrid.FixedRows(); r < msgGrid.Rows(); ++r)
    if (IsVisibleDataRow(r)) {
      msgGrid.SetCol(layout_.dateCol);
      return;
    }
  AddRow();
}

void EntryGridCard::msgGrid_MouseUp(int button, int, int x, int y) {
  if (button != ui::vbRightButton) return;
  mnuAdd.SetEnabled(true);
  mnuDel.SetEnabled(IsVisibleDataRow(msgGrid.Row()));
  PopupMenu(mnuEdit, msgGrid.Left() + x, msgGrid.Top() + y);
}

// ---------------------------------------------------------------- keys

void EntryGridCard::Form_KeyDown(int& keyCode, int& shift) {
  const bool ctrl = (shift & ui::vbCtrlMask) != 0;
  if (ctrl && keyCode == ui::vbKeyReturn) {
    keyCode = 0;
    cmdOK_Click(0);
  } else if (ctrl && keyCode == 'A') {
    keyCode = 0;
    AddRow();
  } else if (ctrl && keyCode == 'D') {
    keyCode = 0;
    if (IsVisibleDataRow(msgGrid.Row())) DeleteRow();
  } else if (keyCode == ui::vbKeyReturn && shift == 0) {
    // Enter outside the grid and its editors moves on, as Tab does.
    ui::Control* active = ActiveControl();
    if (!active || active == &msgGrid || IsEditor(active)) return;
    keyCode = 0;
    common::SendKey(m_, *active, ui::vbKeyTab);
  }
}

// ---------------------------------------------------------------- saving and closing

void EntryGridCard::Execute(const std::string& sql) {
  if (!m_.clsBase->ExecuteSql(sql)) throw std::runtime_error("a statement of the save failed");
}

std::int32_t EntryGridCard::NewID(std::string_view table) {
  const std::int32_t id = common::NewTableID(m_, table);
  if (id < 1) throw std::runtime_error("no new ID for " + std::string(table));
  return id;
}

void EntryGridCard::SavedAs(int row, std::int32_t id) {
  saved_.emplace_back(row, id);
}

bool EntryGridCard::SaveRows() {
  saved_.clear();
  const bool ok = common::RunInTransaction(common::Conn(m_), [this] {
    for (int r = msgGrid.FixedRows(); r < msgGrid.Rows(); ++r) SaveRow(r);
  });
  if (!ok) {
    saved_.clear();
    return false;
  }
  // The rows now stand as saved: new ones carry their IDs, deleted ones count as never saved.
  for (const auto& [row, id] : saved_) SetCell(row, 0, std::to_string(id));
  for (int r = msgGrid.FixedRows(); r < msgGrid.Rows(); ++r)
    if (Cell(r, 1) != kRowDeleted) SetCell(r, 1, "");
  saved_.clear();
  dirty_ = false;
  return true;
}

void EntryGridCard::cmdOK_Click(int index) {
  if (index == 0) {
    if (dirty_ && !SaveRows()) return;
  } else {
    dirty_ = false;
  }
  UnloadForm();
}

void EntryGridCard::Form_QueryUnload(bool& cancel, int mode) {
  if (mode != ui::vbFormControlMenu || !dirty_) return;
  switch (Msg("您要保存" + Caption() + "吗？", ui::vbYesNoCancel | ui::vbQuestion)) {
    case ui::vbYes:
      if (!SaveRows()) cancel = true;
      break;
    case ui::vbCancel:
      cancel = true;
      break;
    default:
      break;
  }
}

void EntryGridCard::Form_Unload() {
  dirty_ = false;
  Guarded([this] { common::DetachForm(m_, *this); });
  mclsGrid.reset();
}

int EntryGridCard::Msg(std::string_view text, int flags) {
  return common::ShowMsg(m_, hWnd(), text, flags, Caption());
}

}  // namespace items
