// frmContractReport: the budget approval report window, a read-only report over the host's report grid in
// five kinds:
//   1 "工程预算批复明细表" (list 1226): the budget approval table: the live table ("当前") with one column per
//     payer, and the approval tables saved from it, which can be adjusted and deleted;
//   2 "合同汇总表" (1194), 3 "批复明细表" (1203), 4 "合同付款明细表" (1204), 5 "合同付款计划明细表" (1192):
//     contract reports, each with its filter boxes. Kind 1 and kind 2 rows open further windows of the
//     other kinds for that row ("关联", a double click).
// The host's MainControl brings refresh, filter, columns, print and the context menu's commands.
// The user's actions live in frmContractReport.cpp; the report queries and the grid's layout in
// frmContractReportQuery.cpp; the approval tables (live and saved, saving, adjusting, deleting) in
// frmContractReportApproval.cpp, with the statement pieces of ApprovalTable.h.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "contracts/ApprovalTable.h"
#include "items/WindowKit.h"
#include "ui/Calendar.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListText.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"

namespace common {
struct Module;
}
namespace host {
class ListSet;
class MainControl;
class ReportGrid;
}  // namespace host
namespace sql {
class Resultset;
}

namespace items {

class frmContractReport;

// The report windows that are no default instance: the one the host's menu opens and every window a
// drill-down opens. Each stays until it has been unloaded and the next one is made.
class ReportWindowPool {
 public:
  explicit ReportWindowPool(common::Module& module) : m_(module) {}
  ~ReportWindowPool();
  ReportWindowPool(const ReportWindowPool&) = delete;
  ReportWindowPool& operator=(const ReportWindowPool&) = delete;
  std::shared_ptr<frmContractReport> New();
  const std::vector<std::shared_ptr<frmContractReport>>& Windows() const { return windows_; }

 private:
  common::Module& m_;
  std::vector<std::shared_ptr<frmContractReport>> windows_;
};

// The report kinds.
enum ReportKind : int {
  kApprovalTable = 1,    // 工程预算批复明细表
  kContractSummary = 2,  // 合同汇总表
  kFundsDetail = 3,      // 批复明细表
  kPaymentDetail = 4,    // 合同付款明细表
  kPlanDetail = 5,       // 合同付款计划明细表
};

class frmContractReport : public ui::Form {
 public:
  frmContractReport(common::Module& module, ReportWindowPool& pool);
  ~frmContractReport() override;

  // Opens the window in kind rt for a project, contract and payer (0: none) with the end date and the
  // expected use date ("yyyy-MM-dd", others are ignored), shown with the host main window as owner.
  void ShowReport(const std::string& EndDate, const std::string& UseDate, std::int32_t lngJobID,
                  std::int32_t lngOrderID, std::int32_t& lngPayID, std::int32_t& rt);

  // ---- what tests and the renderer look at
  int Kind() const { return kind_; }
  host::ReportGrid* Grid() const { return mGrid.get(); }
  host::ListSet* Settings() const { return listSet_.get(); }
  std::int32_t TableID() const { return tableID_; }  // the saved approval table shown, 0 = the live one
  int PayLoc() const { return payLoc_; }             // list position of the payer group, 0 = none
  int PayCount() const { return payCount_; }
  const std::vector<std::string>& PayNames() const { return payNames_; }
  int Records() const;            // records of the report shown
  const std::string& LastSql() const { return lastSql_; }  // the report statement last run

  // ---- controls
  ui::Label lblFind{this, "lblFind"};
  ui::ComboBox cmbFind{this, "cmbFind"};
  ui::Label lblContent{this, "lblContent"};
  ui::TextBox txtContent{this, "txtContent"};
  ui::CommandButton cmdAgain{this, "cmdAgain"};
  ui::Label lblReport{this, "lblReport"};
  ui::ListText lstReport{this, "lstReport"};
  ui::Label lblEnd{this, "lblEnd"};
  ui::Calendar detEnd{this, "detEnd"};
  ui::Label lblUse{this, "lblUse"};
  ui::Calendar detUse{this, "detUse"};
  ui::Label lblJob{this, "lblJob"};
  ui::ListText lstJob{this, "lstJob"};
  ui::Label lblPay{this, "lblPay"};
  ui::ListText lstPay{this, "lstPay"};
  ui::Label lblContract{this, "lblContract"};
  ui::ListText lstContract{this, "lstContract"};
  ui::PictureBox picBook{this, "picBook"};
  ui::CommandButton cmdFilter{this, "cmdFilter"};
  ui::CommandButton cmdColset{this, "cmdColset"};
  ui::CommandButton cmdPrint{this, "cmdPrint"};
  ui::CommandButton cmdSave{this, "cmdSave"};
  ui::CommandButton cmdDel{this, "cmdDel"};
  ui::CommandButton CmdGoto{this, "CmdGoto"};

