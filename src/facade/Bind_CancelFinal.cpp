// frmFinalCancel_CancelFinal: cancels the final accounts of one project (the window FinalCancel is bound
// with the window).
#include <string>

#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "final/CancelFinal.h"

namespace facade {

void Bind_CancelFinal(WindowHooks& hooks, common::Module& module) {
  hooks.frmFinalCancel.CancelFinal = [&module](std::int32_t lngClassID2, const std::string& strClassCode) {
    items::CancelFinal(module, lngClassID2, strClassCode);
  };
}

}  // namespace facade
