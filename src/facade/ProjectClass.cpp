#include "facade/ProjectClass.h"

#include <exception>
#include <string>
#include <utility>

#include "host/BaseService.h"
#include "host/MainWindow.h"
#include "host/Period.h"
#include "ui/Form.h"

namespace facade {
namespace {

// Calls a window operation; a window that is not built yet does nothing and gives an empty result.
template <class R, class... P, class... A>
R Call(const std::function<R(P...)>& hook, A&&... args) {
  if (!hook) return R();
  return hook(std::forward<A>(args)...);
}

}  // namespace

ProjectClass::ProjectClass() {
  BindWindows(hooks_, module_);
}

ProjectClass::~ProjectClass() {
  module_.clsBase.reset();
  module_.clsBaseClass.reset();
  module_.clsEniv.reset();
  module_.clsRight.reset();
  module_.clsSys.reset();
  module_.clsReportBook.reset();
  module_.clsCard.reset();
  module_.clsBusinessPub.reset();
  module_.clsFilter.reset();
  module_.MainForm.reset();
  menuReport_.reset();
  module_.Windows.clear();
  module_.ApprovalReportHandle = 0;
}

void ProjectClass::Release() {
  delete this;
}

// The ten references.

void ProjectClass::MainForm(std::shared_ptr<host::MainWindow> value) {
  module_.MainForm = std::move(value);
}
void ProjectClass::clsBase(std::shared_ptr<host::BaseService> value) {
  module_.clsBase = std::move(value);
}
void ProjectClass::clsBaseClass(std::shared_ptr<host::BaseClassService> value) {
  module_.clsBaseClass = std::move(value);
}
void ProjectClass::clsEniv(std::shared_ptr<host::EnvironmentService> value) {
  module_.clsEniv = std::move(value);
}
void ProjectClass::clsFilter(std::shared_ptr<host::FilterService> value) {
  module_.clsFilter = std::move(value);
}
void ProjectClass::clsRight(std::shared_ptr<host::RightService> value) {
  module_.clsRight = std::move(value);
}
void ProjectClass::clsSys(std::shared_ptr<host::SysService> value) {
  module_.clsSys = std::move(value);
}
void ProjectClass::clsReportBook(std::shared_ptr<host::ReportBookService> value) {
  module_.clsReportBook = std::move(value);
}
void ProjectClass::clsCard(std::shared_ptr<host::CardService> value) {
  module_.clsCard = std::move(value);
}
void ProjectClass::clsBusinessPub(std::shared_ptr<host::BusinessPubService> value) {
  module_.clsBusinessPub = std::move(value);
}

// Approval check and contract windows.

void ProjectClass::frmBalCKCard_Project(const std::string& value) {
  Call(hooks_.frmBalCKCard.Project, value);
}

void ProjectClass::frmBalCKCard_Show(std::int16_t Modal, ui::Form* OwnerForm) {
  Call(hooks_.frmBalCKCard.Show, Modal, OwnerForm);
}

void ProjectClass::FrmBargainCard_ShowMe(std::int32_t lngCustomerID, std::int32_t lngJobID,
                                         std::int32_t lngOrderID) {
  Call(hooks_.FrmBargainCard.ShowMe, lngCustomerID, lngJobID, lngOrderID);
}

Variant ProjectClass::frmContractPayment_ShowReport(std::int32_t lngJobID, ByRef<std::int32_t> lngPayID,
                                                    ByRef<ReportKind> rt, ByRef<std::int32_t> lngOrderID,
                                                    ByRef<std::int32_t> lngCustomerID) {
  // Always the summary report; the caller's rt is not passed on.
  ReportKind kind = 2;
  return Call(hooks_.frmContractPayment.ShowReport, lngJobID, *lngPayID, kind, *lngOrderID, *lngCustomerID);
}

void ProjectClass::frmContractPayment_ZOrder(std::int16_t Position) {
  Call(hooks_.frmContractPayment.ZOrder, Position);
}

Variant ProjectClass::frmContractReport_ShowReport(const std::string& EndDate, const std::string& UseDate,
                                                   std::int32_t lngJobID, std::int32_t lngOrderID,
                                                   ByRef<std::int32_t> lngPayID, ByRef<ReportKind> rt) {
  // Always kind 2, "合同汇总表"; the caller's rt is not passed on.
  ReportKind kind = 2;
  return Call(hooks_.frmContractReport.ShowReport, EndDate, UseDate, lngJobID, lngOrderID, *lngPayID, kind);
}

void ProjectClass::frmEnterPriceCard_ShowCard(std::int32_t lngProjID, const std::string& strProj) {
  Call(hooks_.frmEnterPriceCard.ShowCard, lngProjID, strProj);
}

// Final accounts.

void ProjectClass::frmFinal_Final() {
  Call(hooks_.frmFinal.Final);
}

void ProjectClass::frmFinalCancel_FinalCancel() {
  Call(hooks_.frmFinalCancel.FinalCancel);
}

void ProjectClass::frmFinalCancel_CancelFinal(std::int32_t lngClassID2, const std::string& strClassCode) {
  Call(hooks_.frmFinalCancel.CancelFinal, lngClassID2, strClassCode);
}

// Project and contract list.

void ProjectClass::frmListJobItem_Show(std::int16_t Modal, ui::Form* OwnerForm) {
  // Already visible: only make it the active child. Errors in either step are ignored.
  auto& list = hooks_.frmListJobItem;
  bool visible = false;
  try {
    if (list.Instance) {
      ui::Form& window = list.Instance();
      visible = window.Visible();
      if (visible) module_.MainForm->ChildActive(window.hWnd());
    }
  } catch (const std::exception&) {
  }
  if (visible) return;
  try {
    Call(list.Show, Modal, OwnerForm);
  } catch (const std::exception&) {
  }
}

void ProjectClass::frmListJobItem_ZOrder(std::int16_t Position) {
  Call(hooks_.frmListJobItem.ZOrder, Position);
}

std::int32_t ProjectClass::frmListJobItem_ListID() {
  return Call(hooks_.frmListJobItem.ListID);
}

void ProjectClass::frmListJobItem_intcboFindKind() {
  Call(hooks_.frmListJobItem.intcboFindKind);
}

bool ProjectClass::frmListJobItem_ToolRefresh() {
  return Call(hooks_.frmListJobItem.ToolRefresh);
}

std::string ProjectClass::frmListJobItem_GetNewProjectName() {
  return Call(hooks_.frmListJobItem.GetNewProjectName);
}

void ProjectClass::frmProDataCard_ShowCard(std::int32_t lngProjID, const std::string& strProj) {
  Call(hooks_.frmProDataCard.ShowCard, lngProjID, strProj);
}

// Final-account items.

void ProjectClass::frmProjectCheckBalance_ShowMe() {
  Call(hooks_.frmProjectCheckBalance.ShowMe);
}

std::int32_t ProjectClass::frmProjectIn_ShowMe() {
  try {
    Call(hooks_.frmProjectIn.ShowMe);
  } catch (const std::exception&) {
  }
  return 0;
}

void ProjectClass::frmProjectItemList_mclsMainControl_ToolRefresh() {
  Call(hooks_.frmProjectItemList.mclsMainControl_ToolRefresh);
}

void ProjectClass::frmProjectItemList_sstPagesTab(std::int16_t value) {
  Call(hooks_.frmProjectItemList.sstPagesTab, value);
}

void ProjectClass::frmProjectItemList_Show(std::int16_t Modal, ui::Form* OwnerForm) {
  auto& list = hooks_.frmProjectItemList;
  Call(list.Show, Modal, OwnerForm);
  if (list.Instance) module_.MainForm->ChildActive(list.Instance().hWnd());
}

void ProjectClass::frmProjectItemList_ShowMe() {
  // A fresh window every time; errors are ignored and the next step runs.
  try {
    Call(hooks_.frmProjectItemList.Unload);
  } catch (const std::exception&) {
  }
  try {
    Call(hooks_.frmProjectItemList.ShowMe);
  } catch (const std::exception&) {
  }
}

Variant ProjectClass::frmProjectItemList_FinishToFixed() {
  return Call(hooks_.frmProjectItemList.FinishToFixed);
}

void ProjectClass::frmProjectItemPropertiy_ShowMe(std::int32_t lngClassID) {
  if (lngClassID <= 0) return;
  Call(hooks_.frmProjectItemPropertiy.ShowMe, lngClassID);
}

bool ProjectClass::frmProjectStandard_ShowMe() {
  bool result = false;
  try {
    result = Call(hooks_.frmProjectStandard.ShowMe);
  } catch (const std::exception&) {
  }
  return result;
}

// Apportionment and asset details.

void ProjectClass::frmProjExpenseApportion_ShowMe(std::int32_t lngID) {
  if (lngID <= 0) return;
  Call(hooks_.frmProjExpenseApportion.ShowMe, lngID);
}

void ProjectClass::frmProjFixedCheckBalance_ShowMe() {
  Call(hooks_.frmProjFixedCheckBalance.ShowMe);
}

void ProjectClass::frmProjFixedDetail_ShowMe(std::int32_t lngID) {
  Call(hooks_.frmProjFixedDetail.ShowMe, lngID);
}

void ProjectClass::frmProjItemApportion_ShowMe(std::int32_t lngID) {
  if (lngID <= 0) return;
  Call(hooks_.frmProjItemApportion.ShowMe, lngID);
}

// The host's menu entry for the budget-approval detail report: raise the open one, or open one.

void ProjectClass::MenuClick() {
  if (module_.ApprovalReportHandle != 0) {
    auto it = module_.Windows.find(std::to_string(module_.ApprovalReportHandle));
    if (it != module_.Windows.end() && it->second) {
      ui::Form& window = *it->second;
      if (window.WindowState() == ui::vbMinimized) window.SetWindowState(ui::vbNormal);
      window.ZOrder(0);
      return;
    }
    // The recorded window is no longer in the collection: forget it, so that the menu opens a new one.
    module_.ApprovalReportHandle = 0;
  }
  auto& report = hooks_.frmContractReport;
  if (!report.NewWindow || !report.ShowReportIn) return;
  menuReport_ = report.NewWindow();
  const std::string date = module_.clsBase->Period().LoginDate();
  std::int32_t payID = 0;
  ReportKind kind = 1;  // "工程预算批复明细表"
  report.ShowReportIn(*menuReport_, date, date, 0, 0, payID, kind);
}

}  // namespace facade
