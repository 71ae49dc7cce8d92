// The contract content card behind ProjectClass.FrmBargainCard_ShowMe: one default instance, made on first
// use. Its payment button opens the detail of the default contract payment report.
#include <cstdint>
#include <memory>

#include "common/ModuleState.h"
#include "contracts/FrmBargainCard.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_FrmBargainCard(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::FrmBargainCard>>();
  auto* payment = &hooks.frmContractPayment;
  hooks.FrmBargainCard.ShowMe = [window, &module, payment](std::int32_t lngCustomerID, std::int32_t lngJobID,
                                                           std::int32_t lngOrderID) {
    if (!*window) {
      *window = std::make_unique<items::FrmBargainCard>(
          module, [payment](std::int32_t project, std::int32_t order, std::int32_t customer) {
            if (payment->ShowPayDetail) payment->ShowPayDetail(project, order, customer);
          });
    }
    (*window)->ShowMe(lngCustomerID, lngJobID, lngOrderID);
  };
}

}  // namespace facade
