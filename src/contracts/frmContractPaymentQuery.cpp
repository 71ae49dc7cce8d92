// The contract payment report's queries: the stored filter, the find columns, the three filter boxes, the
// report statement and its loading, the totals, and the find over the sorted rows.
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "base/Text.h"
#include "base/Utf8.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "common/VbText.h"
#include "contracts/frmContractPayment.h"
#include "host/BaseService.h"
#include "host/FilterService.h"
#include "host/ListSet.h"
#include "host/Organization.h"
#include "host/Period.h"
#include "host/ReportGrid.h"
#include "sql/Connection.h"
#include "sql/DecimalMath.h"
#include "ui/Screen.h"
#include "ui/Services.h"

namespace items {
namespace {

constexpr const char* kAll = "所有";
constexpr const char* kQueryFailed = "报表查询失败：";
constexpr std::int32_t kSummaryList = 1316;
constexpr std::int32_t kDetailList = 1317;
constexpr int kDefaultColumnPixels = 64;

// The totals: the view field whose column each box sums.
constexpr std::int32_t kContractAmount = 37438;  // 合同金额
constexpr std::int32_t kUnpaidAmount = 37448;    // 未付款金额
constexpr std::int32_t kUninvoiced = 37451;      // 未开票金额
constexpr std::int32_t kPaidAmount = 37462;      // 支付金额
constexpr std::int32_t kInvoiceAmount = 37467;   // 发票已到金额

// The backquote-separated parts of a filter text ("" past the last).
std::string Part(const std::string& text, std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    start = text.find('`', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  std::size_t end = text.find('`', start);
  return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A number as the find reads it: 0 for a text that is none.
double NumberOf(const std::string& text) {
  double value = 0;
  return common::ParseNumber(text, value) ? value : 0;
}

// The code of a text's first character (0 for an empty text): its code point, the order in which the
// database sorts texts.
char32_t FirstCode(std::string_view text) {
  std::size_t i = 0;
  return text.empty() ? 0 : base::utf8::Next(text, i);
}

std::string Text(const sql::Value& v) {
  return v.IsNull() ? std::string() : v.AsText();
}

// The display format of a numeric column: thousands separators, the field's decimals, zero left empty.
std::string NumberFormat(int decimals) {
  std::string f = "#,##0";
  if (decimals > 0) f += "." + std::string(std::size_t(decimals), '0');
  return f + ";-" + f + ";";
}

void AddRows(ui::ListText& box, sql::Resultset& rs) {
  for (; !rs.Eof(); rs.MoveNext()) {
    if (rs.Get(0).IsNull()) continue;  // the empty side of an outer join
    box.AddRefer({Text(rs.Get(0)), base::Trim(Text(rs.Get(1))), base::Trim(Text(rs.Get(2)))},
                 rs.Get(0).AsInt());
  }
}

}  // namespace

std::int32_t frmContractPayment::ListNumber() const {
  return mode_ == kDetail ? kDetailList : kSummaryList;
}

int frmContractPayment::Records() const {
  return mrs.IsOpen() ? mrs.RowCount() : 0;
}

// ---------------------------------------------------------------- the stored filter

// Summary: the condition, the having condition (with " Having " in front), the description, and the end
// date of the stored date condition. Detail: the condition alone.
void frmContractPayment::ReadStoredFilter() {
  filterCondition_.clear();
  havingCondition_.clear();
  filterDescription_.clear();
  const std::int32_t list = listSet_->UserListID();
  if (list <= 0) return;  // the operator has stored nothing for the list
  if (mode_ == kDetail) {
    filterCondition_ = m_.clsFilter->FilterCondition(list, 0);
    return;
  }
  const std::string text = m_.clsFilter->FilterCondition(list, 16);
  filterCondition_ = Part(text, 0);
  const std::string having = Part(text, 1);
  if (!having.empty()) havingCondition_ = " Having " + having;
  filterDescription_ = Part(text, 2);
  TakeEndDate(Part(text, 6));
}

// "from,to" of the stored date condition: the end date is "to" when it is a date, else the login date.
void frmContractPayment::TakeEndDate(const std::string& dates) {
  if (dates.empty()) return;
  const std::size_t comma = dates.find(',');
  std::string to = comma == std::string::npos ? std::string() : dates.substr(comma + 1);
  to = base::Trim(to.substr(0, to.find(',')));
  const std::string date = ui::Calendar::Normalize(to);
  detEnd.SetDate(date.empty() ? m_.clsBase->Period().LoginDate() : date);
}

// ---------------------------------------------------------------- the find columns and the boxes

// Every list column's caption; the first is chosen without reloading.
void frmContractPayment::FillFindColumns() {
  lastSortColumn_ = -1;
  cboFind.Clear();
  for (int k = 1; k <= listSet_->FieldCount(); ++k) cboFind.AddItem(listSet_->FieldCaption(k));
  if (cboFind.ListCount() > 0) cboFind.SetListIndex(0);
  lastSortColumn_ = cboFind.ListIndex();
}

bool frmContractPayment::Chosen(const ui::ListText& box) {
  const std::string text = base::Trim(box.Text());
  return !text.empty() && text != kAll;
}

std::string frmContractPayment::CodeOf(const ui::ListText& box) {
  const std::string text = base::Trim(box.Text());
  return text.substr(0, text.find(' '));
}

// The stored filter's condition on the Project table, less its level and detail conditions: the box then
// offers every project the filter lets through and their parents.
std::string frmContractPayment::ProjectBoxCondition() {
  const std::int32_t list = listSet_->UserListID();
  if (list <= 0) return {};
  std::string rest = base::Trim(Part(m_.clsFilter->FilterCondition(list, 16), 4));
  std::vector<std::string> kept;
  while (!rest.empty()) {
    const std::string before = rest;
    const std::string field = m_.clsFilter->NextConditionField(rest);
    rest = base::Trim(rest);
    if (rest.size() >= before.size()) break;
    std::string atom = base::Trim(before.substr(0, before.size() - rest.size()));
    if (atom.size() >= 3 && base::EqualNoCase(atom.substr(atom.size() - 3), "AND"))
      atom = base::Trim(atom.substr(0, atom.size() - 3));
    if (field != "Project.intLevel" && field != "Project.blnIsDetail" && !atom.empty()) kept.push_back(atom);
  }
  std::string condition;
  for (const std::string& atom : kept) condition += " AND " + atom;
  return condition;
}

// The organization's projects by code, and "所有". The summary opens on the first project; the detail on
// the project it was given.
void frmContractPayment::FillProjectBox() {
  const std::int32_t given = projectID_;  // emptying the box clears it
  lstJob.ClearRefer();
  lstJob.AddRefer({"0", kAll, ""}, 0);
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "Select Project.lngProjectID,Project.strProjectCode,Project.strProjectName From Project Where "
      "lngOrganizationID = " +
          std::to_string(common::OrganizationID(m_)) + ProjectBoxCondition() + " Order By strProjectCode",
      sql::rdOpenStatic);
  AddRows(lstJob, rs);
  std::int32_t project = 0;
  if (lstJob.ReferCount() > 1)
    project = mode_ == kDetail && given != 0 ? given : std::int32_t(lstJob.ReferID(1));
  projectID_ = project;
  if (project == 0 || !lstJob.ReferRowID(project)) lstJob.ReferRow(0);
}

// The partners of the chosen project's contracts (and of those below it), or every partner.
void frmContractPayment::FillCompanyBox() {
  std::int32_t customer = customerID_;  // emptying the box clears it
  lstCompany.ClearRefer();
  lstCompany.AddRefer({"0", kAll, ""}, 0);
  std::string sql =
      "SELECT DISTINCT Customer.lngCustomerID, Customer.strCustomerCode, Customer.strCustomerName  FROM "
      "Customer, ProjectOrder,Project  WHERE Project.lngOrganizationId = " +
      std::to_string(common::OrganizationID(m_));
  if (Chosen(lstJob)) {
    const std::string code = common::SqlText(CodeOf(lstJob));
    sql +=
        " AND Customer.lngCustomerID(+) = ProjectOrder.lngCustomerID AND ProjectOrder.lngProjectID = "
        "Project.lngProjectID AND (Project.strProjectCode Like '" +
        code + "' OR Project.strProjectCode Like '" + code + "-%')";
  }
  sql += " Order By Customer.strCustomerCode";
  sql::Resultset rs = common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic);
  AddRows(lstCompany, rs);
  if (customer == 0 && lstCompany.ReferCount() > 1) customer = std::int32_t(lstCompany.ReferID(1));
  customerID_ = customer;
  if (customer == 0 || !lstCompany.ReferRowID(customer)) lstCompany.ReferRow(0);
}

// The contracts of the organization's projects, narrowed to the chosen project (and those below it) and
// the chosen partner.
void frmContractPayment::FillContractBox() {
  const std::int32_t given = orderID_;  // emptying the box clears it
  lstContract.ClearRefer();
  lstContract.AddRefer({"0", kAll, ""}, 0);
  std::string sql =
      "SELECT DISTINCT ProjectOrder.lngOrderID, ProjectOrder.strOrderCode, ProjectOrder.strOrderName FROM "
      "ProjectOrder,Project,Customer WHERE Project.lngOrganizationID = " +
      std::to_string(common::OrganizationID(m_)) + " AND ProjectOrder.lngProjectID = Project.lngProjectID";
  if (Chosen(lstJob)) {
    const std::string code = common::SqlText(CodeOf(lstJob));
    sql +=
        " AND (Project.strProjectCode Like '" + code + "' Or Project.strProjectCode Like '" + code + "-%')";
  }
  if (Chosen(lstCompany)) {
    sql += " AND Customer.lngCustomerID(+) = ProjectOrder.lngCustomerID AND Customer.strCustomerCode Like '" +
           common::SqlText(CodeOf(lstCompany)) + "'";
  }
  sql += " Order By ProjectOrder.strOrderCode";
  sql::Resultset rs = common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic);
  AddRows(lstContract, rs);
  orderID_ = given;
  if (!explicitContract_ || given == 0 || !lstContract.ReferRowID(given)) {
    orderID_ = 0;
    lstContract.ReferRow(0);
  }
}

