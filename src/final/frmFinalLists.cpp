// The wizard's step 1: the available and the chosen projects, and the rules by which they move.
#include <string>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "final/frmFinal.h"
#include "sql/Connection.h"

namespace items {
namespace {

// The parent code: the code less its last "-" segment; blank for a top-level code.
std::string ParentOf(const std::string& code) {
  const std::size_t dash = code.rfind('-');
  return dash == std::string::npos ? std::string() : code.substr(0, dash);
}

}  // namespace

// Three columns and no header row: ID and code hidden, "code name" shown; one blank row when empty.
void frmFinal::SetUpList(ui::FlexGrid& list) {
  list.Clear();
  list.SetFixedRows(0);
  list.SetFixedCols(0);
  list.SetCols(kListColumns);
  list.SetRows(1);
  list.SetSelectionMode(ui::flexSelectionByRow);
  list.SetColWidth(lstID, 0);
  list.SetColWidth(lstCode, 0);
  list.SetColWidth(lstText, std::max(0, list.Width() - 120));
  list.SetColAlignment(lstText, ui::flexAlignLeftCenter);
  list.SetGridLines(0);
  list.SetBackColorBkg(ui::vbWindowBackground);
  list.SetHighLight(ui::flexHighlightNever);
  list.SetRow(0);
  list.SetCol(lstID);
}

bool frmFinal::HasProject(const ui::FlexGrid& list) {
  return list.Rows() > 0 && !base::IsBlank(list.TextMatrix(0, lstText));
}

std::string frmFinal::CodeAt(const ui::FlexGrid& list, int row) {
  return base::Trim(list.TextMatrix(row, lstCode));
}

bool frmFinal::WholeRowSelected(const ui::FlexGrid& list) {
  return std::max(list.Col(), list.ColSel()) >= lstText;
}

void frmFinal::FillAvailableProjects() {
  SetUpList(msgChange[0]);
  SetUpList(msgChange[1]);
  prepared_ = false;
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassCode "
      "|| ' ' || Class2.strClassName AS ClassName FROM ProjFinal , Class2 WHERE "
      "ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.bytProjectType < 3 AND "
      "RTrim(ProjFinal.strFinalDate) IS NULL And ProjFinal.lngOrganizationID = " +
          std::to_string(common::OrganizationID(m_)) + " ORDER BY Class2.strClassCode ",
      sql::rdOpenStatic);
  ui::FlexGrid& list = msgChange[0];
  for (; !rs.Eof(); rs.MoveNext()) {
    int row = 0;
    if (HasProject(list)) {
      row = list.Rows();
      list.AddItem("");
    }
    for (int c = 0; c < kListColumns; ++c)
      list.SetTextMatrix(row, c, rs.Get(c).IsNull() ? std::string() : rs.Get(c).AsText());
  }
  SortList(list);
  UpdateChangeButtons();
}

// Sorted by the shown text, ascending, ignoring case; the selection is cleared.
void frmFinal::SortList(ui::FlexGrid& list) {
  list.SetRow(0);
  list.SetCol(lstText);
  list.SetSort(ui::flexSortStringNoCaseAscending);
  list.SetCol(lstID);
}

// Moves a row to the other list (which gives up its blank row); the list left empty keeps a blank row.
void frmFinal::MoveRow(ui::FlexGrid& from, int row, ui::FlexGrid& to) {
  int target = 0;
  if (HasProject(to)) {
    target = to.Rows();
    to.AddItem("");
  }
  for (int c = 0; c < kListColumns; ++c) to.SetTextMatrix(target, c, from.TextMatrix(row, c));
  if (from.Rows() > 1) {
    from.RemoveItem(row);
  } else {
    for (int c = 0; c < kListColumns; ++c) from.SetTextMatrix(row, c, "");
  }
}

void frmFinal::ListChanged() {
  prepared_ = false;
  UpdateChangeButtons();
}

// ">>": every available project, without the parent rule.
void frmFinal::ChooseAll() {
  ui::FlexGrid& from = msgChange[0];
  while (HasProject(from)) MoveRow(from, 0, msgChange[1]);
  SortList(msgChange[1]);
  ListChanged();
}

// ">": the selected project, unless its parent is still available.
void frmFinal::ChooseOne() {
  ui::FlexGrid& from = msgChange[0];
  const int row = from.Row();
  const std::string code = CodeAt(from, row);
  if (code.empty()) return UpdateChangeButtons();
  const std::string parent = ParentOf(code);
  if (!parent.empty())
    for (int r = 0; r < from.Rows(); ++r)
      if (CodeAt(from, r) == parent) return UpdateChangeButtons();
  MoveRow(from, row, msgChange[1]);
  SortList(msgChange[1]);
  ListChanged();
}

// "<<": every chosen project back.
void frmFinal::UnchooseAll() {
  ui::FlexGrid& from = msgChange[1];
  while (HasProject(from)) MoveRow(from, 0, msgChange[0]);
  SortList(msgChange[0]);
  ListChanged();
}

// "<": the selected project back, unless one of its sub-projects is still chosen.
void frmFinal::UnchooseOne() {
  ui::FlexGrid& from = msgChange[1];
  const int row = from.Row();
  const std::string code = CodeAt(from, row);
  if (code.empty()) return UpdateChangeButtons();
  const std::string under = code + "-";
  for (int r = 0; r < from.Rows(); ++r)
    if (CodeAt(from, r).starts_with(under)) return UpdateChangeButtons();
  MoveRow(from, row, msgChange[0]);
  SortList(msgChange[0]);
  ListChanged();
}

// ">>" and "<<" want a project in their list, ">" and "<" also a whole row selected; a list without
// projects loses its selection.
CommandTable frmFinal::MoveCommands() {
  ui::FlexGrid& available = msgChange[0];
  ui::FlexGrid& chosen = msgChange[1];
  return {
      {">>", [&available] { return HasProject(available); }, [this] { ChooseAll(); }},
      {">", [&available] { return HasProject(available) && WholeRowSelected(available); },
       [this] { ChooseOne(); }},
      {"<<", [&chosen] { return HasProject(chosen); }, [this] { UnchooseAll(); }},
      {"<", [&chosen] { return HasProject(chosen) && WholeRowSelected(chosen); }, [this] { UnchooseOne(); }},
  };
}

void frmFinal::UpdateChangeButtons() {
  for (ui::FlexGrid& list : msgChange) {
    if (!HasProject(list)) {
      list.SetRow(0);
      list.SetCol(lstID);
    }
    ShowSelection(list);
  }
  SetEnabledStates(cmdChange, MoveCommands());
}

// Only a whole selected row shows as selected, so that what is highlighted is what ">" and "<" move.
void frmFinal::ShowSelection(ui::FlexGrid& list) {
  list.SetHighLight(HasProject(list) && WholeRowSelected(list) ? ui::flexHighlightAlways
                                                               : ui::flexHighlightNever);
}

void frmFinal::cmdChange_Click(int index) {
  RunCommand(MoveCommands(), index);
}

}  // namespace items
