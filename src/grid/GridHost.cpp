#include "grid/GridHost.h"

#include "grid/MemoryListSet.h"
#include "grid/NumberText.h"

namespace grid {

double StandaloneGridHost::TextToDouble(std::string_view text) { return CellNumber(text); }

bool StandaloneGridHost::LoadHostPicture(ui::Picture& picture, int resourceNumber, int kind) {
  picture = ui::Picture{resourceNumber, kind};
  return true;
}

std::unique_ptr<ListSet> StandaloneGridHost::NewListSet() { return std::make_unique<MemoryListSet>(); }

void StandaloneGridHost::DrawFrame(ui::Handle, int left, int top, int width, int height) {
  frames.push_back(Frame{false, left, top, left + width, top + height});
}

void StandaloneGridHost::DrawTotalFrame(std::int64_t, int left, int top, int right, int bottom, int, int, int, int,
                                        int) {
  frames.push_back(Frame{true, left, top, right, bottom});
}

}  // namespace grid