// ---------------------------------------------------------------- the report

// The list's own condition and the stored filter, then the boxes and the organization.
std::string frmContractPayment::WherePart() {
  std::string where = listSet_->ListCondition();
  if (!filterCondition_.empty())
    where = where.empty() ? filterCondition_ : where + " And " + filterCondition_;
  std::vector<std::string> boxes;
  if (Chosen(lstJob)) {
    const std::string code = common::SqlText(CodeOf(lstJob));
    boxes.push_back(" (Project.strProjectCode='" + code + "' Or Project.strProjectCode Like '" + code +
                    "-%')");
  }
  if (Chosen(lstCompany))
    boxes.push_back(" Customer.strCustomerCode='" + common::SqlText(CodeOf(lstCompany)) + "'");
  if (mode_ == kDetail && Chosen(lstContract))
    boxes.push_back(" ProjectOrder.lngOrderID = " + std::to_string(lstContract.ItemID()));
  if (mode_ == kSummary)
    boxes.push_back(" RprojectSum.strStopDate<='" + common::SqlText(detEnd.Text()) + "'");
  std::string box;
  for (const std::string& b : boxes) box += (box.empty() ? "" : " AND ") + b;
  host::Organization& org = m_.clsBase->Organization();
  const std::string orgCondition =
      org.IsLeafOrganization()
          ? " Project.lngOrganizationID = " + std::to_string(org.OrganizationID())
          : " Project.lngOrganizationID In " + org.OrganizationIDList(org.OrganizationID());
  box = box.empty() ? orgCondition : box + " And" + orgCondition;
  where = where.empty() ? box : where + " AND " + box;
  return " WHERE " + where;
}

