// The item property card in the window seam: ShowMe opens the card of an item modally.
#include <cstdint>
#include <memory>

#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "items/frmProjectItemPropertiy.h"

namespace facade {

void Bind_frmProjectItemPropertiy(WindowHooks& hooks, common::Module& module) {
  // The default instance. A card that was closed is made afresh for the next opening, so that it starts
  // with empty boxes and grids as a newly loaded window does.
  auto card = std::make_shared<std::unique_ptr<items::frmProjectItemPropertiy>>();
  hooks.frmProjectItemPropertiy.ShowMe = [card, &module](std::int32_t lngClassID) {
    if (!*card || !(*card)->IsLoaded()) *card = std::make_unique<items::frmProjectItemPropertiy>(module);
    (*card)->ShowMe(lngClassID);
  };
}

}  // namespace facade
