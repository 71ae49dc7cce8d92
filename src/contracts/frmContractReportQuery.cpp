// The report of frmContractReport: the filter boxes, the statement of kinds 2 to 5, the sort and find
// columns, and the grid's layout (kind 1's statements are in frmContractReportApproval.cpp).
#include <algorithm>
#include <string>
#include <vector>

#include "base/Date.h"
#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "contracts/frmContractReport.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/FilterService.h"
#include "host/ListFactory.h"
#include "host/ListSet.h"
#include "host/Period.h"
#include "host/ReportGrid.h"
#include "items/ListWindowKit.h"
#include "sql/Connection.h"
#include "sql/Resultset.h"
#include "ui/Screen.h"

namespace items {
namespace {

// Builds the report's SQL from the list settings, the filter boxes and the sort choice, runs it,
// and lays out the grid. LoadReport is the entry point: kind 1 goes to the live or saved table
// loader. Other kinds join Condition, OrgCondition, BoxConditions and OrderPart, after cmbFind is
// refilled when asked. BindReport runs the statement into rs_ and FormatGrid styles it, with two
// header rows above the data. A payer group makes one list field span payCount_ grid columns, so
// IsPayerColumn, ColumnType, FormatGrid and SaveColumnWidths shift the later columns back by
// payCount_-1.
constexpr int kFirstDataRow = 2;
constexpr const char* kAll = "所有";
constexpr int kPayerColumnPixels = 90;
constexpr int kDefaultWidth = 1500;  // twips, for a field without a stored width

// The piece of text between the n-th and the next backquote (from 0).
std::string BackquotePart(const std::string& text, int n) {
  // For example, "a`b`c" gives "a" for 0, "b" for 1 and "c" for 2. With fewer than n backquotes
  // the result is empty, and the last piece runs to the end.
  size_t start = 0;
  for (int i = 0; i < n; ++i) {
    start = text.find('`', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  return text.substr(start, text.find('`', start) - start);
}

bool IsNumericType(const std::string& type) {
  return type == "INTEGER" || type == "LONG" || type == "DOUBLE";
}

// A box's project code: the first blank-separated piece of its text.
std::string FirstPiece(const std::string& text) {
  const std::string t = base::TrimSpace(text);
  // For example, "01-02 Main building" gives "01-02".
  return t.substr(0, t.find(' '));
}

// A box is chosen when its text is neither empty nor "所有".
bool Chosen(const ui::ListText& box) {
  const std::string t = base::TrimSpace(box.Text());
  return !t.empty() && t != kAll;
}

// "#,##0.00;-#,##0.00;": thousands separators, the decimals, nothing for zero.
std::string NumberFormat(int decimals) {
  std::string f = "#,##0";
  if (decimals > 0) f += "." + std::string(static_cast<size_t>(decimals), '0');
  // For example, 0 decimals gives "#,##0;-#,##0;". The empty third section shows zero as nothing.
  return f + ";-" + f + ";";
}

// Fills a box from a statement's rows (ID first) with the entry "所有" (ID 0) on top and chooses the row
// of `id`, or "所有".
void FillBox(ui::ListText& box, sql::Connection& conn, const std::string& sql, const char* shown,
             std::int32_t id) {
  box.ClearRefer();
  box.SetShowCols(shown);
  box.AddRefer(std::vector<std::string>{"0", kAll}, 0);
  sql::Resultset rs = conn.OpenResultset(sql);
  for (; !rs.Eof(); rs.MoveNext()) {
    std::vector<std::string> cols;
    for (int c = 0; c < rs.ColumnCount(); ++c) cols.push_back(base::TrimSpace(rs.Get(c).AsText()));
    box.AddRefer(std::move(cols), rs.Get(0).AsInt());
  }
  // Without a stored ID, or when that row is gone, 所有 is chosen.
  if (id == 0 || !box.ReferRowID(id)) box.ReferRow(0);
}

}  // namespace

// ---------------------------------------------------------------- settings and boxes

void frmContractReport::CreateSettings(std::int32_t listNumber) {
  // Each call makes a new list set, replacing listSet_ with the settings of listNumber.
  listSet_ = m_.clsBaseClass->Lists().NewListSet();
  listSet_->SetListMode(0);
  listSet_->SetListID(listNumber);
}

// Active projects of the organization, narrowed by the list's stored condition on projects.
void frmContractReport::FillProjectBox() {
  std::string extra;
  // Part 4 of the user list's stored filter narrows the projects. Without a user list, every
  // active project is listed.
  if (listSet_ && listSet_->UserListID() > 0)
    extra = base::TrimSpace(BackquotePart(m_.clsFilter->FilterCondition(listSet_->UserListID(), 16), 4));
  FillBox(lstJob, common::Conn(m_),
          "Select Project.lngProjectID,Project.strProjectCode,Project.strProjectName From Project Where  "
          "blnIsInActive=0 And lngOrganizationID = " +
              std::to_string(common::OrganizationID(m_)) + (extra.empty() ? "" : " And " + extra) +
              " Order By strProjectCode",
          "2,3", jobID_);
}

void frmContractReport::FillPayerBox() {
  FillBox(lstPay, common::Conn(m_),
          "Select PayCustomer.lngPayCustomerID,PayCustomer.strPayCustomerName From PayCustomer", "2", payID_);
}

void frmContractReport::FillContractBox() {
  FillBox(lstContract, common::Conn(m_),
          "Select ProjectOrder.lngOrderID,ProjectOrder.strOrderCode From ProjectOrder,Project Where "
          "Project.lngProjectID = ProjectOrder.lngProjectID And Project.lngOrganizationID = " +
              std::to_string(common::OrganizationID(m_)) + " Order By strOrderCode",
          "2", orderID_);
}

// ---------------------------------------------------------------- the statement

std::string frmContractReport::Condition() {
  std::string c = listSet_->ListCondition();
  // A stored filter is added on every load of kind 1 and on later loads of other kinds. The first
  // load of those kinds uses only the list's own condition.
  if (kind_ == kApprovalTable || !firstLoad_) {
    std::string stored;
    if (listSet_->UserListID() > 0) {
      stored = m_.clsFilter->FilterCondition(listSet_->UserListID(), kind_ == kApprovalTable ? 0 : 16);
      // The condition is the first part of the backquote-separated form.
      stored = base::TrimSpace(BackquotePart(stored, 0));
    }
    if (!stored.empty()) c = c.empty() ? stored : c + " And " + stored;
  }
  // "1=1" keeps the Where clause valid when there is no condition.
  return c.empty() ? "1=1" : c;
}

std::string frmContractReport::OrgCondition() {
  const std::string filter = common::OrganizationFilter(m_);
  // The organization filter follows the column name directly, so it must begin with its own
  // operator.
  return (filter.rfind("In", 0) == 0 ? "  And Project.lngOrganizationID " : " And Project.lngOrganizationID ") +
         filter;
}

std::string frmContractReport::BoxConditions() {
  std::string c = "1=1";
  if (kind_ != kApprovalTable && Chosen(lstJob)) {
    const std::string code = common::SqlText(FirstPiece(lstJob.Text()));
    // The chosen code matches itself and every code below it: 01 takes 01, 01-02 and 01-02-03, but
    // not 010.
    c += " And (Project.strProjectCode='" + code + "' Or Project.strProjectCode Like '" + code + "-%')";
  }
  if (kind_ == kPaymentDetail && Chosen(lstPay))
    c += " And PayCustomer.lngPayCustomerID=" + std::to_string(lstPay.ItemID());
  if (kind_ == kPlanDetail && Chosen(lstContract))
    c += " And ProjectOrder.lngOrderID=" + std::to_string(lstContract.ItemID());
  // The end box's text is used as typed, unlike EndDate. Each kind compares it with its own date
  // column.
  const std::string date = common::SqlText(detEnd.Text());
  if (kind_ == kContractSummary) c += " And RprojectSum.strStopDate<='" + date + "'";
  if (kind_ == kFundsDetail) c += " And ProjectFundIn.strDate<='" + date + "'";
  if (kind_ == kPaymentDetail) c += " And VoucherDetail.strPayDate<='" + date + "'";
  return c;
}

bool frmContractReport::IsPayerColumn(int gridCol) const {
  // Payer columns are 0-based grid columns from payLoc_-1, and only in kind 1. For example,
  // payLoc_ 3 with payCount_ 4 gives columns 2 to 5.
  return kind_ == kApprovalTable && payLoc_ > 0 && gridCol >= payLoc_ - 1 && gridCol < payLoc_ - 1 + payCount_;
}

std::string frmContractReport::ColumnType(int findIndex) {
  if (!listSet_ || findIndex < 0) return {};
  if (IsPayerColumn(findIndex)) return "DOUBLE";
  int field = findIndex + 1;
  // Columns after the payer group map to one field earlier per extra payer. With payLoc_ 3 and
  // payCount_ 4, index 6 is field 4.
  if (kind_ == kApprovalTable && payLoc_ > 0 && findIndex >= payLoc_ - 1 + payCount_) field -= payCount_ - 1;
  if (field < 1 || field > listSet_->FieldCount()) return {};
  return listSet_->FieldType(field);
}

// The order by the column chosen in cmbFind: numbers as numbers (null as 0), then the direction.
std::string frmContractReport::OrderPart() {
  const int index = cmbFind.ListIndex();
  if (index < 0) return {};
  const std::string c = cmbFind.List(index);
  if (c.empty()) return {};
  const std::string name = QuotedName(c);
  // Decode turns null into 0, so To_Number sorts empty cells with the zeros.
  const std::string asNumber = " Order by To_Number(Decode(" + name + ",Null,0," + name + "))";
  if (IsPayerColumn(index)) return asNumber + sortSuffix_;
  // Codes, names and units sort as text even when stored as numbers.
  const bool numeric = IsNumericType(ColumnType(index)) && c.find("编码") == std::string::npos &&
                       c.find("名称") == std::string::npos && c.find("计量单位") == std::string::npos;
  return (numeric ? asNumber : " Order by " + name) + sortSuffix_;
}

std::vector<std::string> frmContractReport::ListCaptions() {
  std::vector<std::string> captions;
  for (int k = 1; k <= listSet_->FieldCount(); ++k) {
    // The payer field is replaced by the payer names, so the captions line up with the grid
    // columns.
    if (kind_ == kApprovalTable && k == payLoc_) {
      captions.insert(captions.end(), payNames_.begin(), payNames_.end());
    } else {
      captions.push_back(listSet_->FieldCaption(k));
    }
  }
  return captions;
}

void frmContractReport::FillFindCaptions(const std::vector<std::string>& captions, bool keepIndex) {
  bool same = cmbFind.ListCount() == static_cast<int>(captions.size());
  for (int i = 0; same && i < cmbFind.ListCount(); ++i) same = cmbFind.List(i) == captions[size_t(i)];
  // An unchanged caption list that has a choice is left as it is, so the sort choice survives
  // reloads.
  if (same && cmbFind.ListIndex() >= 0) return;
  const int old = cmbFind.ListIndex();
  // Refilling forgets lastSortCol_, so SortedByCode reads the new choice until the next load
  // records it.
  lastSortCol_ = -1;
  cmbFind.Clear();
  for (const std::string& c : captions) cmbFind.AddItem(c);
  if (captions.empty()) return;
  cmbFind.SetListIndex(keepIndex && old >= 0 && old < cmbFind.ListCount() ? old : 0);
}

// Kinds 2 to 5: the list's fields and the hidden IDs, from its FROM text, under its condition, the
// organization's, the boxes' and the end date.
void frmContractReport::LoadReport(bool refillFind) {
  if (!ready_ || !mGrid || !listSet_) return;
  // loading holds ready_ false for the load, so the calls it makes cannot start another load.
  FlagDuring loading(ready_, false);
  if (kind_ == kApprovalTable) {
    if (tableID_ != 0)
      LoadSavedTable(refillFind);
    else
      LoadLiveTable(refillFind);
    firstLoad_ = false;
    return;
  }
  ClearReport();
  // Hidden ID columns are appended after the list's fields and chosen by kind_. The entry using
  // Max suits the grouped statement.
  static const char* const kIDs[] = {
      "",
      "",
      ",Max(Project.lngProjectID) As ID1,Max(ProjectOrder.lngOrderID) As ID2,0 As ID3",
      ",Project.lngProjectID As ID1,ProjectOrder.lngOrderID As ID2,0 As ID3",
      ",Project.lngProjectID As ID1,ProjectOrder.lngOrderID As ID2,PayCustomer.lngPayCustomerID As ID3",
      ",Project.lngProjectID As ID1,ProjectOrder.lngOrderID As ID2,0 As ID3",
  };
  std::string sql = "Select " + listSet_->FieldList() + kIDs[kind_] + " " + listSet_->ExtraTables() + " Where " +
                    Condition() + OrgCondition();
  std::string group;
  // Group by is used only for the contract summary.
  if (kind_ == kContractSummary && !base::TrimSpace(listSet_->GroupByText()).empty())
    group = " Group by " + listSet_->GroupByText();
  // cmbFind is refilled before OrderPart reads its choice.
  if (refillFind) FillFindCaptions(ListCaptions(), false);
  sql += " And " + BoxConditions() + group + OrderPart();
  BindReport(sql);
  lastSortCol_ = cmbFind.ListIndex();
  firstLoad_ = false;
}

// ---------------------------------------------------------------- the grid

void frmContractReport::ClearReport() {
  // Errors while letting go of the old result set are ignored.
  Guarded([&] {
    // The grid is unbound before rs_ is released, because the grid is bound to that result set.
    if (mGrid) mGrid->Unbind();
  });
  rs_.reset();
}

// Runs the statement and shows its rows; a statement that fails leaves the grid empty.
void frmContractReport::BindReport(const std::string& sql) {
  // lastSql_ keeps the statement even when it fails.
  lastSql_ = sql;
  try {
    rs_ = std::make_unique<sql::Resultset>(common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic));
    // Two header rows come before the records.
    mGrid->Bind(*rs_, rs_->RowCount() + kFirstDataRow, rs_->ColumnCount());
    FormatGrid();
  } catch (const std::exception&) {
    ClearReport();
  }
  if (Records() == 0) {
    // findSync_ is held true while the find text is cleared.
    FlagDuring sync(findSync_, true);
    txtContent.SetText("");
  }
}

int frmContractReport::DataCols() const {
  // The hidden ID columns at the right are not counted, and the result is never negative.
  return mGrid ? std::max(mGrid->Cols() - HiddenColumns(), 0) : 0;
}

std::string frmContractReport::HeaderText(int col) {
  // A payer column in a group of several has its name in header row 1, under 支付情况.
  return WithoutArrow(mGrid->CellText(IsPayerColumn(col) && payCount_ > 1 ? 1 : 0, col));
}

// Header rows, widths, number formats, hidden IDs, the sort mark and the current row.
void frmContractReport::FormatGrid() {
  host::ReportGrid& g = *mGrid;
  g.SetFont(FontName(), static_cast<float>(FontSize()));
  const int cols = g.Cols(), shown = DataCols();
  // At least 1 twip per pixel keeps the width divisions below from dividing by zero.
  const int tpp = std::max(ui::Screen::TwipsPerPixelX(), 1);
  const int amountDecimals = common::AmountDecimals(m_);
  for (int c = 0; c < cols; ++c) {
    const std::string name = rs_->ColumnName(c);
    if (IsPayerColumn(c)) {
      g.SetCellText(1, c, name);
      g.SetColumnWidth(c, kPayerColumnPixels);
      g.SetColumnFormat(c, NumberFormat(amountDecimals));
      continue;
    }
    g.MergeHeaderCells(0, c, 1, c);
    g.SetCellText(0, c, name);
    if (c >= shown) {
      g.SetColumnHidden(c, true);
      continue;
    }
    int field = c + 1;
    if (kind_ == kApprovalTable && payLoc_ > 0 && c >= payLoc_ - 1 + payCount_) field -= payCount_ - 1;
    if (field < 1 || field > listSet_->FieldCount()) continue;
    const int width = listSet_->FieldWidth(field);
    // Stored widths are twips: 1500 twips at 15 twips per pixel gives 100 + 10 = 110 pixels.
    g.SetColumnWidth(c, (width > 0 ? width : kDefaultWidth) / tpp + 10);
    const std::string type = listSet_->FieldType(field);
    if (IsNumericType(type) || type == "SINGLE") {
      int decimals = listSet_->FieldDecimals(field);
      // Data kind 5 and every kind-1 column use the amount decimals, data kind 2 the number
      // decimals, and integer types none. A later rule overrides an earlier one.
      if (listSet_->FieldDataKind(field) == 5 || kind_ == kApprovalTable) decimals = amountDecimals;
      if (listSet_->FieldDataKind(field) == 2) decimals = m_.clsBase->NumberDecimals();
      if (type == "INTEGER" || type == "LONG") decimals = 0;
      g.SetColumnFormat(c, NumberFormat(decimals));
    }
  }
  // The payer group: "支付情况" over the payers' names.
  if (kind_ == kApprovalTable && payLoc_ > 0 && payCount_ > 0) {
    // The header spans payer columns payLoc_-1 to payLoc_-2+payCount_, cut at the last grid
    // column.
    const int first = payLoc_ - 1, last = std::min(payLoc_ - 2 + payCount_, cols - 1);
    if (payCount_ > 1) {
      g.MergeHeaderCells(0, first, 0, last);
      g.SetCellText(0, first, "支付情况");
    } else {
      g.MergeHeaderCells(0, first, 1, first);
    }
  }
  MarkSortColumn();
  if (g.Rows() > kFirstDataRow) g.SetRow(kFirstDataRow);
  g.Refresh();
}

void frmContractReport::MarkSortColumn() {
  const int col = cmbFind.ListIndex();
  if (col < 0 || col >= DataCols()) return;
  const int row = IsPayerColumn(col) && payCount_ > 1 ? 1 : 0;
  // The old arrow is stripped first so the mark never doubles. sortDirection_ 2 shows ↓ and any
  // other value ↑.
  mGrid->SetCellText(row, col, WithoutArrow(mGrid->CellText(row, col)) + (sortDirection_ == 2 ? "↓" : "↑"));
}

std::string frmContractReport::EndDate() {
  // A box that holds no date falls back to the login date.
  return detEnd.IsDate() ? detEnd.Text() : base::NormalDate(m_.clsBase->Period().LoginDate());
}

std::string frmContractReport::UseDate() {
  return detUse.IsDate() ? detUse.Text() : base::NormalDate(m_.clsBase->Period().LoginDate());
}

// The widths the user gave the columns go to the list settings (the payer group has none of its own).
void frmContractReport::SaveColumnWidths() {
  // Saved tables are skipped, since LoadSavedTable builds their list fields.
  if (!mGrid || !listSet_ || !rs_ || SavedTableShown()) return;
  const int tpp = std::max(ui::Screen::TwipsPerPixelX(), 1);
  for (int c = 0; c < DataCols(); ++c) {
    if (IsPayerColumn(c)) continue;
    int field = c + 1;
    if (kind_ == kApprovalTable && payLoc_ > 0 && c >= payLoc_ - 1 + payCount_) field -= payCount_ - 1;
    if (field < 1 || field > listSet_->FieldCount()) continue;
    // This is the inverse of FormatGrid: 110 pixels at 15 twips per pixel gives (110 - 10) × 15 =
    // 1500 twips.
    listSet_->SetFieldWidth(field, std::max(mGrid->ColumnWidth(c) - 10, 0) * tpp);
  }
}

}  // namespace items