bool frmContractPayment::IsNumericField(int field) {
  if (field < 1 || field > listSet_->FieldCount()) return false;
  const std::string type = base::Upper(base::Trim(listSet_->FieldType(field)));
  return type == "INTEGER" || type == "LONG" || type == "DOUBLE";
}

// By the cboFind column's expression; numbers with null as 0.
std::string frmContractPayment::OrderPart() {
  sortDirection_ = sortSuffix_.empty() ? 1 : 2;
  const int field = cboFind.ListIndex() + 1;
  if (field < 1 || field > listSet_->FieldCount()) return {};
  const std::string f = listSet_->FieldName(field);
  if (f.empty()) return {};
  if (IsNumericField(field)) return " Order by To_Number(Decode(" + f + ",Null,0," + f + "))" + sortSuffix_;
  return " Order by " + f + sortSuffix_;
}

std::string frmContractPayment::ReportSql() {
  const std::string from = " " + listSet_->ExtraTables();
  if (mode_ == kDetail)
    return "Select " + listSet_->FieldList() + from + WherePart() + havingCondition_ + OrderPart();
  std::string groupBy = listSet_->GroupByText();
  if (base::Trim(groupBy).empty()) groupBy = " RProjectSum.lngOrderID ";
  return "SELECT " + listSet_->FieldList() +
         ", min(Project.lngProjectID) as \"jobID\", min(Customer.lngCustomerID) as \"customerID\", "
         "min(ProjectOrder.lngOrderID) as \"orderID\"" +
         from + WherePart() + " Group By " + groupBy + havingCondition_ + OrderPart();
}

