// The asset-investment check behind ProjectClass.frmProjFixedCheckBalance_ShowMe: a modal window, made afresh for every showing
// once the previous one has closed.
#include <memory>

#include "apportion/frmProjFixedCheckBalance.h"
#include "common/ModuleState.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmProjFixedCheckBalance(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProjFixedCheckBalance>>();
  hooks.frmProjFixedCheckBalance.ShowMe = [window, &module] {
    if (!*window || !(*window)->IsLoaded()) *window = std::make_unique<items::frmProjFixedCheckBalance>(module);
    (*window)->ShowMe();
  };
}

}  // namespace facade
