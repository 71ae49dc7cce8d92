// The funds-allocated-in card behind ProjectClass.frmEnterPriceCard_ShowCard: one default instance, made on first use and shown again for every project.
#include <cstdint>
#include <memory>
#include <string>

#include "common/ModuleState.h"
#include "contracts/frmEnterPriceCard.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmEnterPriceCard(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmEnterPriceCard>>();
  hooks.frmEnterPriceCard.ShowCard = [window, &module](std::int32_t lngProjID, const std::string& strProj) {
    if (!*window) *window = std::make_unique<items::frmEnterPriceCard>(module);
    (*window)->ShowCard(lngProjID, strProj);
  };
}

}  // namespace facade
