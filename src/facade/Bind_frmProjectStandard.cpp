#include <memory>

#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "items/frmProjectStandard.h"

namespace facade {

void Bind_frmProjectStandard(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProjectStandard>>();  // the default instance
  hooks.frmProjectStandard.ShowMe = [window, &module] {
    if (!*window) *window = std::make_unique<items::frmProjectStandard>(module);
    return (*window)->ShowMe();
  };
}

}  // namespace facade
