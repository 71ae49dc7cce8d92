// The asset detail window behind ProjectClass.frmProjFixedDetail_ShowMe: one modeless instance, made
// afresh once the previous one has closed.
#include <cstdint>
#include <memory>

#include "apportion/frmProjFixedDetail.h"
#include "common/ModuleState.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmProjFixedDetail(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProjFixedDetail>>();
  hooks.frmProjFixedDetail.ShowMe = [window, &module](std::int32_t lngID) {
    if (!*window || !(*window)->IsLoaded()) *window = std::make_unique<items::frmProjFixedDetail>(module);
    (*window)->ShowMe(lngID);
  };
}

}  // namespace facade
