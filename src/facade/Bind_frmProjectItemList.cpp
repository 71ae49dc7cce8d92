// The final-account item list behind ProjectClass's frmProjectItemList_* members. The default instance
// lives here; ShowMe always gets a fresh one (the member unloads the old one first).
#include <memory>

#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "items/frmProjectItemList.h"

namespace facade {

void Bind_frmProjectItemList(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmProjectItemList>>();
  auto instance = [window, &module]() -> items::frmProjectItemList& {
    if (!*window) *window = std::make_unique<items::frmProjectItemList>(module);
    return **window;
  };
  auto& list = hooks.frmProjectItemList;
  list.Instance = [instance]() -> ui::Form& { return instance(); };
  list.Show = [instance](std::int16_t Modal, ui::Form* OwnerForm) { instance().Show(Modal, OwnerForm); };
  list.Unload = [window] {
    if (!*window) return;
    if ((*window)->IsLoaded() && !(*window)->UnloadForm()) return;
    window->reset();
  };
  list.ShowMe = [instance] { instance().ShowMe(); };
  list.mclsMainControl_ToolRefresh = [window] {
    if (*window && (*window)->IsLoaded()) (*window)->mclsMainControl_ToolRefresh();
  };
  list.sstPagesTab = [instance](std::int16_t page) { instance().sstPagesTab(page); };
  // FinishToFixed (the transfer to fixed assets) is bound with the transfer itself.
}

}  // namespace facade
