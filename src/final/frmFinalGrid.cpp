// The wizard's step 2: the grid of the chosen projects and the items below them, with book amounts and
// apportionment bases; editing of bases (carried up the tree by ApplyBaseChange) and notes.
#include <algorithm>
#include <set>
#include <string>

#include "base/Decimal.h"
#include "base/Text.h"
#include "common/Controls.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/VbText.h"
#include "final/FinalComputation.h"
#include "final/frmFinal.h"
#include "sql/Connection.h"
#include "ui/Keys.h"

namespace items {
namespace {

constexpr ui::Color kGroupColor = 0xC0FFFF;
constexpr const char* kYes = "是";
constexpr const char* kNo = "否";

struct ColumnLook {
  const char* title;
  int width;
  int alignment;
};
constexpr ColumnLook kLook[frmFinal::kColumns] = {
    {"", 0, ui::flexAlignLeftCenter},
    {"工程项目编号", 1260, ui::flexAlignLeftCenter},
    {"工程项目名称", 1800, ui::flexAlignLeftCenter},
    {"项目类型", 900, ui::flexAlignLeftCenter},
    {"参加决算", 900, ui::flexAlignCenterCenter},
    {"账面金额", 1200, ui::flexAlignRightCenter},
    {"分摊基数", 1200, ui::flexAlignRightCenter},
    {"差额", 1080, ui::flexAlignRightCenter},
    {"备注", 1200, ui::flexAlignLeftCenter},
};

std::string Text(const sql::Value& v) {
  return v.IsNull() ? std::string() : v.AsText();
}

std::string ParentOf(const std::string& code) {
  const std::size_t dash = code.rfind('-');
  return dash == std::string::npos ? std::string() : code.substr(0, dash);
}

}  // namespace

// ---------------------------------------------------------------- filling

void frmFinal::SetUpFinalGrid() {
  ui::FlexGrid& g = msgGrid;
  g.Clear();
  g.SetCols(kColumns);
  g.SetRows(1);
  g.SetFixedRows(1);
  g.SetFixedCols(1);
  for (int c = 0; c < kColumns; ++c) {
    g.SetTextMatrix(0, c, kLook[c].title);
    g.SetColWidth(c, kLook[c].width);
    g.SetColAlignment(c, kLook[c].alignment);
    g.SetFixedAlignment(c, ui::flexAlignCenterCenter);
  }
}

std::string frmFinal::AmountText(double value) const {
  if (value == 0) return {};
  const std::string text = common::Format(value, amountFormat_);
  return common::ToNumber(text) == 0 ? std::string() : text;
}

double frmFinal::CellNumber(int row, int col) const {
  return common::TextToDouble(m_, msgGrid.TextMatrix(row, col));
}

// Entering step 2 for a new choice: the cost amounts are refreshed from the ledger, then the grid filled.
bool frmFinal::PrepareFinalGrid() {
  EndEdit();
  if (!run_->RefreshCostAmounts(ChosenProjects())) return false;
  FillFinalGrid();
  return true;
}

void frmFinal::FillFinalGrid() {
  ui::FlexGrid& g = msgGrid;
  loading_ = true;
  g.SetRedraw(false);
  SetUpFinalGrid();
  const std::vector<FinalChoice> chosen = ChosenProjects();
  // A chosen project below the current group adds nothing of its own: the group's rows hold it.
  std::string group;
  for (const FinalChoice& p : chosen) {
    if (!group.empty() && p.code.starts_with(group)) continue;
    group = p.code;
    AddGroupRows(group, chosen);
  }
  if (g.Rows() == 1) g.SetRows(2);
  g.SetFixedRows(1);
  g.SetRow(1);
  g.SetCol(colCode);
  g.SetSort(ui::flexSortStringNoCaseAscending);
  MarkGroupRows();
  g.SetRow(1);
  g.SetCol(colCode);
  g.SetTopRow(1);
  g.SetRedraw(true);
  loading_ = false;
}

void frmFinal::AddGroupRows(const std::string& group, const std::vector<FinalChoice>& chosen) {
  const std::string org = std::to_string(common::OrganizationID(m_));
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassName, "
      "Decode(ProjFinal.bytProjectType, 1, '总工程', 2, '单项工程', 3, '资产',"
      "'综合费用') ProjType , Decode(Ltrim(ProjFinal.strFinalDate),Null,'否','是') Final , "
      "NVL(ClassAmount.Amount, 0), ProjFinal.dblAppoBase , 0 dblAmount1, ProjFinal.strNote  "
      "FROM ProjFinal, Class2,(SELECT Class22.lngClassID, SUM(ProjFinalCost.dblAmount) "
      " AS Amount FROM ProjFinal, ProjFinalCost, Class2, "
      "Class2 Class22,BuildCost WHERE ProjFinalCost.Lngbuildcostid = BuildCost.Lngbuildcostid  And "
      "ProjFinal.Lngorganizationid = BuildCost.Lngorganizationid And ProjFinal.lngOrganizationID = " +
          org +
          " And ProjFinal.lngClassID2 = Class2.lngClassID AND Class2.blnIsDetail = 1 AND Class2.lngClassID = "
          "ProjFinalCost.lngClassID2(+) AND Class2.strClassCode LIKE Class22.strClassCode || '%' "
          "AND Class22.strClassCode LIKE '" +
          group +
          "%' GROUP BY Class22.lngClassID) ClassAmount WHERE ProjFinal.lngClassID2 = Class2.lngClassID "
          "AND ClassAmount.lngClassID(+) = Class2.lngClassID And ProjFinal.lngOrganizationId = " +
          org + " AND  Class2.strClassCode Like '" + group + "%' ORDER BY Class2.strClassCode",
      sql::rdOpenStatic);

