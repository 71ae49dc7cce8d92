// The Grid's host services taken from the module's host references: what every window's grids use.
#pragma once
#include "grid/GridHost.h"

namespace common {
struct Module;
}

namespace grid {

class ModuleGridHost : public GridHost {
 public:
  explicit ModuleGridHost(const common::Module& module) : m_(module) {}
  int AmountDecimals() override;
  int NumberDecimals() override;
  int ScrollBarWidth() override;
  int ScrollBarHeight() override;
  double TextToDouble(std::string_view text) override;
  bool LoadHostPicture(ui::Picture& picture, int resourceNumber, int kind) override;
  std::unique_ptr<ListSet> NewListSet() override;
  void DrawFrame(ui::Handle window, int left, int top, int width, int height) override;
  void DrawTotalFrame(std::int64_t device, int left, int top, int right, int bottom, int clipLeft, int clipTop,
                      int clipRight, int clipBottom, int color) override;

 private:
  const common::Module& m_;
};

}  // namespace grid
