// The cancel window behind ProjectClass.frmFinalCancel_FinalCancel: one instance, made afresh once the
// previous one has closed.
#include <memory>

#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "final/frmFinalCancel.h"

namespace facade {

void Bind_frmFinalCancel(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmFinalCancel>>();
  hooks.frmFinalCancel.FinalCancel = [window, &module] {
    if (!*window || !(*window)->IsLoaded()) *window = std::make_unique<items::frmFinalCancel>(module);
    (*window)->FinalCancel();
  };
}

}  // namespace facade
