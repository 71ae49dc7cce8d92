#include "common/ModuleState.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_CancelFinal(WindowHooks& hooks, common::Module& module);
void Bind_FinishToFixed(WindowHooks& hooks, common::Module& module);
void Bind_FrmBargainCard(WindowHooks& hooks, common::Module& module);
void Bind_frmBalCKCard(WindowHooks& hooks, common::Module& module);
void Bind_frmContractPayment(WindowHooks& hooks, common::Module& module);
void Bind_frmContractReport(WindowHooks& hooks, common::Module& module);
void Bind_frmEnterPriceCard(WindowHooks& hooks, common::Module& module);
void Bind_frmFinal(WindowHooks& hooks, common::Module& module);
void Bind_frmFinalCancel(WindowHooks& hooks, common::Module& module);
void Bind_frmListJobItem(WindowHooks& hooks, common::Module& module);
void Bind_frmProDataCard(WindowHooks& hooks, common::Module& module);
void Bind_frmProjExpenseApportion(WindowHooks& hooks, common::Module& module);
void Bind_frmProjFixedCheckBalance(WindowHooks& hooks, common::Module& module);
void Bind_frmProjFixedDetail(WindowHooks& hooks, common::Module& module);
void Bind_frmProjItemApportion(WindowHooks& hooks, common::Module& module);
void Bind_frmProjectCheckBalance(WindowHooks& hooks, common::Module& module);
void Bind_frmProjectIn(WindowHooks& hooks, common::Module& module);
void Bind_frmProjectItemList(WindowHooks& hooks, common::Module& module);
void Bind_frmProjectItemPropertiy(WindowHooks& hooks, common::Module& module);
void Bind_frmProjectStandard(WindowHooks& hooks, common::Module& module);

// Each window, once built, fills its group here (see README.md); until then its members do nothing.
void BindWindows(WindowHooks& hooks, common::Module& module) {
  Bind_CancelFinal(hooks, module);
  Bind_FinishToFixed(hooks, module);
  Bind_FrmBargainCard(hooks, module);
  Bind_frmBalCKCard(hooks, module);
  Bind_frmContractPayment(hooks, module);
  Bind_frmContractReport(hooks, module);
  Bind_frmEnterPriceCard(hooks, module);
  Bind_frmFinal(hooks, module);
  Bind_frmFinalCancel(hooks, module);
  Bind_frmListJobItem(hooks, module);
  Bind_frmProDataCard(hooks, module);
  Bind_frmProjExpenseApportion(hooks, module);
  Bind_frmProjFixedCheckBalance(hooks, module);
  Bind_frmProjFixedDetail(hooks, module);
  Bind_frmProjItemApportion(hooks, module);
  Bind_frmProjectCheckBalance(hooks, module);
  Bind_frmProjectIn(hooks, module);
  Bind_frmProjectItemList(hooks, module);
  Bind_frmProjectItemPropertiy(hooks, module);
  Bind_frmProjectStandard(hooks, module);
}

}  // namespace facade
