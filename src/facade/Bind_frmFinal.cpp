// The final-accounts wizard behind ProjectClass.frmFinal_Final: one instance, made afresh once the
// previous one has closed (a wizard that a pre-check kept from opening stays loaded and is used again).
#include <memory>

#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "final/frmFinal.h"

namespace facade {

void Bind_frmFinal(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmFinal>>();
  hooks.frmFinal.Final = [window, &module] {
    if (!*window || !(*window)->IsLoaded()) *window = std::make_unique<items::frmFinal>(module);
    (*window)->Final();
  };
}

}  // namespace facade
