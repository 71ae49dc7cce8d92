// Small value types and constants shared by the controls.
#pragma once
#include <cstdint>

namespace ui {

// A window handle: a unique number per control and form, never reused while the program runs.
using Handle = int32_t;

// A colour as 0x00BBGGRR. In per-cell colours of a flex grid, 0 means "the grid's default colour".
using Color = uint32_t;
constexpr Color RGB(int r, int g, int b) {
  return Color(r & 255) | Color(g & 255) << 8 | Color(b & 255) << 16;
}
constexpr Color vbBlack = 0x000000, vbWhite = 0xFFFFFF, vbRed = 0x0000FF, vbGreen = 0x00FF00,
                vbBlue = 0xFF0000;
constexpr Color vbButtonFace = 0x8000000F;  // a system colour: the renderer resolves it
constexpr Color vbWindowBackground = 0x80000005;
constexpr Color vbWindowText = 0x80000008;
constexpr Color vbHighlight = 0x8000000D;
constexpr Color vbHighlightText = 0x8000000E;

// A picture supplied by the host (an icon, cursor or bitmap from its resources). id 0 = none.
struct Picture {
  int id = 0;
  int kind = 0;  // 0 bitmap, 1 icon, 2 cursor
  bool operator==(const Picture&) const = default;
};

// MousePointer values.
constexpr int vbDefault = 0;
constexpr int vbArrow = 1;
constexpr int vbCrosshair = 2;
constexpr int vbIbeam = 3;
constexpr int vbSizeWE = 9;
constexpr int vbHourglass = 11;
constexpr int vbNoDrop = 12;
constexpr int vbCustom = 99;

// Text alignment of labels and text boxes.
constexpr int vbLeftJustify = 0;
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;

// Form window states.
constexpr int vbNormal = 0;
constexpr int vbMinimized = 1;
constexpr int vbMaximized = 2;

// Show modes.
constexpr int vbModeless = 0;
constexpr int vbModal = 1;

// Why a form is unloading (QueryUnload's mode).
constexpr int vbFormControlMenu = 0;  // the user closed it (close box, Alt+F4)
constexpr int vbFormCode = 1;         // the program unloaded it
constexpr int vbAppWindows = 2;
constexpr int vbAppTaskManager = 3;
constexpr int vbFormMDIForm = 4;  // the MDI parent is closing
constexpr int vbFormOwner = 5;    // the owner form is closing

// Check box values.
constexpr int vbUnchecked = 0;
constexpr int vbChecked = 1;
constexpr int vbGrayed = 2;

// Drag actions and drag-over states.
constexpr int vbDragCancel = 0;
constexpr int vbBeginDrag = 1;
constexpr int vbEndDrag = 2;
constexpr int vbEnter = 0;
constexpr int vbLeave = 1;
constexpr int vbOver = 2;

}  // namespace ui
