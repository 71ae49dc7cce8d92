#include "grid/ModuleGridHost.h"

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/EnvironmentService.h"
#include "host/ListFactory.h"
#include "host/ListSet.h"

namespace grid {

int ModuleGridHost::AmountDecimals() { return m_.clsBase->AmountDecimals(); }
int ModuleGridHost::NumberDecimals() { return m_.clsBase->NumberDecimals(); }
int ModuleGridHost::ScrollBarWidth() { return m_.clsEniv->ScrollBarWidth(); }
int ModuleGridHost::ScrollBarHeight() { return m_.clsEniv->ScrollBarHeight(); }
double ModuleGridHost::TextToDouble(std::string_view text) { return common::TextToDouble(m_, text); }

bool ModuleGridHost::LoadHostPicture(ui::Picture& picture, int resourceNumber, int kind) {
  return common::LoadHostPicture(m_, picture, resourceNumber, kind);
}

std::unique_ptr<ListSet> ModuleGridHost::NewListSet() { return m_.clsBaseClass->Lists().NewListSet(); }

void ModuleGridHost::DrawFrame(ui::Handle window, int left, int top, int width, int height) {
  common::DrawFrame(m_, window, left, top, width, height);
}

void ModuleGridHost::DrawTotalFrame(std::int64_t device, int left, int top, int right, int bottom, int clipLeft,
                                    int clipTop, int clipRight, int clipBottom, int color) {
  common::DrawTotalFrame(m_, device, left, top, right, bottom, clipLeft, clipTop, clipRight, clipBottom, color);
}

}  // namespace grid
