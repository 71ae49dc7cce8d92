// Kind 1 of frmContractReport, the budget approval tables: the table box, the live table with its payer
// columns and the roll-up of 申请拨款, the saved tables, saving under a name, adjusting and deleting.
// Each save and each adjustment is written in one transaction: nothing of it stays when a statement fails.
#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Date.h"
#include "base/Decimal.h"
#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "common/VbText.h"
#include "contracts/frmContractReport.h"
#include "contracts/frmReportSameName.h"
#include "host/BaseService.h"
#include "host/ListSet.h"
#include "host/MainWindow.h"
#include "host/Operator.h"
#include "host/Period.h"
#include "host/ReportGrid.h"
#include "items/ListWindowKit.h"
#include "sql/Connection.h"
#include "sql/Resultset.h"
#include "ui/Menu.h"
#include "ui/Services.h"

namespace items {
namespace {

// Builds, shows, saves, deletes and adjusts budget approval tables on the report window.
// FillTableBox lists the saved tables. Choosing one in lstReport_ItemChosen sets tableID_, payLoc_
// and payCount_ before LoadReport hands over to LoadLiveTable (tableID_ 0) or LoadSavedTable.
// SaveTable copies the live grid into Ratify, RatifyField and RatifyDetail, and DeleteTable
// removes all three. Edits pass through mGrid_BeforeEdit, which sets editRow_, then
// mGrid_BeforeChange and Adjust. Rows 0 and 1 of the grid are headers; the hidden right columns
// hold the code (Cols()-5), detail flag (Cols()-4), project ID (Cols()-3) and detail ID
// (Cols()-2).
constexpr int kFirstDataRow = 2;
// List number passed to CreateSettings when the window goes back from a saved table to the live
// one.
constexpr std::int32_t kApprovalList = 1226;
constexpr const char* kLive = "当前";
constexpr const char* kWriteError = "写数据库发生错误。";

// The table box's columns (from 1): ID, name, columns saved, payer position, payer count, dates.
enum TableColumn { kColID = 1, kColName, kColCount, kColPayLoc, kColPayCount, kColEnd, kColUse };

// A cell as a number; false when it holds none.
bool CellNumber(const sql::Value& v, double& out) {
  if (v.IsNull()) return false;
  if (v.IsNumber()) {
    out = v.AsDouble();
    return true;
  }
  // Text is trimmed and parsed, so blank text counts as no number and out keeps its previous
  // value.
  const std::string t = base::TrimSpace(v.AsText());
  return !t.empty() && common::ParseNumber(t, out);
}

// The first segment of a hierarchical code.
std::string FirstSegment(const std::string& code) {
  // Without a '-' find gives npos and the whole code is returned: "01-02" gives "01", and "01"
  // gives "01".
  return code.substr(0, code.find('-'));
}

std::string Id(std::int64_t id) {
  return std::to_string(id);
}

}  // namespace

// ---------------------------------------------------------------- the table box

// The organization's saved tables and "当前" (the live table). The window's table is chosen when it is
// still there; otherwise the first saved table, or, when the window's table is gone (deleted), the last.
void frmContractReport::FillTableBox() {
  lstReport.ClearRefer();
  lstReport.SetShowCols("2");
  lstReport.SetSeekCol("1,2");
  // Row 0 is the live table with ID 0 and saved tables follow from row 1 by name, so saved below
  // counts only them.
  lstReport.AddRefer(std::vector<std::string>{"0", kLive}, 0);
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "Select lngRatifyID,strRatifyName,bytCount,intPayLoc,intPayCount,strEndDate,strUseDate From Ratify Where "
      "lngOrganizationID = " +
      Id(common::OrganizationID(m_)) + " Order By strRatifyName");
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<std::string> cols;
    for (int c = 0; c < rs.ColumnCount(); ++c) cols.push_back(base::TrimSpace(rs.Get(c).AsText()));
    lstReport.AddRefer(std::move(cols), rs.Get(0).AsInt());
  }
  const int saved = lstReport.ReferCount() - 1;
  if (tableID_ != 0 && lstReport.ReferRowID(tableID_)) return;
  // A tableID_ still listed has its row chosen by ReferRowID above. For example, with 3 saved
  // tables and a tableID_ whose table was deleted, row 3 (the last) is chosen.
  lstReport.ReferRow(saved == 0 ? 0 : tableID_ == 0 ? 1 : saved);
}

