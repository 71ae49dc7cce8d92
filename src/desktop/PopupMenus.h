// PopupMenus: the pop-up menu service of the desktop, and the building of QMenus from menu models.
//
// A pop-up shows the visible items of the model menu (separators for "-", sub-menus for items with items,
// disabled and checked as the items are) as a real QMenu at the given point of the form (twips in its
// client area), or at the mouse pointer when the point is 0, 0. It blocks until the user chooses or
// dismisses it and returns the chosen item; Form::PopupMenu then raises its Click.
#pragma once
#include "ui/Services.h"

class QMenu;

namespace desktop {

class PopupMenus : public ui::PopupMenuService {
 public:
  ui::Menu* PopupMenu(ui::Form& form, ui::Menu& menu, int x, int y) override;

  // Fills `target` with actions for the items of `menu` (cleared first). Each action carries the item's
  // window handle (property "kpHandle"); choosing one is left to the caller.
  static void Fill(QMenu& target, const ui::Menu& menu);
};

}  // namespace desktop