  std::set<std::int32_t> chosenIDs;
  std::set<std::string> chosenCodes;
  for (const FinalChoice& p : chosen) {
    chosenIDs.insert(p.id);
    chosenCodes.insert(p.code);
  }
  const std::vector<std::string>& groups = run_->GroupCodes();
  ui::FlexGrid& g = msgGrid;
  for (; !rs.Eof(); rs.MoveNext()) {
    const std::int32_t id = rs.Get(0).IsNull() ? 0 : static_cast<std::int32_t>(rs.Get(0).AsInt());
    const std::string code = Text(rs.Get(1));
    const std::string type = Text(rs.Get(3));
    const bool finalised = Text(rs.Get(4)) == kYes;
    const double amount = rs.Get(5).IsNull() ? 0 : rs.Get(5).AsDouble();
    const double stored = rs.Get(6).IsNull() ? 0 : rs.Get(6).AsDouble();

    // Whether the item takes part: chosen or finalised already; an asset or expense item also when it lies
    // directly under a chosen project, or under a group that a chosen single-item project belongs to.
    bool takesPart = chosenIDs.count(id) > 0 || finalised;
    if (!takesPart && (type == "资产" || type == "综合费用")) {
      const std::string parent = ParentOf(base::Trim(code));
      takesPart = chosenCodes.count(parent) > 0;
      if (!takesPart && !base::IsBlank(parent))
        for (const std::string& head : groups)
          if (!base::IsBlank(head) && parent.size() > head.size() && parent.starts_with(head))
            takesPart = true;
    }

    const int r = g.Rows();
    g.SetRows(r + 1);
    g.SetTextMatrix(r, colID, Text(rs.Get(0)));
    g.SetTextMatrix(r, colCode, code);
    g.SetTextMatrix(r, colName, Text(rs.Get(2)));
    g.SetTextMatrix(r, colType, type);
    g.SetTextMatrix(r, colTakesPart, takesPart ? kYes : kNo);
    g.SetTextMatrix(r, colAmount, AmountText(amount));
    g.SetTextMatrix(r, colBase, AmountText(finalised ? stored : amount));
    g.SetTextMatrix(r, colDiff, "");
    g.SetTextMatrix(r, colNote, Text(rs.Get(8)));
  }
}

