// The account check behind ProjectClass.frmProjectCheckBalance_ShowMe: a modal window, made afresh for every showing
// once the previous one has closed.
#include <memory>

#include "apportion/frmProjectCheckBalance.h"
#include "common/ModuleState.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmProjectCheckBalance(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProjectCheckBalance>>();
  hooks.frmProjectCheckBalance.ShowMe = [window, &module] {
    if (!*window || !(*window)->IsLoaded()) *window = std::make_unique<items::frmProjectCheckBalance>(module);
    (*window)->ShowMe();
  };
}

}  // namespace facade
