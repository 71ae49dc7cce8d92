// The construction-cost apportionment window behind ProjectClass.frmProjItemApportion_ShowMe: one modeless
// instance, made afresh once the previous one has closed.
#include <cstdint>
#include <memory>

#include "apportion/frmProjItemApportion.h"
#include "common/ModuleState.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmProjItemApportion(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProjItemApportion>>();
  hooks.frmProjItemApportion.ShowMe = [window, &module](std::int32_t lngID) {
    if (!*window || !(*window)->IsLoaded()) *window = std::make_unique<items::frmProjItemApportion>(module);
    (*window)->ShowMe(lngID);
  };
}

}  // namespace facade
