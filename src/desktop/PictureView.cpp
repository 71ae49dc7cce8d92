// The picture box's view: its back colour and sunken border, the model's Paint after each paint, and the
// host's list or report grid that draws into the box (suite::SurfaceOf the box's handle) painted inside the
// border. The grid's widget hands all its input to the picture box, as the box keeps the input: the grid
// model moves its current row, scrolls and resizes columns through the box's input filter, and the
// window's own MouseDown / KeyDown handlers see it after that. A moved scroll bar is ui::Input::Scroll
// on the box.
#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>
#include <qdrawutil.h>

#include "desktop/ControlView.h"
#include "desktop/FormView.h"
#include "desktop/GridWidget.h"
#include "desktop/Metrics.h"
#include "desktop/Views.h"
#include "suite/ListGridSurface.h"
#include "ui/FlexGrid.h"
#include "ui/Input.h"
#include "ui/PictureBox.h"

namespace desktop {
namespace {

class PictureWidget : public QWidget {
 public:
  PictureWidget(QWidget* parent, ui::Handle box) : QWidget(parent), box_(box) {}
  void Set(int border, const QColor& back) {
    if (border == border_ && back == back_) return;
    border_ = border, back_ = back;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), back_);
    if (border_) qDrawWinPanel(&p, rect(), palette(), true);
    p.end();
    // The model's Paint: whoever draws on the box hears of the repaint (not while the renderer syncs).
    if (auto* box = dynamic_cast<ui::PictureBox*>(ui::FindHandle(box_)); box && !painting_) {
      painting_ = true;
      box->Paint();
      painting_ = false;
    }
  }

 private:
  ui::Handle box_;
  int border_ = 1;
  QColor back_ = Qt::white;
  bool painting_ = false;
};

// The grid a host list or report grid draws into the box.
class SurfaceGridWidget : public GridWidget {
 public:
  SurfaceGridWidget(QWidget* parent, ui::Handle box) : GridWidget(parent), box_(box) {}

 protected:
  const ui::FlexGrid* Grid() const override {
    const suite::GridSurface* s = suite::SurfaceOf(box_);
    return s ? &s->SurfaceGrid() : nullptr;
  }
  std::vector<suite::MergedCells> Merges() const override {
    const suite::GridSurface* s = suite::SurfaceOf(box_);
    return s ? s->SurfaceMerges() : std::vector<suite::MergedCells>{};
  }
  void Scrolled(bool vertical, int value) override {
    if (auto* box = dynamic_cast<ui::PictureBox*>(ui::FindHandle(box_))) ui::Input::Scroll(*box, vertical, value);
  }

 private:
  ui::Handle box_;
};

class PictureView : public ControlView {
 public:
  PictureView(FormView& form, ui::Control& c) : ControlView(form, c) {
    picture_ = new PictureWidget(&form, c.hWnd());
    SetWidget(picture_);
  }
  // Contained controls (and the host's list and report grids) sit inside the border.
  QPoint ChildOrigin() const override { return border_ ? QPoint(2, 2) : QPoint(); }
  QWidget* SurfaceWidget() const { return surface_; }

 protected:
  QPoint ClientOrigin() const override { return ChildOrigin(); }
  void SyncState(ui::Control& c) override {
    auto& b = static_cast<ui::PictureBox&>(c);
    border_ = b.BorderStyle();
    picture_->Set(b.BorderStyle(), ToQColor(b.BackColor()));
    SyncSurface(b);
  }
  // The host's grid drawn into the box changes apart from the box.
  uint64_t StateKey(const ui::Control& c) const override {
    const suite::GridSurface* s = suite::SurfaceOf(c.hWnd());
    if (!s) return 0;
    uint64_t key = reinterpret_cast<uintptr_t>(s) * 31 + s->SurfaceGrid().Revision();
    for (const suite::MergedCells& m : s->SurfaceMerges())
      for (int v : {m.row1, m.col1, m.row2, m.col2}) key = key * 131 + static_cast<uint64_t>(v);
    return key;
  }
  void AfterMouse(ui::Control& c, QMouseEvent& e) override {
    if (!surface_ || e.type() != QEvent::MouseMove || e.buttons() != Qt::NoButton) return;
    // Over the right edge of a caption cell of a grid whose columns may be resized: the sizing pointer.
    const suite::GridSurface* s = suite::SurfaceOf(c.hWnd());
    const QPoint p = surface_->mapFromGlobal(e.globalPosition().toPoint());
    if (s && OverColumnEdge(s->SurfaceGrid(), TwipsX(p.x()), TwipsY(p.y())))
      surface_->setCursor(Qt::SizeHorCursor);
    else if (surface_->testAttribute(Qt::WA_SetCursor))
      surface_->unsetCursor();  // the box's own pointer
  }

 private:
  void SyncSurface(ui::PictureBox& box) {
    const suite::GridSurface* s = suite::SurfaceOf(box.hWnd());
    if (!s) {
      if (surface_ && !surface_->isHidden()) surface_->hide();
      return;
    }
    if (!surface_) {
      surface_ = new SurfaceGridWidget(picture_, box.hWnd());
      Watch(surface_);
      surface_->lower();  // controls placed in the box stay above it
    }
    const ui::FlexGrid& g = s->SurfaceGrid();
    const QRect r(ChildOrigin() + QPoint(PxX(g.Left()), PxY(g.Top())), QSize(PxX(g.Width()), PxY(g.Height())));
    if (surface_->geometry() != r) surface_->setGeometry(r);
    const QFont font = FontOf(g);
    if (surface_->font() != font) surface_->setFont(font);
    surface_->Sync(g, box.HasFocus());
    if (surface_->isHidden()) surface_->show();
  }
  static bool OverColumnEdge(const ui::FlexGrid& g, int x, int y) {
    if (!(g.AllowUserResizing() & ui::flexResizeColumns)) return false;
    const int row = g.RowAt(y);
    if (row < 0 || row >= g.FixedRows()) return false;
    const int slack = TwipsX(2);
    for (int col = 1; col < g.Cols(); ++col) {
      if (g.ColWidth(col) == 0 || !g.ColIsVisible(col)) continue;
      if (std::abs(x - (g.ColPos(col) + g.ColWidth(col))) <= slack) return true;
    }
    return false;
  }

  PictureWidget* picture_;
  SurfaceGridWidget* surface_ = nullptr;
  int border_ = 1;
};

}  // namespace

std::unique_ptr<ControlView> MakePictureView(FormView& form, ui::Control& c) {
  if (dynamic_cast<ui::PictureBox*>(&c)) return std::make_unique<PictureView>(form, c);
  return nullptr;
}

}  // namespace desktop
