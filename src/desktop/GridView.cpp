// The flex grid's view: a GridWidget (GridWidget.h) painting the control's own model; a moved scroll bar
// is ui::Input::Scroll on the grid, and the model's Paint is raised after each paint.
#include <QMouseEvent>

#include "desktop/ControlView.h"
#include "desktop/FormView.h"
#include "desktop/GridWidget.h"
#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "desktop/Views.h"
#include "ui/FlexGrid.h"
#include "ui/Input.h"

namespace desktop {
namespace {

class FlexGridWidget : public GridWidget {
 public:
  FlexGridWidget(QWidget* parent, ui::Handle grid) : GridWidget(parent), grid_(grid) {}

 protected:
  const ui::FlexGrid* Grid() const override { return Model(); }
  void Scrolled(bool vertical, int value) override {
    if (ui::FlexGrid* g = Model()) ui::Input::Scroll(*g, vertical, value);
  }
  // The model hears of the paint (not again while its handler makes the grid paint).
  void Painted() override {
    ui::FlexGrid* g = Model();
    if (!g || painting_) return;
    painting_ = true;
    g->Paint();
    painting_ = false;
  }

 private:
  ui::FlexGrid* Model() const { return dynamic_cast<ui::FlexGrid*>(ui::FindHandle(grid_)); }
  ui::Handle grid_;
  bool painting_ = false;
};

class GridView : public ControlView {
 public:
  GridView(FormView& form, ui::FlexGrid& g) : ControlView(form, g) {
    grid_ = new FlexGridWidget(&form, g.hWnd());
    SetWidget(grid_);
  }

 protected:
  QPoint ClientOrigin() const override { return {grid_->Border(), grid_->Border()}; }
  void SyncState(ui::Control& c) override {
    auto& g = static_cast<ui::FlexGrid&>(c);
    grid_->Sync(g, g.HasFocus());
    // Over a column edge of a fixed row, with resizing allowed: the sizing pointer.
    if (g.MousePointer() == ui::vbDefault) {
      if (OverColumnEdge(g))
        grid_->setCursor(Qt::SizeHorCursor);
      else if (grid_->testAttribute(Qt::WA_SetCursor))
        grid_->unsetCursor();
    }
  }
  bool OverColumnEdge(const ui::FlexGrid& g) const {
    if (!(g.AllowUserResizing() & ui::flexResizeColumns)) return false;
    if (g.MouseRow() < 0 || g.MouseRow() >= g.FixedRows()) return false;
    const int slack = TwipsX(2);
    for (int col = 0; col < g.Cols(); ++col) {
      if (g.ColWidth(col) == 0 || !g.ColIsVisible(col)) continue;
      const int right = g.ColPos(col) + g.ColWidth(col);
      if (g.MouseX() >= right - slack && g.MouseX() <= right + slack) return true;
    }
    return false;
  }

 private:
  FlexGridWidget* grid_;
};

}  // namespace

std::unique_ptr<ControlView> MakeGridView(FormView& form, ui::Control& c) {
  if (auto* g = dynamic_cast<ui::FlexGrid*>(&c)) return std::make_unique<GridView>(form, *g);
  return nullptr;
}

}  // namespace desktop