 private:
  // ---- frmContractReport.cpp: the window and the user's actions
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_Unload(bool& cancel);
  void ConnectMainControl();
  void ChildActive();
  void cmbFind_Click();
  void txtContent_Change();
  void txtContent_KeyDown(int& keyCode, int& shift);
  void cmdAgain_Click();
  void picBook_MouseDown(int button, int shift, int x, int y);
  void picBook_MouseUp(int button, int shift, int x, int y);
  void picBook_DblClick();
  void mGrid_AfterRowChange(int row);
  void mGrid_BeforeEdit(int row, int col, bool& cancel);
  void mGrid_BeforeChange(const std::string& value, bool& cancel);
  void DateGotFocus(ui::Calendar& box);
  void DateLostFocus(ui::Calendar& box);
  void BoxChosen();
  void cmdFilter_Click();
  void cmdColset_Click();
  void cmdPrint_Click();
  void Drilldown();
  CommandTable ReportMenu();
  void PopupReportMenu(int x, int y);
  void ChooseColumnAt(float x, float y);
  // The bisection search of the find text from record `low` on; true on a hit.
  bool Find(int low);
  bool SavedTableShown() const { return kind_ == kApprovalTable && tableID_ != 0; }
  void Msg(const std::string& text, int flags, const std::string& caption);

  // ---- frmContractReportQuery.cpp: the report
  void CreateSettings(std::int32_t listNumber);
  void FillProjectBox();
  void FillPayerBox();
  void FillContractBox();
  // Loads the report (only while ready), refilling cmbFind when asked.
  void LoadReport(bool refillFind);
  std::string Condition();    // the list's condition with the stored filter from the second load on
  std::string OrgCondition();  // " And Project.lngOrganizationID ..."
  std::string BoxConditions();
  std::string OrderPart();
  void FillFindCaptions(const std::vector<std::string>& captions, bool keepIndex);
  std::vector<std::string> ListCaptions();
  // The list field type of a cmbFind column ("DOUBLE", ...); payer columns are numeric.
  std::string ColumnType(int findIndex);
  bool IsPayerColumn(int gridCol) const;
  void BindReport(const std::string& sql);
  void FormatGrid();
  int HiddenColumns() const { return kind_ == kApprovalTable ? 5 : 3; }
  int DataCols() const;                    // visible columns: grid columns less the hidden ones
  std::string HeaderText(int col);         // the column's header as shown, without the sort mark
  void MarkSortColumn();
  std::string EndDate();  // detEnd's date, else the login date
  std::string UseDate();  // detUse's date, else the login date
  void SaveColumnWidths();
  void ClearReport();

  // ---- frmContractReportApproval.cpp: kind 1
  void FillTableBox();
  void lstReport_ItemChosen();
  void LoadLiveTable(bool refillFind);
  void LoadSavedTable(bool refillFind);
  void RollUpApplied();
  bool SaveTable();
  void DeleteTable();
  bool Adjust(int row, const std::string& value);
  int FindColumn(const std::string& header) const;  // grid column whose header is this, -1 when none
  bool SortedByCode();

  common::Module& m_;
  ReportWindowPool& pool_;

  int kind_ = kContractSummary;
  std::int32_t jobID_ = 0, orderID_ = 0, payID_ = 0;
  std::unique_ptr<host::ListSet> listSet_;
  std::unique_ptr<sql::Resultset> rs_;
  bool ready_ = false;
  bool firstLoad_ = true;      // the first load after opening runs without the stored filter
  std::string sortSuffix_;     // "" or " Desc"
  int sortDirection_ = 1;      // 1 ascending, 2 descending
  int lastSortCol_ = -1;       // cmbFind index the report is sorted by; -1 while it is refilled
  int foundRecord_ = 0;        // the last find hit (record number)
  bool skipFind_ = false;      // Delete or Backspace: the next change of the find text does not search
  bool findSync_ = false;      // the code writes txtContent
  std::string dateOnFocus_;    // a date box's text when it got the focus
  int mouseX_ = 0, mouseY_ = 0;
  std::string lastSql_;

  // Kind 1.
  std::int32_t tableID_ = 0;   // the saved table shown, 0 = the live table
  int payLoc_ = 0;             // list position (1-based) of the payer group, 0 = none
  int payCount_ = 0;           // its columns (payers and 合计, or the one 实际支付)
  std::vector<std::string> payNames_;
  int applyCol_ = -1;          // grid column of 申请拨款, -1 = none
  std::vector<SavedField> savedFields_;  // the saved table's columns
  int editRow_ = -1;                     // the row whose adjustment BeforeEdit let through

  std::shared_ptr<host::MainControl> mainControl_;
  std::vector<std::function<void()>> disconnects_;
  // Declared last: the grid lets go of the picture box first.
  std::unique_ptr<host::ReportGrid> mGrid;
};

}  // namespace items
