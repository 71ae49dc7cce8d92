// frmContractPayment: the read-only contract payment report, a child window of the host's main window, in
// one of two modes chosen by the caller:
//   summary (2, "工程合同付款汇总查询"): one row per contract with its amounts up to an end date (list 1316),
//     the totals 合同金额, 未付款金额 and 未开票金额, and the current row's payments and contract content;
//   detail (4, "合同管理付款明细查询"): the payments of one project, contract unit and contract (list 1317),
//     the totals 支付金额 and 发票已到金额.
// A summary window opens the detail mode in a second window of this kind that it owns (mfrmPayDetail). The
// report is the host's report grid drawn into picBook; columns, captions, widths and the stored filter come
// from the operator's list settings, which the window saves with the column widths when it closes.
// The user's actions live in frmContractPayment.cpp; the box and report queries, the totals and the find in
// frmContractPaymentQuery.cpp.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "items/WindowKit.h"
#include "sql/Resultset.h"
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

namespace items {

class frmContractPayment : public ui::Form {
 public:
  static constexpr int kSummary = 2;
  static constexpr int kDetail = 4;

  explicit frmContractPayment(common::Module& module);
  ~frmContractPayment() override;

  // Opens the window in mode rt (kDetail, or the summary for any other value) on the given project,
  // contract and customer, and shows it as a child of the host's main window. lngPayID is kept, unused.
  void ShowReport(std::int32_t lngJobID, std::int32_t& lngPayID, std::int32_t& rt, std::int32_t& lngOrderID,
                  std::int32_t& lngCustomerID);
  // The detail window this summary owns: made on first use (not loaded), reused for every payment query.
  frmContractPayment& mfrmPayDetail();
  frmContractPayment* PayDetailOrNull() const { return payDetail_.get(); }
  // Reloads the report with the boxes as they are (the host's refresh); cboFind is kept.
  void ToolRefresh();

  int Mode() const { return mode_; }
  std::int32_t ProjectID() const { return projectID_; }
  std::int32_t CustomerID() const { return customerID_; }
  std::int32_t OrderID() const { return orderID_; }
  // The report grid and the list settings while the window holds them (nullptr before ShowReport).
  host::ReportGrid* ReportGrid() const { return mReportGrid.get(); }
  host::ListSet* ListSettings() const { return listSet_.get(); }
  // Records of the report shown (0 without a report).
  int Records() const;

  // ---- controls
  ui::Label lblFind{this, "lblFind"};
  ui::ComboBox cboFind{this, "cboFind"};
  ui::Label lblContent{this, "lblContent"};
  ui::TextBox txtContent{this, "txtContent"};
  ui::CommandButton cmdAgain{this, "cmdAgain"};
  ui::Label lblEnd{this, "lblEnd"};
  ui::Calendar detEnd{this, "detEnd"};
  ui::Label lblJob{this, "lblJob"};
  ui::ListText lstJob{this, "lstJob"};
  ui::Label lblCompany{this, "lblCompany"};
  ui::ListText lstCompany{this, "lstCompany"};
  ui::Label lblContract{this, "lblContract"};
  ui::ListText lstContract{this, "lstContract"};
  ui::PictureBox picBook{this, "picBook"};
  ui::Label lblTotal{this, "lblTotal"};
  ui::TextBox txtTotal{this, "txtTotal"};
  ui::Label lblBalance{this, "lblBalance"};
  ui::TextBox txtBalance{this, "txtBalance"};
  ui::Label lblNotInvoice{this, "lblNotInvoice"};
  ui::TextBox txtNotInvoice{this, "txtNotInvoice"};
  ui::CommandButton cmdFilter{this, "cmdFilter"};
  ui::CommandButton cmdColset{this, "cmdColset"};
  ui::CommandButton CmdPay{this, "CmdPay"};
  ui::CommandButton cmdContent{this, "cmdContent"};
  ui::CommandButton cmdPrint{this, "cmdPrint"};

 private:
  common::Module& m_;
  int mode_ = kSummary;
  std::int32_t projectID_ = 0, customerID_ = 0, orderID_ = 0;
  std::int32_t payID_ = 0;         // kept, not used
  bool explicitContract_ = false;  // ShowReport received a contract

  std::unique_ptr<host::ListSet> listSet_;
  // The report grid, declared after the controls: it lets go of picBook first.
  std::unique_ptr<host::ReportGrid> mReportGrid;
  sql::Resultset mrs;          // the report's rows, kept for the totals, the find and printing
  bool columnsBound_ = false;  // the grid's columns are the list's fields (their widths can go back)
  std::shared_ptr<host::MainControl> mclsControl;
  std::vector<std::function<void()>> disconnects_;  // undo the connections to the grid and mclsControl
  std::unique_ptr<frmContractPayment> payDetail_;

  std::string sortSuffix_;  // "" or " Desc"
  int sortDirection_ = 1;   // 1 ascending, 2 descending
  int lastSortColumn_ = -1;
  std::string filterCondition_, havingCondition_, filterDescription_;
  bool busy_ = false;      // ShowReport or a box refill runs: box events do not reload
  bool findSync_ = false;  // a row change writes txtContent: the write does not search
  int foundRow_ = 1;
  std::string endDateOnFocus_;

  // Loading, activation, layout and closing (frmContractPayment.cpp).
  void CreateReportObjects();
  void ShowModeControls();
  void Form_Load();
  void Form_Activate();
  void Form_Resize();
  void Form_Unload();
  void ConnectMainControl();
  void ChildActive();
  void Disconnect();

  // The boxes.
  void lstJob_Chosen();
  void lstCompany_Chosen();
  void lstContract_Chosen();
  void BoxTextChanged(ui::ListText& box, std::int32_t& id);
  void detEnd_LostFocus();
  void ReloadUnlessBusy();

  // Sort, find and rows.
  void cboFind_Click();
  void txtContent_Change();
  void cmdAgain_Click();
  void mReportGrid_AfterRowChange(int row);
  void picBook_MouseDown(int button, int shift, int x, int y);
  void picBook_MouseUp(int button, int shift, int x, int y);
  void picBook_DblClick();
  int mouseX_ = 0, mouseY_ = 0;

  // Buttons and the context menu.
  CommandTable MenuCommands();
  void CmdPay_Click();
  void cmdContent_Click();
  void cmdPrint_Click();
  void cmdFilter_Click();
  void cmdColset_Click();
  void PopupContextMenu(int x, int y);
  bool HasRecord() const { return Records() > 0; }
  // The hidden IDs of the current summary row: project, customer, order (0 for null or no row).
  void CurrentRowIDs(std::int32_t& project, std::int32_t& customer, std::int32_t& order);

  // Queries and loading (frmContractPaymentQuery.cpp).
  std::int32_t ListNumber() const;
  void ReadStoredFilter();
  void TakeEndDate(const std::string& description);
  void FillFindColumns();
  void FillProjectBox();
  void FillCompanyBox();
  void FillContractBox();
  std::string ProjectBoxCondition();
  static bool Chosen(const ui::ListText& box);
  static std::string CodeOf(const ui::ListText& box);
  std::string WherePart();
  std::string OrderPart();
  std::string ReportSql();
  void LoadReport();
  void KeepColumnWidths();
  void FormatGrid();
  void ShowTotals();
  void ClearTotals();
  bool IsNumericField(int field);
  int FindColumn() const;  // the result column of the cboFind column, -1 when none
  std::string RecordValue(int record, int col);
  bool Hits(const std::string& value, const std::string& find, bool numeric);
  void FindText();
  void ShowRowInFind();
};

}  // namespace items
