// The item property card's validation and save: the general row and the four grid pages, in one
// transaction on the host connection.
#include <exception>
#include <set>
#include <string>

#include "base/Decimal.h"
#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "items/frmProjectItemPropertiy.h"
#include "sql/Connection.h"
#include "ui/Services.h"

namespace items {
namespace {

// A value above the amount limit, decided on the exact decimal text of the number.
bool TooLarge(const std::string& text) {
  // Validates the item card and writes it in one transaction. ValidateCard saves open grid edits,
  // checks the area boxes, the two date pairs, the row limits and the key columns, and focuses the
  // first failure. SaveCard then runs the general, estimate, finance, indicator and cost saves in
  // that order. The general page goes through an updatable recordset, and the next three pages
  // delete the item's rows and insert each grid row again. The cost page merges its lines and
  // carries them to descendant items by class code.
  base::Decimal d;
  return base::Decimal::Parse(text, d) && common::AboveAmountLimit(d);
}

// An amount cell written into a statement: its trimmed text when it is a plain number, 0 when empty.
std::string NumberText(const std::string& cell) {
  const std::string text = base::Trim(cell);
  base::Decimal d;
  // Empty or unparsable text is stored as 0. Text containing a comma is replaced by the parsed
  // decimal's Text(), and other text is used as typed.
  if (text.empty() || !base::Decimal::Parse(text, d)) return "0";
  return text.find(',') == std::string::npos ? text : d.Text();
}

// A text cell written between apostrophes: trimmed, a single blank when empty, apostrophes doubled.
std::string TextValue(const std::string& cell) {
  const std::string text = base::Trim(cell);
  // An empty cell becomes a single blank, as the text fields in SaveGeneralPage do.
  return common::SqlText(text.empty() ? " " : text);
}

}  // namespace

// ---------------------------------------------------------------- validation

void frmProjectItemPropertiy::FocusBox(int page, ui::Control& box) {
  // Errors from switching the tab or setting focus are ignored, so the caller still shows its
  // message.
  try {
    sstItem.SetTab(page);
    if (auto* t = dynamic_cast<ui::TextBox*>(&box)) t->SelectAll();
    box.SetFocus();
  } catch (const std::exception&) {
  }
}

void frmProjectItemPropertiy::FocusCell(int page, int row, int col) {
  try {
    sstItem.SetTab(page);
    ui::FlexGrid& g = *PageOf(page).flex;
    g.SetRow(row);
    g.SetCol(col);
    g.SetFocus();
  } catch (const std::exception&) {
  }
}

bool frmProjectItemPropertiy::CheckArea(int index, const char* notNumber, const char* tooLong) {
  const std::string text = base::Trim(curItem[index].Text());
  if (text.empty()) return true;
  // Non-numeric text is reported before text that is too large; empty text passes.
  const char* message = !common::IsNumeric(text) ? notNumber : TooLarge(text) ? tooLong : nullptr;
  if (!message) return true;
  FocusBox(0, curItem[index]);
  Msg(message, ui::vbInformation);
  return false;
}

bool frmProjectItemPropertiy::CheckDates(int begin, int end) {
  ui::Calendar& b = CalDate[begin];
  ui::Calendar& e = CalDate[end];
  // Either date may be empty, but a filled one must be a date. The end is compared with the begin
  // only when both are filled, using their normalized text.
  if (!b.Text().empty() && !b.IsDate()) {
    FocusBox(0, b);
    Msg("开始时间只能为日期，请重新输入。", ui::vbInformation);
    return false;
  }
  if (!e.Text().empty() && !e.IsDate()) {
    FocusBox(0, e);
    Msg("竣工时间只能为日期，请重新输入。", ui::vbInformation);
    return false;
  }
  if (!b.Text().empty() && !e.Text().empty() &&
      ui::Calendar::Normalize(e.Text()) < ui::Calendar::Normalize(b.Text())) {
    FocusBox(0, e);
    Msg("竣工时间不能小于开始时间，请重新输入。", ui::vbInformation);
    return false;
  }
  return true;
}

// The key column of a page: no data row may leave it empty, and no two rows may hold the same text.
bool frmProjectItemPropertiy::CheckKeyColumn(int page) {
  Page& p = PageOf(page);
  ui::FlexGrid& g = *p.flex;
  // The key title and messages come from the page's own settings, not from kTextRules.
  const int col = FindColumn(g, p.keyTitle);
  // The empty check covers all rows before any duplicate is looked for.
  for (int r = 1; r < g.Rows(); ++r)
    if (base::Trim(g.TextMatrix(r, col)).empty()) {
      FocusCell(page, r, col);
      Msg(p.keyEmptyMessage, ui::vbInformation);
      return false;
    }
  if (g.Rows() - 1 < 2) return true;
  // Each pair is compared in both directions, and focus goes to the earlier row of the first pair
  // found. For keys A, B, A, the cursor lands on row 1.
  for (int r = 1; r < g.Rows(); ++r) {
    const std::string text = base::Trim(g.TextMatrix(r, col));
    for (int k = 1; k < g.Rows(); ++k)
      if (k != r && base::Trim(g.TextMatrix(k, col)) == text) {
        FocusCell(page, r, col);
        Msg(p.keyTwinMessage, ui::vbInformation);
        return false;
      }
  }
  return true;
}

bool frmProjectItemPropertiy::ValidateCard() {
  // Leaving the current cell makes each grid engine save an open edit.
  for (int page = 1; page <= 4; ++page) PageOf(page).flex->SetCol(0);
  if (!CheckArea(0, "设计面积只能为数字，请重新输入。", "设计面积数据超长，请重新输入。")) return false;
  if (!CheckArea(1, "实际面积只能为数字，请重新输入。", "实际面积数据超长，请重新输入。")) return false;
  if (!CheckDates(0, 1) || !CheckDates(2, 3)) return false;
  // Blank rows are dropped before the limit and key checks, so an empty trailing row is not
  // reported as a missing key. DropBlankRows removes at most one per page.
  DropBlankRows();
  // Row limits and key columns are checked on pages 1 to 3 only; the cost page is checked by
  // neither.
  for (int page = 1; page <= 3; ++page) {
    Page& p = PageOf(page);
    if (p.flex->Rows() - 1 > p.rowLimit) {
      Msg(p.rowLimitMessage, ui::vbInformation);
      try {
        sstItem.SetTab(page);
        p.flex->SetFocus();
      } catch (const std::exception&) {
      }
      return false;
    }
  }
  for (int page = 1; page <= 3; ++page)
    if (!CheckKeyColumn(page)) return false;
  return true;
}

// ---------------------------------------------------------------- saving

bool frmProjectItemPropertiy::SaveCard() {
  if (!ValidateCard()) return false;
  sql::Connection& conn = common::Conn(m_);
  // The five saves run in this order inside one transaction. A false result shows the write error
  // and leaves changed_ set.
  const bool saved = common::RunInTransaction(conn, [this] {
    SaveGeneralPage();
    SaveEstimatePage();
    SaveFinancePage();
    SaveIndicatorPage();
    SaveCostPage();
  });
  if (!saved) {
    Msg("数据库写数据错误。", ui::vbInformation);
    return false;
  }
  changed_ = false;
  return true;
}

void frmProjectItemPropertiy::SaveGeneralPage() {
  const std::int32_t org = common::OrganizationID(m_);
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinal.lngClassID2, ProjFinal.strItemProperty, ProjFinal.strProjectFinalName, "
      " ProjFinal.strAddress, ProjFinal.dblDesignArea, ProjFinal.dblArea, ProjFinal.strProductivityName, "
      " ProjFinal.strDesignAbility, ProjFinal.strAbility, ProjFinal.strBuildBeginDate1, "
      " ProjFinal.strBuildEndDate1, ProjFinal.strBuildBeginDate2, ProjFinal.strBuildEndDate2 "
      " FROM ProjFinal WHERE lngOrganizationID = " +
          std::to_string(org) + " And ProjFinal.lngClassID2=" + std::to_string(itemID_),
      sql::rdOpenDynamic, sql::rdConcurRowVer);
  // When no row exists for this item and organization, a new one is added with both keys set.
  if (rs.Eof()) {
    rs.AddNew();
    rs["lngClassID2"] = sql::Value(static_cast<std::int64_t>(itemID_));
    rs["lngOrganizationID"] = sql::Value(static_cast<std::int64_t>(org));
  } else {
    rs.Edit();
  }
  // Empty text is stored as a single blank, an empty area as 0, and a date in normalized form or
  // as a blank.
  auto text = [](const ui::TextBox& box) {
    const std::string t = base::Trim(box.Text());
    return sql::Value(t.empty() ? std::string(" ") : t);
  };
  auto area = [](const ui::TextBox& box) {
    const std::string t = base::Trim(box.Text());
    return sql::Value(t.empty() ? 0.0 : common::ToNumber(t));
  };
  auto date = [](const ui::Calendar& box) {
    const std::string d = ui::Calendar::Normalize(box.Text());
    return sql::Value(d.empty() ? std::string(" ") : d);
  };
  rs["strItemProperty"] = text(txtItem[0]);
  rs["strProjectFinalName"] = text(txtItem[1]);
  rs["strAddress"] = text(txtItem[2]);
  rs["dblDesignArea"] = area(curItem[0]);
  rs["dblArea"] = area(curItem[1]);
  rs["strProductivityName"] = text(txtItem[3]);
  rs["strDesignAbility"] = text(txtItem[4]);
  rs["strAbility"] = text(txtItem[5]);
  rs["strBuildBeginDate1"] = date(CalDate[0]);
  rs["strBuildEndDate1"] = date(CalDate[1]);
  rs["strBuildBeginDate2"] = date(CalDate[2]);
  rs["strBuildEndDate2"] = date(CalDate[3]);
  rs.Update();
}

