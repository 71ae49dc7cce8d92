// WaitWindow: the please-wait note of long work (the host's WaitWindow), with the hourglass pointer.
// PleaseWait shows a small window over the active window and paints it at once (the work that follows
// keeps the event loop busy); Unload removes it. Calls nest: the note stays until the last Unload.
#pragma once
#include <QPointer>
#include <QString>

#include "host/WaitWindow.h"

class QWidget;

namespace desktop {

class WaitWindow : public host::WaitWindow {
 public:
  explicit WaitWindow(QString text = QStringLiteral("正在处理数据，请稍候……"));
  ~WaitWindow() override;
  void PleaseWait() override;
  void Unload() override;
  bool IsShown() const { return depth_ > 0; }
  QWidget* Widget() const { return note_; }

 private:
  QString text_;
  QPointer<QWidget> note_;
  int depth_ = 0;
};

// The hourglass for the life of the object (QApplication's override cursor), shown at once.
class Hourglass {
 public:
  Hourglass();
  ~Hourglass();
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace desktop
