// ProjectClass: the module's one public class. It holds the module state (the host's ten references,
// the window collection, the approval-report handle and the menu report window), opens the windows
// through WindowHooks, and answers late-bound calls from the member table.
#pragma once
#include <memory>

#include "common/ModuleState.h"
#include "facade/KpProjectClass.h"
#include "facade/WindowHooks.h"

namespace facade {

class ProjectClass final : public _ProjectClass {
 public:
  ProjectClass();
  // Termination: releases the module references in the host's order, then the windows.
  ~ProjectClass() override;
  ProjectClass(const ProjectClass&) = delete;
  ProjectClass& operator=(const ProjectClass&) = delete;

  void MainForm(std::shared_ptr<host::MainWindow> value) override;
  void clsBase(std::shared_ptr<host::BaseService> value) override;
  void clsBaseClass(std::shared_ptr<host::BaseClassService> value) override;
  void clsEniv(std::shared_ptr<host::EnvironmentService> value) override;
  void clsFilter(std::shared_ptr<host::FilterService> value) override;
  void clsRight(std::shared_ptr<host::RightService> value) override;
  void clsSys(std::shared_ptr<host::SysService> value) override;
  void clsReportBook(std::shared_ptr<host::ReportBookService> value) override;
  void clsCard(std::shared_ptr<host::CardService> value) override;
  void clsBusinessPub(std::shared_ptr<host::BusinessPubService> value) override;

  void frmBalCKCard_Project(const std::string& value) override;
  void frmBalCKCard_Show(std::int16_t Modal = 0, ui::Form* OwnerForm = nullptr) override;
  void FrmBargainCard_ShowMe(std::int32_t lngCustomerID, std::int32_t lngJobID = 0,
                             std::int32_t lngOrderID = 0) override;
  Variant frmContractPayment_ShowReport(std::int32_t lngJobID = 0, ByRef<std::int32_t> lngPayID = 0,
                                        ByRef<ReportKind> rt = 2, ByRef<std::int32_t> lngOrderID = 0,
                                        ByRef<std::int32_t> lngCustomerID = 0) override;
  void frmContractPayment_ZOrder(std::int16_t Position = 0) override;
  Variant frmContractReport_ShowReport(const std::string& EndDate = "", const std::string& UseDate = "",
                                       std::int32_t lngJobID = 0, std::int32_t lngOrderID = 0,
                                       ByRef<std::int32_t> lngPayID = 0, ByRef<ReportKind> rt = 2) override;
  void frmEnterPriceCard_ShowCard(std::int32_t lngProjID, const std::string& strProj) override;
  void frmFinal_Final() override;
  void frmFinalCancel_FinalCancel() override;
  void frmFinalCancel_CancelFinal(std::int32_t lngClassID2, const std::string& strClassCode) override;
  void frmListJobItem_Show(std::int16_t Modal = 0, ui::Form* OwnerForm = nullptr) override;
  void frmListJobItem_ZOrder(std::int16_t Position = 0) override;
  std::int32_t frmListJobItem_ListID() override;
  void frmListJobItem_intcboFindKind() override;
  bool frmListJobItem_ToolRefresh() override;
  std::string frmListJobItem_GetNewProjectName() override;
  void frmProDataCard_ShowCard(std::int32_t lngProjID, const std::string& strProj) override;
  void frmProjectCheckBalance_ShowMe() override;
  std::int32_t frmProjectIn_ShowMe() override;
  void frmProjectItemList_mclsMainControl_ToolRefresh() override;
  void frmProjectItemList_sstPagesTab(std::int16_t value) override;
  void frmProjectItemList_Show(std::int16_t Modal = 0, ui::Form* OwnerForm = nullptr) override;
  void frmProjectItemList_ShowMe() override;
  Variant frmProjectItemList_FinishToFixed() override;
  void frmProjectItemPropertiy_ShowMe(std::int32_t lngClassID) override;
  bool frmProjectStandard_ShowMe() override;
  void frmProjExpenseApportion_ShowMe(std::int32_t lngID = 0) override;
  void frmProjFixedCheckBalance_ShowMe() override;
  void frmProjFixedDetail_ShowMe(std::int32_t lngID = 0) override;
  void frmProjItemApportion_ShowMe(std::int32_t lngID = 0) override;
  void MenuClick() override;

  using _ProjectClass::Invoke;
  Variant Invoke(DispId dispid, std::span<Variant> args) override;
  Variant Invoke(std::string_view name, std::span<Variant> args) override;
  DispId GetIDOfName(std::string_view name) override;

  void Release() override;

  // Not part of the interface: what the window bindings and the tests reach.
  common::Module& Module() { return module_; }
  WindowHooks& Hooks() { return hooks_; }
  // The budget-approval report window MenuClick opened last (nullptr before the first).
  const std::shared_ptr<ui::Form>& MenuReportWindow() const { return menuReport_; }

 private:
  common::Module module_;
  std::shared_ptr<ui::Form> menuReport_;
  // Declared last: the windows the hooks hold go first, while the module state they refer to still exists.
  WindowHooks hooks_;
};

}  // namespace facade