void frmProjectItemPropertiy::SaveEstimatePage() {
  sql::Connection& conn = common::Conn(m_);
  const std::string org = std::to_string(common::OrganizationID(m_)), id = std::to_string(itemID_);
  // The item's rows for this organization are deleted and every grid row is inserted again, so
  // rows removed in the grid disappear.
  conn.Execute("DElETE FROM ProjFinalDesg WHERE lngOrganizationID = " + org + " And lngClassID2= " + id);
  ui::FlexGrid& g = msgDesg;
  const int cText = FindColumn(g, "批准概算及批准追加减单位、日期及文号"), cPass = FindColumn(g, "批准数"),
            cAdd = FindColumn(g, "追加数"), cDec = FindColumn(g, "追减数");
  // Every data row is written; ValidateCard has already dropped a blank row and required the key
  // text.
  for (int r = 1; r < g.Rows(); ++r)
    conn.Execute(
        "INSERT INTO ProjFinalDesg(lngClassID2,strCDN,dblPass,dblAdd,dblDec,lngOrganizationID) "
        " VALUES (" +
        id + ",'" + TextValue(g.TextMatrix(r, cText)) + "'," + NumberText(g.TextMatrix(r, cPass)) + "," +
        NumberText(g.TextMatrix(r, cAdd)) + "," + NumberText(g.TextMatrix(r, cDec)) + "," + org + ")");
}

