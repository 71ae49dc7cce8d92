// The project and contract list behind ProjectClass's frmListJobItem_* members. The default instance lives
// here, made on first use; members that drive the list do nothing while it is not loaded (they never load
// it unseen).
#include <memory>

#include "common/ModuleState.h"
#include "contracts/frmListJobItem.h"
#include "facade/WindowHooks.h"
#include "host/MainWindow.h"

namespace facade {

void Bind_frmListJobItem(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmListJobItem>>();
  auto instance = [window, &module]() -> items::frmListJobItem& {
    if (!*window) *window = std::make_unique<items::frmListJobItem>(module);
    return **window;
  };
  auto loaded = [window]() -> items::frmListJobItem* {
    return *window && (*window)->IsLoaded() ? window->get() : nullptr;
  };
  auto& list = hooks.frmListJobItem;
  list.Instance = [instance]() -> ui::Form& { return instance(); };
  // A child window of the host's main window, unless the caller names another owner.
  list.Show = [instance, &module](std::int16_t Modal, ui::Form* OwnerForm) {
    instance().Show(Modal, OwnerForm ? OwnerForm : &module.MainForm->Form());
  };
  list.ZOrder = [loaded](std::int16_t Position) {
    if (auto* w = loaded()) w->ZOrder(Position);
  };
  list.ListID = [loaded]() -> std::int32_t {
    auto* w = loaded();
    return w ? w->ListID() : 0;
  };
  list.intcboFindKind = [loaded] {
    if (auto* w = loaded()) w->intcboFindKind();
  };
  list.ToolRefresh = [loaded] {
    if (auto* w = loaded()) w->ToolRefresh();
    return false;
  };
  list.GetNewProjectName = [loaded]() -> std::string {
    auto* w = loaded();
    return w ? w->GetNewProjectName() : std::string();
  };
}

}  // namespace facade
