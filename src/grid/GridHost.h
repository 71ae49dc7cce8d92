// GridHost: what a Grid needs of the host's services: the decimals of amounts and of other numbers, the
// scroll-bar sizes, reading a number from a cell text, the drag pictures, a new list-settings object and
// the frames of the totals row. The module implements it over its host references; StandaloneGridHost
// serves tests, benchmarks and grids without a host.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Basics.h"

namespace host {
class ListSet;
}

namespace grid {

using ListSet = host::ListSet;

class GridHost {
 public:
  virtual ~GridHost() = default;
  virtual int AmountDecimals() = 0;   // decimals of money amounts
  virtual int NumberDecimals() = 0;   // decimals of the other numeric kind
  virtual int ScrollBarWidth() = 0;   // twips a vertical scroll bar takes
  virtual int ScrollBarHeight() = 0;  // twips a horizontal scroll bar takes
  // A cell text as a number; thousands separators allowed; 0 when it is none.
  virtual double TextToDouble(std::string_view text) = 0;
  // A picture of the host's resources (kind 0 bitmap, 1 icon, 2 cursor); false when there is none.
  virtual bool LoadHostPicture(ui::Picture& picture, int resourceNumber, int kind) = 0;
  // A new list-settings object for a grid; nullptr lets the grid keep its settings in memory.
  virtual std::unique_ptr<ListSet> NewListSet() = 0;
  // Frames an area of a window (twips, relative to the window).
  virtual void DrawFrame(ui::Handle window, int left, int top, int width, int height) = 0;
  // Frames one cell of a totals row in grey within the paint clip rectangle (twips on the window).
  virtual void DrawTotalFrame(std::int64_t device, int left, int top, int right, int bottom, int clipLeft,
                              int clipTop, int clipRight, int clipBottom, int color) = 0;
};

// A host of fixed settings that records the frames asked for.
class StandaloneGridHost : public GridHost {
 public:
  struct Frame {
    bool total = false;  // a totals cell (DrawTotalFrame) or the outer frame (DrawFrame)
    int left = 0, top = 0, right = 0, bottom = 0;
  };

  int amountDecimals = 2;
  int numberDecimals = 4;
  int scrollBarWidth = 255;
  int scrollBarHeight = 255;
  std::vector<Frame> frames;

  int AmountDecimals() override { return amountDecimals; }
  int NumberDecimals() override { return numberDecimals; }
  int ScrollBarWidth() override { return scrollBarWidth; }
  int ScrollBarHeight() override { return scrollBarHeight; }
  double TextToDouble(std::string_view text) override;
  bool LoadHostPicture(ui::Picture& picture, int resourceNumber, int kind) override;
  std::unique_ptr<ListSet> NewListSet() override;
  void DrawFrame(ui::Handle window, int left, int top, int width, int height) override;
  void DrawTotalFrame(std::int64_t device, int left, int top, int right, int bottom, int clipLeft, int clipTop,
                      int clipRight, int clipBottom, int color) override;
};

}  // namespace grid