void frmProjectItemPropertiy::SaveFinancePage() {
  sql::Connection& conn = common::Conn(m_);
  const std::string org = std::to_string(common::OrganizationID(m_)), id = std::to_string(itemID_);
  conn.Execute("DELETE FROM ProjFinalAcnt WHERE lngOrganizationID = " + org + " And lngClassID2= " + id);
  ui::FlexGrid& g = msgAcnt;
  const int cName = FindColumn(g, "项目"), cAmount = FindColumn(g, "金额(元)");
  for (int r = 1; r < g.Rows(); ++r)
    conn.Execute(
        "INSERT INTO ProjFinalAcnt(lngClassID2,strItemName,dblAmount,lngOrganizationID) "
        " VALUES (" +
        id + ",'" + TextValue(g.TextMatrix(r, cName)) + "'," + NumberText(g.TextMatrix(r, cAmount)) + "," +
        org + ")");
}

void frmProjectItemPropertiy::SaveIndicatorPage() {
  sql::Connection& conn = common::Conn(m_);
  const std::string org = std::to_string(common::OrganizationID(m_)), id = std::to_string(itemID_);
  conn.Execute("DELETE FROM ProjFinalTag WHERE lngOrganizationID = " + org + " And lngClassID2= " + id);
  ui::FlexGrid& g = msgTag;
  const int cName = FindColumn(g, "名称"), cUnit = FindColumn(g, "单位"), cQuantity = FindColumn(g, "数量"),
            cPrice = FindColumn(g, "单位价值(元)");
  for (int r = 1; r < g.Rows(); ++r)
    conn.Execute(
        "INSERT INTO ProjFinalTag(lngClassID2,strName,strUnit,dblQuantity,dblPrice,lngOrganizationID) "
        " VALUES (" +
        id + ",'" + TextValue(g.TextMatrix(r, cName)) + "','" + TextValue(g.TextMatrix(r, cUnit)) + "'," +
        NumberText(g.TextMatrix(r, cQuantity)) + "," + NumberText(g.TextMatrix(r, cPrice)) + "," + org + ")");
}

