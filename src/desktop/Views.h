// The views of the kinds of control, made by MakeControlView (ControlView.h).
#pragma once
#include <memory>

namespace ui {
class Control;
}

namespace desktop {

class ControlView;
class FormView;

// Push, check and option buttons, labels, frames, lines, tab controls (BasicViews.cpp).
std::unique_ptr<ControlView> MakeBasicView(FormView& form, ui::Control& c);
// Picture boxes, with the host list or report grid drawn into them (PictureView.cpp).
std::unique_ptr<ControlView> MakePictureView(FormView& form, ui::Control& c);
// Text boxes and the maker's boxes built on them: TEdit, CalEdit, Calendar, ListText (TextViews.cpp).
std::unique_ptr<ControlView> MakeTextView(FormView& form, ui::Control& c);
// Combo and list boxes (ListViews.cpp).
std::unique_ptr<ControlView> MakeListView(FormView& form, ui::Control& c);
// The flex grid (GridView.cpp).
std::unique_ptr<ControlView> MakeGridView(FormView& form, ui::Control& c);

}  // namespace desktop
