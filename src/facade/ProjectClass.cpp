// The members of ProjectClass with logic of their own (the Own members of Members.def), its creation and
// its termination.
#include "facade/ProjectClass.h"

#include <exception>
#include <string>

#include "host/BaseService.h"
#include "host/MainWindow.h"
#include "host/Period.h"
#include "ui/Form.h"

namespace facade {

ProjectClass::ProjectClass() {
  module_.Self = this;
  BindWindows(hooks_, module_);
}

ProjectClass::~ProjectClass() {
  module_.ReleaseServices();
  menuReport_.reset();
  module_.Windows.clear();
  module_.ApprovalReportHandle = 0;
}

void ProjectClass::Release() {
  delete this;
}

// Contract windows: always the summary report (kind 2, "合同汇总表"); the caller's rt is not passed on.

Variant ProjectClass::frmContractPayment_ShowReport(std::int32_t lngJobID, ByRef<std::int32_t> lngPayID,
                                                    ByRef<ReportKind> rt, ByRef<std::int32_t> lngOrderID,
                                                    ByRef<std::int32_t> lngCustomerID) {
  ReportKind kind = 2;
  return CallHook(hooks_.frmContractPayment.ShowReport, lngJobID, lngPayID, kind, lngOrderID, lngCustomerID);
}

Variant ProjectClass::frmContractReport_ShowReport(const std::string& EndDate, const std::string& UseDate,
                                                   std::int32_t lngJobID, std::int32_t lngOrderID,
                                                   ByRef<std::int32_t> lngPayID, ByRef<ReportKind> rt) {
  ReportKind kind = 2;
  return CallHook(hooks_.frmContractReport.ShowReport, EndDate, UseDate, lngJobID, lngOrderID, lngPayID,
                  kind);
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
    CallHook(list.Show, Modal, OwnerForm);
  } catch (const std::exception&) {
  }
}

// Final-account items.

std::int32_t ProjectClass::frmProjectIn_ShowMe() {
  try {
    CallHook(hooks_.frmProjectIn.ShowMe);
  } catch (const std::exception&) {
  }
  return 0;
}

void ProjectClass::frmProjectItemList_Show(std::int16_t Modal, ui::Form* OwnerForm) {
  auto& list = hooks_.frmProjectItemList;
  CallHook(list.Show, Modal, OwnerForm);
  if (list.Instance) module_.MainForm->ChildActive(list.Instance().hWnd());
}

void ProjectClass::frmProjectItemList_ShowMe() {
  // A fresh window every time; errors are ignored and the next step runs.
  try {
    CallHook(hooks_.frmProjectItemList.Unload);
  } catch (const std::exception&) {
  }
  try {
    CallHook(hooks_.frmProjectItemList.ShowMe);
  } catch (const std::exception&) {
  }
}

void ProjectClass::frmProjectItemPropertiy_ShowMe(std::int32_t lngClassID) {
  if (lngClassID <= 0) return;
  CallHook(hooks_.frmProjectItemPropertiy.ShowMe, lngClassID);
}

bool ProjectClass::frmProjectStandard_ShowMe() {
  bool result = false;
  try {
    result = CallHook(hooks_.frmProjectStandard.ShowMe);
  } catch (const std::exception&) {
  }
  return result;
}

// Apportionment: nothing opens for an ID of 0 or less.

void ProjectClass::frmProjExpenseApportion_ShowMe(std::int32_t lngID) {
  if (lngID <= 0) return;
  CallHook(hooks_.frmProjExpenseApportion.ShowMe, lngID);
}

void ProjectClass::frmProjItemApportion_ShowMe(std::int32_t lngID) {
  if (lngID <= 0) return;
  CallHook(hooks_.frmProjItemApportion.ShowMe, lngID);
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