// The cost lines of the item are carried down to all its descendants: a line the item gets is given to
// each descendant with a zero estimate, and a line the item drops is dropped by them too.
void frmProjectItemPropertiy::SaveCostPage() {
  sql::Connection& conn = common::Conn(m_);
  const std::string org = std::to_string(common::OrganizationID(m_)), id = std::to_string(itemID_);
  std::string code;
  {
    sql::Resultset rs = conn.OpenResultset(
        "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassName FROM Class2 WHERE "
        "Class2.lngClassID = " +
        id);
    if (!rs.Eof()) code = rs.Get("strClassCode").AsText();
  }
  const std::string under = common::SqlText(code);
  // P deletes lines whose cost item belongs to this organization. It is completed either for the
  // item itself or, with D, for every class whose code starts with the item's code and a dash.
  const std::string P =
      "DELETE FROM ProjFinalCost WHERE Exists(Select 1 From BuildCost Where lngBuildCostID = "
      "ProjFinalCost.lngBuildCostID And BuildCost.lngOrganizationID = " +
      org;
  const std::string D =
      ") And lngClassID2 IN (  SELECT Class2.lngClassID FROM Class2 Where Class2.strClassCode Like '" +
      under + "-%' )";
  ui::FlexGrid& g = msgCost;
  // With no data rows, which is what a lone blank row becomes after DropBlankRows, every line of
  // the item and of its descendants is deleted.
  if (g.Rows() - 1 <= 0) {
    conn.Execute(P + ") And lngClassID2= " + id);
    conn.Execute(P + D);
    return;
  }
  // The line IDs the item held before this save decide, row by row, between update and insert.
  std::set<std::string> had;
  {
    sql::Resultset rs = conn.OpenResultset(
        "SELECT ProjFinalCost.lngBuildCostID   FROM ProjFinalCost,BuildCost Where  "
        "ProjFinalCost.lngBuildCostID = "
        "BuildCost.lngBuildCostID  AND  ProjFinalCost.lngClassID2= " +
        id + " And BuildCost.lngOrganizationID = " + org + " ORDER BY BuildCost.strBuildCostCode ");
    for (; !rs.Eof(); rs.MoveNext()) had.insert(rs.Get("lngBuildCostID").AsText());
  }
  const int cID = FindColumn(g, "ID"), cBudget = FindColumn(g, "概算金额");
  std::string list;
  for (int r = 1; r < g.Rows(); ++r) {
    // The ID cell is read as a number and written as a whole number, both for the statements and
    // for the NOT IN list.
    const std::string costID = std::to_string(static_cast<long long>(common::ToNumber(g.TextMatrix(r, cID))));
    list += (list.empty() ? "" : " ,") + costID;
    // A line the item already held keeps its row and only gets the new estimate. A new line is
    // inserted for the item with the NumberText value.
    if (had.count(costID)) {
      conn.Execute("UPDATE ProjFinalCost SET dblBudgetaryAmount= " +
                   sql::FormatNumber(common::TextToDouble(m_, base::Trim(g.TextMatrix(r, cBudget)))) +
                   " WHERE lngClassID2= " + id + " AND lngBuildCostID=" + costID);
    } else {
      conn.Execute("INSERT INTO ProjFinalCost(lngClassID2,lngBuildCostID,dblBudgetaryAmount)  VALUES (" + id +
                   "," + costID + "," + NumberText(g.TextMatrix(r, cBudget)) + ")");
      // Only descendants that lack the line get it: a descendant that has it keeps its own.
      conn.Execute(
          "INSERT INTO ProjFinalCost SELECT Class2.lngClassID AS lngClassID2, " + costID +
          " AS lngBuildCostID,0 AS dblBudgetaryAmount, 0 AS blnIsBuild,0 AS blnIsAccount,  0 AS bytType,0 AS "
          "dblAmount,0 AS dblAppoAmount,0 As dblAppoBuildAmount  FROM Class2 Where Class2.strClassCode Like "
          "'" +
          under +
          "-%' AND NOT EXISTS (SELECT 1 FROM ProjFinalCost Held WHERE Held.lngClassID2 = Class2.lngClassID "
          "AND Held.lngBuildCostID = " +
          costID + ")");
    }
  }
  if (had.empty()) return;
  const std::string notIn = " AND lngBuildCostID NOT IN ( " + list + "  )";
  conn.Execute(P + ") And lngClassID2= " + id + notIn);
  conn.Execute(P + D + notIn);
}

}  // namespace items
