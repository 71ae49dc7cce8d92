#include "common/ModuleState.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmProjectItemPropertiy(WindowHooks& hooks, common::Module& module);

// Each window, once built, fills its group here (see README.md); until then its members do nothing.
void BindWindows(WindowHooks& hooks, common::Module& module) {
  (void)hooks;
  (void)module;
  Bind_frmProjectItemPropertiy(hooks, module);
}

}  // namespace facade
