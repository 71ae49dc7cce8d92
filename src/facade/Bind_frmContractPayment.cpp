// The contract payment report behind ProjectClass.frmContractPayment_*: one default summary window, made on
// first use and shown again for every call; its detail window also serves the contract card's payments.
#include <cstdint>
#include <memory>

#include "common/ModuleState.h"
#include "contracts/frmContractPayment.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmContractPayment(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmContractPayment>>();
  auto instance = [window, &module]() -> items::frmContractPayment& {
    if (!*window) *window = std::make_unique<items::frmContractPayment>(module);
    return **window;
  };
  auto& report = hooks.frmContractPayment;
  report.ShowReport = [instance](std::int32_t lngJobID, std::int32_t& lngPayID, ReportKind& rt,
                                 std::int32_t& lngOrderID, std::int32_t& lngCustomerID) {
    instance().ShowReport(lngJobID, lngPayID, rt, lngOrderID, lngCustomerID);
    return Variant();
  };
  report.ZOrder = [window](std::int16_t Position) {
    if (*window && (*window)->IsLoaded()) (*window)->ZOrder(Position);
  };
  // The default summary need not be open: its detail window is made without it.
  report.ShowPayDetail = [instance](std::int32_t project, std::int32_t order, std::int32_t customer) {
    items::frmContractPayment& detail = instance().mfrmPayDetail();
    std::int32_t payID = 0, rt = items::frmContractPayment::kDetail;
    detail.ShowReport(project, payID, rt, order, customer);
    if (detail.IsLoaded()) detail.ZOrder(0);
  };
}

}  // namespace facade