// From the second-last row up: a row repeating the next one's code goes; a row that the next one lies
// under becomes a group row (coloured; its base is not edited).
void frmFinal::MarkGroupRows() {
  ui::FlexGrid& g = msgGrid;
  for (int r = g.Rows() - 2; r >= 1; --r) {
    const std::string code = base::Trim(g.TextMatrix(r, colCode));
    const std::string next = base::Trim(g.TextMatrix(r + 1, colCode));
    if (code.empty()) continue;
    if (code == next) {
      g.RemoveItem(r);
    } else if (next.starts_with(code)) {
      g.SetRowData(r, kGroupRow);
      for (int c = 0; c < g.Cols(); ++c) g.SetCellBackColorAt(r, c, kGroupColor);
    }
  }
}

// ---------------------------------------------------------------- bases

// The row and every row above it whose code its code begins with get base + value - old (old: the row's
// base before the change) and the difference to their book amount; the walk ends at the first row outside
// the row's top-level project.
void frmFinal::ApplyBaseChange(int row, double value) {
  ui::FlexGrid& g = msgGrid;
  if (row < 1 || row >= g.Rows()) return;
  const int decimals = common::AmountDecimals(m_);
  const double old = CellNumber(row, colBase);
  const std::string code = base::Trim(g.TextMatrix(row, colCode));
  const std::size_t dash = code.find('-');
  const std::string top = dash == std::string::npos ? code : code.substr(0, dash + 1);
  for (int r = row; r >= 1; --r) {
    const std::string own = base::Trim(g.TextMatrix(r, colCode));
    if (code.starts_with(own)) {
      const double updated = base::RoundAmount(CellNumber(r, colBase) + value - old, decimals);
      g.SetTextMatrix(r, colBase, AmountText(updated));
      g.SetTextMatrix(r, colDiff,
                      AmountText(base::RoundAmount(CellNumber(r, colAmount) - updated, decimals)));
    } else if (!own.starts_with(top)) {
      break;
    }
  }
}

// ---------------------------------------------------------------- editing

void frmFinal::msgGrid_EnterCell() {
  if (loading_) return;
  const int col = msgGrid.Col();
  if (col == colBase || col == colNote) BeginCellEdit();
}

void frmFinal::msgGrid_LeaveCell() {
  if (!loading_) EndEdit();
}

void frmFinal::msgGrid_DblClick() {
  if (loading_) return;
  if (msgGrid.ColWidth(msgGrid.Col()) < 60) return;
  BeginCellEdit();
}

// A left-button press in the grid first ends the edit in progress; the press goes on to the grid.
bool frmFinal::msgGrid_Input(ui::InputMessage& msg) {
  if (msg.kind == ui::InputKind::MouseDown && msg.button == ui::vbLeftButton) EndEdit();
  return true;
}

void frmFinal::PlaceEditor(ui::Control& editor) {
  const ui::FlexGrid& g = msgGrid;
  editor.Move(g.Left() + g.CellLeft(), g.Top() + g.CellTop(), std::max(0, g.CellWidth() - 30),
              std::max(0, g.CellHeight() - 30));
}

void frmFinal::BeginCellEdit() {
  if (loading_) return;
  ui::FlexGrid& g = msgGrid;
  const int row = g.Row(), col = g.Col();
  if (row < g.FixedRows() || row >= g.Rows()) return;
  if (col == colBase) {
    if (g.RowData(row) == kGroupRow) return;
    editRow_ = row, editCol_ = col;
    PlaceEditor(cleEdit);
    cleEdit.SetValue(CellNumber(row, col));
    cleEdit.SetVisible(true);
    cleEdit.SetFocus();
    cleEdit.SelectAll();
  } else if (col == colNote) {
    editRow_ = row, editCol_ = col;
    PlaceEditor(txtEdit);
    txtEdit.SetText(g.TextMatrix(row, col));
    txtEdit.SetVisible(true);
    txtEdit.SetFocus();
    txtEdit.SelectAll();
  }
}