// The grid's widths go back to the list settings (pixels to twips).
void frmContractPayment::KeepColumnWidths() {
  if (!columnsBound_ || !listSet_ || !mReportGrid) return;
  const int n = std::min(listSet_->FieldCount(), mReportGrid->Cols());
  for (int k = 1; k <= n; ++k)
    listSet_->SetFieldWidth(k, mReportGrid->ColumnWidth(k - 1) * ui::Screen::TwipsPerPixelX());
}

// Runs the report and shows it. A query that fails (a stored filter that no longer fits the list) leaves
// the captions alone in the grid, no totals, and says why.
void frmContractPayment::LoadReport() {
  if (!listSet_ || !mReportGrid) return;
  host::ReportGrid& grid = *mReportGrid;
  KeepColumnWidths();
  Guarded([&] { grid.Unbind(); });
  Guarded([&] { mrs.Close(); });
  mrs = sql::Resultset();
  columnsBound_ = false;
  foundRow_ = 1;
  try {
    mrs = common::Conn(m_).OpenResultset(ReportSql(), sql::rdOpenStatic);
  } catch (const std::exception& e) {
    mrs = sql::Resultset();
    Guarded([&] {
      const int fields = listSet_->FieldCount();
      grid.SetRows(1);
      grid.SetCols(fields);
      for (int k = 1; k <= fields; ++k) grid.SetCellText(0, k - 1, listSet_->FieldCaption(k));
    });
    ClearTotals();
    common::ShowMsg(m_, hWnd(), std::string(kQueryFailed) + e.what(), ui::vbCritical, common::AppTitle(m_));
    return;
  }
  grid.Bind(mrs, mrs.RowCount() + grid.FixedRows(), mrs.ColumnCount());
  columnsBound_ = true;
  FormatGrid();
  if (grid.Rows() > grid.FixedRows()) grid.SetRow(grid.FixedRows());
  grid.Refresh();
  ShowTotals();
  // The first row is current: the find box follows it, as on every row change.
  if (Records() > 0) ShowRowInFind();
}

void frmContractPayment::FormatGrid() {
  host::ReportGrid& grid = *mReportGrid;
  const int fields = listSet_->FieldCount();
  for (int c = 0; c < grid.Cols(); ++c) {
    const int k = c + 1;
    if (k > fields) {
      grid.SetColumnHidden(c, mode_ == kSummary);  // the summary's three IDs
      continue;
    }
    int pixels = listSet_->FieldWidth(k) / ui::Screen::TwipsPerPixelX();
    grid.SetColumnWidth(c, pixels == 0 ? kDefaultColumnPixels : pixels);
    if (!IsNumericField(k)) continue;
    const int kind = listSet_->FieldDataKind(k);
    const int decimals = kind == 5   ? common::AmountDecimals(m_)
                         : kind == 2 ? m_.clsBase->NumberDecimals()
                                     : listSet_->FieldDecimals(k);
    grid.SetColumnFormat(c, NumberFormat(decimals));
  }
  const int sortCol = cboFind.ListIndex();
  if (sortCol >= 0 && sortCol < grid.Cols())
    grid.SetCellText(0, sortCol, grid.CellText(0, sortCol) + (sortSuffix_.empty() ? "↑" : "↓"));
  if (!FontName().empty()) grid.SetFont(FontName(), float(FontSize()));
}

void frmContractPayment::ClearTotals() {
  for (ui::TextBox* box : {&txtTotal, &txtBalance, &txtNotInvoice}) box->SetText("");
  FlagDuring sync(findSync_, true);
  txtContent.SetText("");
  cmdAgain.SetEnabled(false);
}

