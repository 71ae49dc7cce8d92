#include <cstdint>
#include <memory>

#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "items/frmProjectIn.h"

namespace facade {

void Bind_frmProjectIn(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProjectIn>>();  // the default instance
  hooks.frmProjectIn.ShowMe = [window, &module]() -> std::int32_t {
    if (!*window) *window = std::make_unique<items::frmProjectIn>(module);
    return (*window)->ShowMe();
  };
}

}  // namespace facade