// Choosing a table: the commands of the live table or of a saved one; once the window is ready, the
// chosen table with its payer group and dates, reloaded with the stored filter.
void frmContractReport::lstReport_ItemChosen() {
  // ID 0 is the live table: only it can be saved, filtered, given columns or new dates, and only a
  // saved table can be deleted.
  const bool live = lstReport.ItemID() == 0;
  for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdSave, &cmdFilter, &cmdColset, &detEnd, &detUse})
    c->SetEnabled(live);
  cmdDel.SetEnabled(!live);
  if (m_.MainForm) {
    StepByStep({
        [&] { m_.MainForm->mnuEditFilter().SetEnabled(live); },
        [&] { m_.MainForm->mnuEditColumn().SetEnabled(live); },
    });
  }
  if (!ready_) return;
  const std::string today = base::NormalDate(m_.clsBase->Period().LoginDate());
  // Empty date boxes get the login date before any table is built from them.
  if (detEnd.Text().empty()) detEnd.SetDate(today);
  if (detUse.Text().empty()) detUse.SetDate(today);
  const int row = lstReport.ListIndex();
  const std::int32_t id = static_cast<std::int32_t>(lstReport.ItemID());
  // The saved table had replaced the columns of the list.
  if (tableID_ != 0 && id == 0) CreateSettings(kApprovalList);
  // tableID_ must be set before LoadReport, which picks the live or the saved statement by it.
  tableID_ = id;
  if (id != 0) {
    // The saved payer position and count come from the chosen row's box columns; LoadSavedTable
    // fits them to the saved columns.
    payLoc_ = static_cast<int>(common::ToNumber(lstReport.ReferText(row, kColPayLoc)));
    payCount_ = static_cast<int>(common::ToNumber(lstReport.ReferText(row, kColPayCount)));
    detEnd.SetDate(ui::Calendar::Normalize(lstReport.ReferText(row, kColEnd)));
    detUse.SetDate(ui::Calendar::Normalize(lstReport.ReferText(row, kColUse)));
  }
  Guarded([&] { LoadReport(true); });
}

// ---------------------------------------------------------------- the live table

void frmContractReport::LoadLiveTable(bool) {
  ClearReport();
  // One column per payer, at most kMaxPayers of them.
  std::vector<Payer> payers;
  {
    sql::Resultset rs = common::Conn(m_).OpenResultset("SELECT * FROM PayCustomer");
    for (; !rs.Eof(); rs.MoveNext())
      payers.push_back({static_cast<std::int32_t>(rs.Get("lngPayCustomerID").AsInt()),
                        base::TrimSpace(rs.Get("strPayCustomerName").AsText())});
  }
  const PayColumns pay = MakePayColumns(payers);
  // Payers beyond the limit are left out, and the rest still become columns.
  if (pay.dropped) Msg("付款方太多，后面的将丢掉！", ui::vbInformation, common::AppTitle(m_));
  payLoc_ = 0;
  // payLoc_ is the 1-based list field captioned 实际支付, the one field that opens into a column per
  // payer. Without that field there is no payer group, and payCount_ is 0.
  for (int k = 1; k <= listSet_->FieldCount() && payLoc_ == 0; ++k)
    if (listSet_->FieldCaption(k) == "实际支付") payLoc_ = k;
  payNames_ = pay.names;
  payCount_ = payLoc_ > 0 ? static_cast<int>(pay.names.size()) : 0;

  LiveTableParts parts;
  parts.fieldList = listSet_->FieldList();
  parts.extraTables = listSet_->ExtraTables();
  parts.condition = Condition();
  parts.orgCondition = OrgCondition();
  parts.groupBy = base::TrimSpace(listSet_->GroupByText());
  parts.endDate = EndDate();
  parts.useDate = UseDate();
  // cmbFind must hold the captions, payer names included, before OrderPart reads its choice.
  // ListCaptions needs the payLoc_ and payNames_ set above.
  FillFindCaptions(ListCaptions(), true);
  parts.orderPart = OrderPart();
  BindReport(LiveTableSql(parts, pay));
  // A table can be saved only when it has rows.
  cmdSave.SetEnabled(Records() > 0);
  // RollUpApplied and mGrid_BeforeEdit depend on applyCol_; -1 turns both off.
  applyCol_ = FindColumn("申请拨款");
  Guarded([&] { RollUpApplied(); });
  // The column the rows were sorted by is recorded so SortedByCode checks it later, even if
  // cmbFind changes in the meantime.
  lastSortCol_ = cmbFind.ListIndex();
}

