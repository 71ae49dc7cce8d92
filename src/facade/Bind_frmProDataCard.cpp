// The invoicing card behind ProjectClass.frmProDataCard_ShowCard: one default instance, made on first use and shown again for every project.
#include <cstdint>
#include <memory>
#include <string>

#include "common/ModuleState.h"
#include "contracts/frmProDataCard.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmProDataCard(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProDataCard>>();
  hooks.frmProDataCard.ShowCard = [window, &module](std::int32_t lngProjID, const std::string& strProj) {
    if (!*window) *window = std::make_unique<items::frmProDataCard>(module);
    (*window)->ShowCard(lngProjID, strProj);
  };
}

}  // namespace facade
