#include "desktop/WaitWindow.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

#include "desktop/Metrics.h"
#include "desktop/Renderer.h"

namespace desktop {
namespace {
// Lets Qt paint what was just shown, without user input and without the renderer syncing or firing timers.
void PaintNow() {
  Renderer* r = Renderer::Instance();
  const bool paused = r && r->Paused();
  if (r) r->SetPaused(true);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (r) r->SetPaused(paused);
}
}  // namespace

WaitWindow::WaitWindow(QString text) : text_(std::move(text)) {}

WaitWindow::~WaitWindow() {
  while (depth_ > 0) Unload();
  delete note_;
}

void WaitWindow::PleaseWait() {
  if (depth_++ > 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!note_) {
    auto* frame = new QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(2);
    frame->setAttribute(Qt::WA_ShowWithoutActivating);
    frame->setFont(UiFont());
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(18, 14, 24, 14);
    layout->setSpacing(12);
    auto* icon = new QLabel(frame);
    icon->setPixmap(frame->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* label = new QLabel(text_, frame);
    layout->addWidget(icon);
    layout->addWidget(label);
    note_ = frame;
  }
  note_->adjustSize();
  QWidget* over = QApplication::activeWindow();
  const QRect area = over ? over->geometry() : QRect(QPoint(0, 0), QSize(1024, 768));
  note_->move(area.center() - QPoint(note_->width() / 2, note_->height() / 2));
  note_->show();
  note_->raise();
  // Paint now: the caller goes on working without returning to the event loop.
  PaintNow();
}

void WaitWindow::Unload() {
  if (depth_ == 0) return;
  if (--depth_ > 0) return;
  if (note_) note_->hide();
  QApplication::restoreOverrideCursor();
}

Hourglass::Hourglass() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  PaintNow();
}

Hourglass::~Hourglass() {
  QApplication::restoreOverrideCursor();
}

}  // namespace desktop