int frmContractReport::FindColumn(const std::string& header) const {
  // HeaderText is not const, hence the cast. Payer columns are skipped so a payer named like a
  // header is not taken.
  auto* self = const_cast<frmContractReport*>(this);
  for (int c = 0; c < DataCols(); ++c)
    if (!IsPayerColumn(c) && self->HeaderText(c) == header) return c;
  return -1;
}

bool frmContractReport::SortedByCode() {
  // The column of the last load counts, not a new choice in cmbFind that has not been loaded yet.
  // -1, set when FillFindCaptions refilled the box, falls back to the current choice.
  const int index = lastSortCol_ >= 0 ? lastSortCol_ : cmbFind.ListIndex();
  if (index < 0 || index >= cmbFind.ListCount()) return false;
  const std::string& c = cmbFind.List(index);
  return c == "在建工程编号" || c == "合同管理编号";
}

// The applied allocations of the detail projects are added to their parents' (in the grid only), when the
// rows come in code order.
void frmContractReport::RollUpApplied() {
  const int rows = mGrid->Rows();
  // Nothing is rolled up without a 申请拨款 column, without data rows, or when the rows are not in
  // code order.
  if (applyCol_ < 0 || rows <= kFirstDataRow || !SortedByCode()) return;
  const int cols = mGrid->Cols(), codeCol = cols - 5, detailCol = cols - 4;
  std::map<std::string, int> parents;  // non-detail rows by code
  const bool ascending = sortDirection_ != 2;
  // Rows are walked in ascending code order whatever the grid's direction (sortDirection_ 2 walks
  // up from the bottom). This puts every parent in parents before its details.
  for (int i = 0; i < rows - kFirstDataRow; ++i) {
    const int r = ascending ? kFirstDataRow + i : rows - 1 - i;
    const std::string code = base::TrimSpace(mGrid->CellValue(r, codeCol).AsText());
    // Rows whose detail flag is not 1 only register as parents. They keep their own value and
    // receive the sums.
    if (mGrid->CellValue(r, detailCol).AsInt() != 1) {
      parents[code] = r;
      continue;
    }
    double value = 0;
    if (!CellNumber(mGrid->CellValue(r, applyCol_), value)) continue;
    // Each ancestor code is tried up to the top. For example, detail 01-02-03 holding 5 adds 5 to
    // row 01-02 (10 becomes 15) and to row 01 (empty becomes 5). Ancestors that are not listed, or
    // are themselves detail rows, are skipped.
    for (std::string up = common::ParentCode(m_, code, "-"); !up.empty();
         up = common::ParentCode(m_, up, "-")) {
      auto it = parents.find(up);
      if (it == parents.end()) continue;
      double sum = 0;
      const bool has = CellNumber(mGrid->CellValue(it->second, applyCol_), sum);
      mGrid->SetCellText(it->second, applyCol_, SqlNumber(has ? sum + value : value));
    }
  }
}

// ---------------------------------------------------------------- a saved table

