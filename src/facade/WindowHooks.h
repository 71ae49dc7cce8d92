// WindowHooks: the window operations the members of ProjectClass call, one group per window. A window
// plugs in by filling its group in BindWindows (BindWindows.cpp); an empty hook makes the member do
// nothing (a missing result is 0, false, an empty text or an empty Variant). ProjectClass keeps the
// members' own checks (IDs of 0 or less, the report kind it passes, the visible check, ignored errors),
// so a hook only does what the window's own member does.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "facade/Variant.h"
#include "host/Types.h"

namespace common {
struct Module;
}

namespace facade {

// Approved-amount balance check.
struct BalCKCardHooks {
  std::function<void(const std::string& value)> Project;  // the project text, read when the window loads
  std::function<void(std::int16_t Modal, ui::Form* OwnerForm)> Show;
};

// Contract content card.
struct BargainCardHooks {
  std::function<void(std::int32_t lngCustomerID, std::int32_t lngJobID, std::int32_t lngOrderID)> ShowMe;
};

// Contract payment report (the shared window).
struct ContractPaymentHooks {
  std::function<Variant(std::int32_t lngJobID, std::int32_t& lngPayID, ReportKind& rt,
                        std::int32_t& lngOrderID, std::int32_t& lngCustomerID)>
      ShowReport;
  std::function<void(std::int16_t Position)> ZOrder;
};

// Budget-approval report: the shared window, and further windows of their own (the one MenuClick opens).
struct ContractReportHooks {
  using ShowReportFn =
      std::function<Variant(const std::string& EndDate, const std::string& UseDate, std::int32_t lngJobID,
                            std::int32_t lngOrderID, std::int32_t& lngPayID, ReportKind& rt)>;
  ShowReportFn ShowReport;  // on the shared window
  // A new window, loaded by nobody yet; ProjectClass keeps it as the menu report window.
  std::function<std::shared_ptr<ui::Form>()> NewWindow;
  // ShowReport on a window NewWindow made.
  std::function<Variant(ui::Form& window, const std::string& EndDate, const std::string& UseDate,
                        std::int32_t lngJobID, std::int32_t lngOrderID, std::int32_t& lngPayID,
                        ReportKind& rt)>
      ShowReportIn;
};

// Funds allocated in; invoicing data.
struct ProjectCardHooks {
  std::function<void(std::int32_t lngProjID, const std::string& strProj)> ShowCard;
};

// Final-accounts wizard.
struct FinalHooks {
  std::function<void()> Final;
};

// Cancel final accounts.
struct FinalCancelHooks {
  std::function<void()> FinalCancel;
  std::function<void(std::int32_t lngClassID2, const std::string& strClassCode)> CancelFinal;
};

// Project and contract list.
struct ListJobItemHooks {
  std::function<ui::Form&()> Instance;  // the shared window (created on first use): Visible, hWnd
  std::function<void(std::int16_t Modal, ui::Form* OwnerForm)> Show;
  std::function<void(std::int16_t Position)> ZOrder;
  std::function<std::int32_t()> ListID;
  std::function<void()> intcboFindKind;
  std::function<bool()> ToolRefresh;
  std::function<std::string()> GetNewProjectName;
};

// Final-account item list.
struct ProjectItemListHooks {
  std::function<ui::Form&()> Instance;  // the shared window (created on first use): hWnd
  std::function<void(std::int16_t Modal, ui::Form* OwnerForm)> Show;
  std::function<void()> Unload;  // unloads the window when it is loaded; the next use loads a fresh one
  std::function<void()> ShowMe;  // as a child of MainForm, brought to front
  std::function<void()> mclsMainControl_ToolRefresh;
  std::function<void(std::int16_t page)> sstPagesTab;
  std::function<Variant()> FinishToFixed;
};

// Windows opened by one ShowMe with an item or project ID (0 allowed where the member lets it through).
struct ShowMeIdHooks {
  std::function<void(std::int32_t id)> ShowMe;
};

// Windows opened by one ShowMe without arguments.
struct ShowMeHooks {
  std::function<void()> ShowMe;
};

struct WindowHooks {
  BalCKCardHooks frmBalCKCard;
  BargainCardHooks FrmBargainCard;
  ContractPaymentHooks frmContractPayment;
  ContractReportHooks frmContractReport;
  ProjectCardHooks frmEnterPriceCard;
  FinalHooks frmFinal;
  FinalCancelHooks frmFinalCancel;
  ListJobItemHooks frmListJobItem;
  ProjectCardHooks frmProDataCard;
  ShowMeHooks frmProjectCheckBalance;
  struct {
    std::function<std::int32_t()> ShowMe;  // its result is ignored
  } frmProjectIn;
  ProjectItemListHooks frmProjectItemList;
  ShowMeIdHooks frmProjectItemPropertiy;  // lngClassID
  struct {
    std::function<bool()> ShowMe;
  } frmProjectStandard;
  ShowMeIdHooks frmProjExpenseApportion;  // lngID
  ShowMeHooks frmProjFixedCheckBalance;
  ShowMeIdHooks frmProjFixedDetail;    // lngID, 0 = no item chosen
  ShowMeIdHooks frmProjItemApportion;  // lngID
};

// Fills the hooks of the windows that exist. ProjectClass calls it once, when it is created; the windows
// it binds keep the module state for the life of the object.
void BindWindows(WindowHooks& hooks, common::Module& module);

}  // namespace facade
