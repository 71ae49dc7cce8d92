// frmProjectItemList_FinishToFixed: the transfer to fixed assets. Its result is always empty.
#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "final/FixedTransfer.h"

namespace facade {

void Bind_FinishToFixed(WindowHooks& hooks, common::Module& module) {
  hooks.frmProjectItemList.FinishToFixed = [&module] {
    items::FinishToFixed(module);
    return Variant();
  };
}

}  // namespace facade