void frmContractReport::LoadSavedTable(bool) {
  ClearReport();
  savedFields_.clear();
  {
    // Only a table of the current organization is read, with its columns in saved order.
    sql::Resultset rs = common::Conn(m_).OpenResultset(
        "Select RatifyField.* From RatifyField,Ratify Where Ratify.lngRatifyID = RatifyField.lngRatifyID And "
        "Ratify.lngOrganizationID = " +
        Id(common::OrganizationID(m_)) + " And Ratify.lngRatifyID=" + Id(tableID_) + " Order By intOrder");
    for (; !rs.Eof(); rs.MoveNext())
      savedFields_.push_back({static_cast<int>(rs.Get("intOrder").AsInt()), base::TrimSpace(rs.Get("strDesc").AsText())});
  }
  const int fields = static_cast<int>(savedFields_.size());
  // The stored payer group is fitted to the saved columns. For example, 10 columns with payLoc_ 9
  // and payCount_ 5 keep a payCount_ of 2. A position past the end or a count of 0 removes the
  // group.
  if (payLoc_ > fields) payLoc_ = payCount_ = 0;
  payCount_ = std::clamp(payCount_, 0, fields - std::max(payLoc_ - 1, 0));
  if (payLoc_ > 0 && payCount_ == 0) payLoc_ = 0;
  // The list's columns: the saved ones, the payer group as one column "实际支付", then 增减变动, 审批金额.
  struct Column {
    std::string caption, type;
  };
  std::vector<Column> columns;
  payNames_.clear();
  // n is 0-based and payLoc_ 1-based, so the group starts at n = payLoc_-1. Each payer name goes
  // to payNames_, and only the group's first column adds a list field.
  for (int n = 0; n < fields; ++n) {
    const std::string& desc = savedFields_[size_t(n)].desc;
    const bool inGroup = payLoc_ > 0 && n >= payLoc_ - 1 && n < payLoc_ - 1 + payCount_;
    if (inGroup) {
      payNames_.push_back(desc);
      if (n == payLoc_ - 1) columns.push_back({"实际支付", "DOUBLE"});
      continue;
    }
    // Project columns and 计量单位 are text; every other column is a number, empty descriptions
    // included.
    const bool text = IsProjectColumn(desc) || desc == "计量单位";
    columns.push_back({desc, text ? "STRING" : "DOUBLE"});
  }
  columns.push_back({"增减变动", "DOUBLE"});
  columns.push_back({"审批金额", "DOUBLE"});
  // The list now has one field per saved column outside the group, one for the group and the two
  // added columns. FormatGrid, ColumnType and SaveColumnWidths map grid columns onto these fields.
  listSet_->SetFieldCount(static_cast<int>(columns.size()));
  for (int k = 1; k <= static_cast<int>(columns.size()); ++k) {
    listSet_->SetFieldCaption(k, columns[size_t(k - 1)].caption);
    listSet_->SetFieldWidth(k, 1500);
    listSet_->SetFieldType(k, columns[size_t(k - 1)].type);
  }
  // cmbFind instead lists every saved column, each payer separately, so its indexes match the
  // grid's columns.
  std::vector<std::string> captions;
  for (const SavedField& f : savedFields_) captions.push_back(f.desc);
  captions.push_back("增减变动");
  captions.push_back("审批金额");
  FillFindCaptions(captions, true);
  BindReport(SavedTableSql(savedFields_, tableID_, OrderPart()));
  applyCol_ = FindColumn("申请拨款");
  lastSortCol_ = cmbFind.ListIndex();
}

// ---------------------------------------------------------------- saving

