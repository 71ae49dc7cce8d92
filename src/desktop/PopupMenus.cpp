#include "desktop/PopupMenus.h"

#include <QCursor>
#include <QMenu>

#include "desktop/FormView.h"
#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace desktop {

void PopupMenus::Fill(QMenu& target, const ui::Menu& menu) {
  target.clear();
  for (ui::Menu* item : menu.Items()) {
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      target.addSeparator();
      continue;
    }
    if (!item->Items().empty()) {
      QMenu* sub = target.addMenu(Q(item->Caption()));
      sub->menuAction()->setEnabled(item->Enabled());
      Fill(*sub, *item);
      continue;
    }
    QAction* a = target.addAction(Q(item->Caption()));
    a->setEnabled(item->Enabled());
    a->setCheckable(item->Checked());
    a->setChecked(item->Checked());
    a->setProperty("kpHandle", static_cast<int>(item->hWnd()));
  }
}

ui::Menu* PopupMenus::PopupMenu(ui::Form& form, ui::Menu& menu, int x, int y) {
  Renderer* r = Renderer::Instance();
  if (r) r->SyncAll();
  QWidget* parent = r ? r->WidgetOf(form) : nullptr;
  QMenu popup(parent);
  popup.setFont(UiFont());
  Fill(popup, menu);
  if (popup.isEmpty()) return nullptr;
  QPoint at = QCursor::pos();
  if ((x != 0 || y != 0) && parent) at = parent->mapToGlobal(QPoint(PxX(x), PxY(y)));
  QAction* chosen = popup.exec(at);
  if (!chosen) return nullptr;
  auto* item = dynamic_cast<ui::Menu*>(ui::FindHandle(chosen->property("kpHandle").toInt()));
  return item && item->IsAvailable() && !item->IsSeparator() ? item : nullptr;
}

}  // namespace desktop
