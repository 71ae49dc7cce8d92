// The approved-amount balance check behind ProjectClass.frmBalCKCard_Project and frmBalCKCard_Show: one
// default instance, made on first use; the project text waits in it until the window loads.
#include <cstdint>
#include <memory>
#include <string>

#include "common/ModuleState.h"
#include "contracts/frmBalCKCard.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmBalCKCard(WindowHooks& hooks, common::Module& module) {
  auto window = std::make_shared<std::unique_ptr<items::frmBalCKCard>>();
  auto instance = [window, &module]() -> items::frmBalCKCard& {
    if (!*window) *window = std::make_unique<items::frmBalCKCard>(module);
    return **window;
  };
  hooks.frmBalCKCard.Project = [instance](const std::string& text) { instance().SetProject(text); };
  hooks.frmBalCKCard.Show = [instance](std::int16_t modal, ui::Form* owner) { instance().Show(modal, owner); };
}

}  // namespace facade