// Saves the live table under a name the user gives, unique in the organization: the table, its columns
// (at most 18) and its rows in one transaction; then shows it.
bool frmContractReport::SaveTable() {
  // Only a loaded live approval table with rows can be saved; otherwise false is returned and
  // nothing is written.
  if (kind_ != kApprovalTable || tableID_ != 0 || !rs_ || Records() == 0) return false;
  sql::Connection& conn = common::Conn(m_);
  const std::string org = Id(common::OrganizationID(m_));
  std::string name;
  for (;;) {
    frmReportSameName box(m_);
    std::string caption;
    name.clear();
    // Cancelling the input box ends the save. A name the organization already uses asks again
    // until the user declines.
    if (!box.ShowInputBox("请输入预算批复表名称", name, caption, true, 40)) return false;
    sql::Resultset same = conn.OpenResultset("Select * from Ratify Where strRatifyName='" + common::SqlText(name) +
                                             "' and Ratify.lngOrganizationID = " + org);
    if (same.Eof()) break;
    if (common::ShowMsg(m_, hWnd(), "该预算批复表名称已经存在,是否重新输入？", ui::vbYesNo | ui::vbInformation,
                        Caption()) != ui::vbYes)
      return false;
  }

  // The visible columns, at most 18, with their headers as shown (a payer's name in the group).
  const int visible = DataCols();
  const int count = std::min(visible, kMaxSavedColumns);
  if (visible > kMaxSavedColumns)
    common::ShowMsg(m_, hWnd(), "保存的栏目数不能超过18个", ui::vbInformation, common::AppTitle(m_));
  std::vector<std::string> headers;
  for (int c = 0; c < count; ++c) headers.push_back(HeaderText(c));
  int payLoc = payLoc_, payCount = payCount_;
  // The payer group is kept only if it starts within the saved columns, and it is cut so it ends
  // by column 18. For example, payLoc 15 with payCount 6 gives 21, so payCount becomes 4 (columns
  // 15 to 18).
  if (payLoc > count) payLoc = payCount = 0;
  if (payLoc > 0 && payLoc + payCount >= 20) payCount = 19 - payLoc;

  const int cols = mGrid->Cols();
  std::int32_t newID = 0;
  const bool ok = common::RunInTransaction(conn, [&] {
    newID = common::NewTableID(m_, "Ratify");
    // The ID checks throw so the save fails as a whole, like a failing statement.
    if (newID < 1) throw std::runtime_error("no new approval table ID");
    {
      // The Where clause only opens an updatable keyset on Ratify for AddNew.
      sql::Resultset rs =
          conn.OpenResultset("Select * from Ratify Where lngRatifyID=0 And Ratify.lngOrganizationID = " + org,
                             sql::rdOpenKeyset, sql::rdConcurLock);
      rs.AddNew();
      rs["lngRatifyID"] = sql::Value(static_cast<std::int64_t>(newID));
      rs["strRatifyName"] = sql::Value(name);
      rs["lngOperatorID"] = sql::Value(static_cast<std::int64_t>(common::OperatorID(m_)));
      rs["strDate"] = sql::Value(base::NormalDate(m_.clsBase->Period().LoginDate()));
      // bytCount, intPayLoc, intPayCount and the dates are what FillTableBox lists and
      // lstReport_ItemChosen reads back.
      rs["bytCount"] = sql::Value(static_cast<std::int64_t>(count));
      rs["intPayLoc"] = sql::Value(static_cast<std::int64_t>(payLoc));
      rs["intPayCount"] = sql::Value(static_cast<std::int64_t>(payCount));
      rs["strEndDate"] = sql::Value(EndDate());
      rs["strUseDate"] = sql::Value(UseDate());
      rs["lngOrganizationID"] = sql::Value(static_cast<std::int64_t>(common::OrganizationID(m_)));
      rs.Update();
    }
    {
      sql::Resultset rs = conn.OpenResultset("Select * from RatifyField Where lngRatifyID=" + Id(newID),
                                             sql::rdOpenKeyset, sql::rdConcurLock);
      for (int j = 0; j < count; ++j) {
        const std::int32_t fieldID = common::NewTableID(m_, "RatifyField");
        if (fieldID < 1) throw std::runtime_error("no new column ID");
        rs.AddNew();
        rs["lngRatifyID"] = sql::Value(static_cast<std::int64_t>(newID));
        rs["lngFieldID"] = sql::Value(static_cast<std::int64_t>(fieldID));
        rs["intOrder"] = sql::Value(static_cast<std::int64_t>(j + 1));
        // An empty header is stored as one blank.
        rs["strDesc"] = sql::Value(headers[size_t(j)].empty() ? std::string(" ") : headers[size_t(j)]);
        rs.Update();
      }
    }
    // Saved column j is stored in dblData(j+1). Project columns carry no number and get no dblData
    // column, and the same test skips them when the values are built below.
    std::string columns;
    for (int j = 0; j < count; ++j)
      if (headers[size_t(j)].empty() || !IsProjectColumn(headers[size_t(j)])) columns += ",dblData" + Id(j + 1);
    for (int r = kFirstDataRow; r < mGrid->Rows(); ++r) {
      const std::int32_t detailID = common::NewTableID(m_, "RatifyDetail");
      if (detailID < 1) throw std::runtime_error("no new row ID");
      std::string values;
      for (int j = 0; j < count; ++j) {
        const std::string& h = headers[size_t(j)];
        if (!h.empty() && IsProjectColumn(h)) continue;
        double v = 0;
        // Unit columns, and cells without a number, are stored as 0.
        if (h.find("计量单位") != std::string::npos || !CellNumber(mGrid->CellValue(r, j), v)) v = 0;
        values += "," + SqlNumber(v);
      }
      // The project ID comes from the hidden column Cols()-3.
      const sql::Value project = mGrid->CellValue(r, cols - 3);
      conn.Execute("Insert Into RatifyDetail (lngRatifyID,lngRatifyDetailID,lngProjectID" + columns +
                   ") Values (" + Id(newID) + "," + Id(detailID) + "," + Id(project.AsInt()) + values + ")");
    }
  });
  if (!ok) {
    common::ShowMsg(m_, hWnd(), kWriteError, ui::vbInformation, Caption());
    return false;
  }
  // tableID_ is set before FillTableBox so the new table is the one chosen in the box.
  tableID_ = newID;
  FillTableBox();
  return true;
}