// Each total sums its view field's column over every record, null as 0, exactly.
void frmContractPayment::ShowTotals() {
  if (Records() == 0) {
    ClearTotals();
    return;
  }
  struct Total {
    std::int32_t viewField;
    ui::TextBox* box;
  };
  std::vector<Total> totals;
  if (mode_ == kDetail)
    totals = {{kPaidAmount, &txtTotal}, {kInvoiceAmount, &txtBalance}};
  else
    totals = {{kContractAmount, &txtTotal}, {kUnpaidAmount, &txtBalance}, {kUninvoiced, &txtNotInvoice}};
  for (const Total& t : totals) {
    int field = 0;
    if (!listSet_->FieldOfViewField(t.viewField, field) || field < 1 || field > mrs.ColumnCount()) {
      t.box->SetText("");
      continue;
    }
    sql::dec::Dec sum;
    for (int r = 1; r <= Records(); ++r) {
      mrs.SetAbsolutePosition(r);
      const sql::Value& v = mrs.Get(field - 1);
      if (v.IsNull()) continue;
      sql::dec::Dec next;
      if (sql::dec::Add(sum, sql::dec::OfDouble(v.AsDouble()), next)) sum = next;
    }
    t.box->SetText(common::Format(sql::dec::ToDouble(sum), "##,##0.00"));
  }
}

// ---------------------------------------------------------------- the find

int frmContractPayment::FindColumn() const {
  const int index = cboFind.ListIndex();
  return listSet_ && index >= 0 && index < listSet_->FieldCount() ? index : -1;
}

std::string frmContractPayment::RecordValue(int record, int col) {
  mrs.SetAbsolutePosition(record);
  return Text(mrs.Get(col));
}

bool frmContractPayment::Hits(const std::string& value, const std::string& find, bool numeric) {
  if (numeric) return NumberOf(value) == NumberOf(find);
  return value.starts_with(find);
}

// A bisection over the sorted records in the find column. Numbers compare as numbers; texts by the code of
// their first character. A hit at records 2 to 9 steps back to the first of
// the records before it that hit too.
void frmContractPayment::FindText() {
  const int col = FindColumn();
  const int records = Records();
  if (col < 0 || records == 0) {
    cmdAgain.SetEnabled(false);
    return;
  }
  const std::string find = txtContent.Text();
  const bool numeric = IsNumericField(col + 1);
  const double findNumber = NumberOf(find);
  const char32_t findCode = FirstCode(find);
  int low = 1, high = records, hit = 0;
  while (low <= high) {
    const int p = low + (high - low) / 2;
    const std::string v = RecordValue(p, col);
    if (Hits(v, find, numeric)) {
      hit = p;
      break;
    }
    const bool atOrBefore = numeric ? findNumber <= NumberOf(v) : findCode <= FirstCode(v);
    const bool close = high - low < 2;
    if ((sortDirection_ == 1) == atOrBefore) {
      if (close)
        --high;
      else
        high = p;
    } else {
      if (close)
        ++low;
      else
        low = p;
    }
  }
  if (hit == 0) {
    cmdAgain.SetEnabled(false);
    return;
  }
  if (hit >= 2 && hit <= 9)
    while (hit > 1 && Hits(RecordValue(hit - 1, col), find, numeric)) --hit;
  foundRow_ = hit;
  mReportGrid->SetRow(mReportGrid->FixedRows() - 1 + hit);
  cmdAgain.SetEnabled(true);
}

// The find box shows the current row's value in the find column, the cursor kept and the rest selected.
void frmContractPayment::ShowRowInFind() {
  FlagDuring sync(findSync_, true);
  const int col = FindColumn();
  const int record = mReportGrid ? mReportGrid->Row() - mReportGrid->FixedRows() + 1 : 0;
  if (col < 0 || record < 1 || record > Records()) {
    txtContent.SetText("");
    return;
  }
  const std::string value = base::Trim(RecordValue(record, col));
  const int start = std::min<int>(txtContent.SelStart(), int(common::Len(value)));
  txtContent.SetText(value);
  txtContent.SetSelStart(start);
  txtContent.SetSelLength(int(common::Len(value)) - start);
  foundRow_ = record;
}

}  // namespace items