// The calculator box hands its value, rounded to the amount decimals, to ApplyBaseChange; the text box
// writes its text into the cell.
void frmFinal::EndEdit() {
  if (cleEdit.Visible()) {
    const double value = base::RoundAmount(cleEdit.Value(), common::AmountDecimals(m_));
    cleEdit.SetVisible(false);
    ApplyBaseChange(editRow_, value);
  }
  if (txtEdit.Visible()) {
    const std::string text = txtEdit.Text();
    txtEdit.SetVisible(false);
    msgGrid.SetTextMatrix(editRow_, colNote, text);
  }
}

// Moves the grid's current cell from the edited one; leaving the cell ends the edit, entering a base or
// note cell starts the next one.
void frmFinal::MoveCell(int rowStep, int colStep) {
  ui::FlexGrid& g = msgGrid;
  const int row = g.Row() + rowStep, col = g.Col() + colStep;
  if (row < g.FixedRows() || row >= g.Rows() || col < g.FixedCols() || col >= g.Cols()) return;
  EndEdit();
  g.SetFocus();
  g.ShowCell(row, col);
  if (rowStep) g.SetRow(row);
  if (colStep) g.SetCol(col);
}

void frmFinal::cleEdit_KeyDown(int& keyCode, int&) {
  const int textLength = static_cast<int>(common::Len(cleEdit.Text()));
  switch (keyCode) {
    case ui::vbKeyReturn:
    case ui::vbKeyDown:
      keyCode = 0;
      if (editRow_ >= msgGrid.Rows() - 1) {
        EndEdit();
        msgGrid.SetFocus();
      } else {
        MoveCell(1, 0);
      }
      break;
    case ui::vbKeyUp:
      keyCode = 0;
      MoveCell(-1, 0);
      break;
    case ui::vbKeyLeft:
      if (cleEdit.SelStart() == 0 && cleEdit.SelLength() == 0) {
        keyCode = 0;
        MoveCell(0, -1);
      }
      break;
    case ui::vbKeyRight:
      if (cleEdit.SelStart() >= textLength && cleEdit.SelLength() == 0) {
        keyCode = 0;
        MoveCell(0, 1);
      }
      break;
    default:
      break;
  }
}

void frmFinal::txtEdit_KeyDown(int& keyCode, int&) {
  switch (keyCode) {
    case ui::vbKeyReturn:
    case ui::vbKeyDown:
      keyCode = 0;
      MoveCell(1, 0);
      break;
    case ui::vbKeyUp:
      keyCode = 0;
      MoveCell(-1, 0);
      break;
    case ui::vbKeyLeft:
      if (txtEdit.SelStart() == 0 && txtEdit.SelLength() == 0) {
        keyCode = 0;
        MoveCell(0, -1);
      }
      break;
    default:
      break;
  }
}

// A typed character of the host's forbidden set is taken out again (End, then Backspace).
void frmFinal::txtEdit_Change() {
  if (!txtEdit.Visible()) return;
  if (common::HasAnyChar(m_, txtEdit.Text(), "")) {
    common::SendKey(m_, txtEdit, ui::vbKeyEnd);
    common::SendKey(m_, txtEdit, ui::vbKeyBack);
  }
}

// ---------------------------------------------------------------- saving

bool frmFinal::SaveFinalBases() {
  std::vector<FinalBaseRow> rows;
  const ui::FlexGrid& g = msgGrid;
  for (int r = 1; r < g.Rows(); ++r) {
    if (base::IsBlank(g.TextMatrix(r, colID))) continue;
    FinalBaseRow row;
    row.id = static_cast<std::int32_t>(common::TextToLong(m_, g.TextMatrix(r, colID)));
    row.amount = CellNumber(r, colAmount);
    row.base = CellNumber(r, colBase);
    row.note = g.TextMatrix(r, colNote);
    rows.push_back(std::move(row));
  }
  return run_->SaveFinalBases(rows);
}

}  // namespace items