// ---------------------------------------------------------------- deleting

void frmContractReport::DeleteTable() {
  if (!SavedTableShown()) return;
  const std::string name = lstReport.Text();
  if (common::ShowMsg(m_, hWnd(), "你确定要删除\"" + name + "\"吗?", ui::vbOKCancel | ui::vbQuestion,
                      common::AppTitle(m_)) != ui::vbOK)
    return;
  const std::string id = Id(tableID_);
  sql::Connection& conn = common::Conn(m_);
  const bool ok = common::RunInTransaction(conn, [&] {
    // Column and row records go before the Ratify row they belong to.
    conn.Execute("Delete RatifyField Where lngRatifyID=" + id);
    conn.Execute("Delete RatifyDetail Where lngRatifyID=" + id);
    conn.Execute("Delete Ratify Where lngRatifyID=" + id);
  });
  if (!ok) common::ShowMsg(m_, hWnd(), kWriteError, ui::vbInformation, Caption());
  // The box is refilled even after a failure. tableID_ still names the table, so a table that is
  // kept is chosen again, and a deleted one gives way to the last saved table or the live one.
  FillTableBox();
}

// ---------------------------------------------------------------- adjusting

// Only the adjustment (增减变动) of a detail row of a saved table with 申请拨款 is edited, in code order.
void frmContractReport::mGrid_BeforeEdit(int row, int col, bool& cancel) {
  // Every edit is refused unless all checks pass; editRow_ -1 also makes mGrid_BeforeChange
  // refuse.
  cancel = true;
  editRow_ = -1;
  if (!SavedTableShown() || !mGrid || row < kFirstDataRow || applyCol_ < 0) return;
  const int cols = mGrid->Cols();
  // DataCols()-2 is 增减变动 of a saved table (审批金额 is last). Only rows with detail flag 1 can be
  // edited.
  if (col != DataCols() - 2 || mGrid->CellValue(row, cols - 4).AsInt() != 1) return;
  // Adjust finds the ancestors among the neighbouring rows, which works only in code order.
  if (!SortedByCode()) {
    Msg("请按工程编号排序", ui::vbInformation, Caption());
    return;
  }
  cancel = false;
  editRow_ = row;
}

void frmContractReport::mGrid_BeforeChange(const std::string& value, bool& cancel) {
  cancel = true;
  if (editRow_ < kFirstDataRow) return;
  bool ok = false;
  // An exception in Adjust leaves ok false, so the edit is refused like a failed write.
  Guarded([&] { ok = Adjust(editRow_, value); });
  cancel = !ok;
}

