// The expense apportionment window behind ProjectClass.frmProjExpenseApportion_ShowMe: one modeless
// instance, made afresh once the previous one has closed.
#include <cstdint>
#include <memory>

#include "apportion/frmProjExpenseApportion.h"
#include "common/ModuleState.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmProjExpenseApportion(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProjExpenseApportion>>();
  hooks.frmProjExpenseApportion.ShowMe = [window, &module](std::int32_t lngID) {
    if (!*window || !(*window)->IsLoaded())
      *window = std::make_unique<items::frmProjExpenseApportion>(module);
    (*window)->ShowMe(lngID);
  };
}

}  // namespace facade