// The adjustment v of a row: its approved amount, and the change against its previous adjustment on
// every ancestor row, written in one transaction; the grid follows only when it was written.
bool frmContractReport::Adjust(int row, const std::string& value) {
  // A blank value means no adjustment and writes 0. More than 16 integer digits, or text that is
  // not a number, refuses the edit.
  const std::string text = base::TrimSpace(value);
  const bool blank = text.empty();
  double v = 0;
  if (!blank) {
    base::Decimal d;
    if (!base::Decimal::Parse(text, d) || d.IntegerDigits().size() > 16) return false;
    v = d.ToDouble();
  }
  const int cols = mGrid->Cols(), adjustCol = DataCols() - 2, approvedCol = DataCols() - 1;
  const int codeCol = cols - 5;
  double previous = 0, applied = 0;
  CellNumber(mGrid->CellValue(row, adjustCol), previous);
  const bool hasApplied = CellNumber(mGrid->CellValue(row, applyCol_), applied);
  // For example, previous 3, new 5 and 申请拨款 100 give approved 105 and change 2.
  const double approved = blank ? (hasApplied ? applied : 0) : (hasApplied ? v + applied : v);
  const double change = base::RoundAmount(v - previous, 10);

  // The ancestors: towards the top in ascending order, while the first code segment stays the same.
  const std::string code = base::TrimSpace(mGrid->CellValue(row, codeCol).AsText());
  std::vector<int> ancestors;
  // Ancestors sort before their details. The walk therefore goes up in an ascending grid and down
  // in a descending one (sortDirection_ 2).
  const int step = sortDirection_ == 2 ? 1 : -1;
  for (int r = row + step; r >= kFirstDataRow && r < mGrid->Rows(); r += step) {
    const std::string other = base::TrimSpace(mGrid->CellValue(r, codeCol).AsText());
    // The walk stops at the first row with another top segment. Before that, only codes that are a
    // prefix of this code followed by '-' count: for 01-02-03 that is rows 01-02 and 01, not
    // 01-01.
    if (FirstSegment(other) != FirstSegment(code)) break;
    if (code.rfind(other + "-", 0) == 0) ancestors.push_back(r);
  }
  auto detailID = [&](int r) { return Id(mGrid->CellValue(r, cols - 2).AsInt()); };
  const std::string table = Id(tableID_);
  sql::Connection& conn = common::Conn(m_);
  // The row's dblData20 gets the new value and each ancestor's gets the change added. This keeps
  // the stored sums in step with the grid updated below.
  const bool ok = common::RunInTransaction(conn, [&] {
    conn.Execute("Update RatifyDetail Set dblData20=" + SqlNumber(blank ? 0 : v) + " Where lngRatifyID=" + table +
                 " And lngRatifyDetailID=" + detailID(row));
    for (int r : ancestors)
      conn.Execute("Update RatifyDetail Set dblData20=dblData20+" + SqlNumber(change) + " Where lngRatifyID=" +
                   table + " And lngRatifyDetailID=" + detailID(r));
  });
  if (!ok) {
    Msg(kWriteError, ui::vbInformation, Caption());
    return false;
  }
  mGrid->SetCellText(row, approvedCol, SqlNumber(approved));
  for (int r : ancestors) {
    double adjust = 0, total = 0, parentApplied = 0;
    const bool hasAdjust = CellNumber(mGrid->CellValue(r, adjustCol), adjust);
    mGrid->SetCellText(r, adjustCol, SqlNumber(base::RoundAmount(hasAdjust ? adjust + change : change, 10)));
    // An ancestor's 审批金额 grows by the change when it holds a nonzero number. Otherwise it becomes
    // its 申请拨款 plus the change, or v when neither cell is a number.
    if (CellNumber(mGrid->CellValue(r, approvedCol), total) && total != 0)
      total += change;
    else if (CellNumber(mGrid->CellValue(r, applyCol_), parentApplied))
      total = parentApplied + change;
    else
      total = v;
    mGrid->SetCellText(r, approvedCol, SqlNumber(total));
  }
  return true;
}

}  // namespace items
