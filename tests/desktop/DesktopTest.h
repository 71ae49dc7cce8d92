// The desktop tests' frame: one desktop::Application on Qt's offscreen platform for the whole program,
// and helpers that send real Qt key and mouse events to widgets.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

#include "desktop/Application.h"
#include "desktop/Metrics.h"
#include "desktop/Renderer.h"
#include "ui/Control.h"
#include "ui/Form.h"

namespace desktoptest {

// The application (made once). Its renderer syncs on the models' change notices as in the program; tests
// also sync by hand where they look at the screen right after changing a model.
inline desktop::Application& App() {
  static int argc = 1;
  static char arg0[] = "desktop_tests";
  static char* argv[] = {arg0, nullptr};
  static desktop::Application* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new desktop::Application(argc, argv, "KpSuite");
  }();
  return *app;
}

inline desktop::Renderer& R() {
  return App().Renderer();
}

// The folder the tests write their screenshots to (next to the test program).
inline QString OutputDir() {
  QDir dir(QCoreApplication::applicationDirPath());
  dir.mkpath(QStringLiteral("desktop_test_output"));
  return dir.filePath(QStringLiteral("desktop_test_output"));
}

// The widget that shows a control (for text boxes: the edit field inside, where keys arrive).
inline QWidget* W(const ui::Control& c) {
  QWidget* w = R().WidgetOf(c);
  return w && w->focusProxy() ? w->focusProxy() : w;
}

inline void Key(QWidget* w, int qtKey, const QString& text = {}, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, qtKey, m, text);
  QCoreApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, qtKey, m, text);
  QCoreApplication::sendEvent(w, &release);
}

// Types text as key presses (letters, digits and ASCII punctuation with their keys; others as text only).
inline void Type(QWidget* w, const QString& text) {
  for (QChar ch : text) {
    int key = Qt::Key_unknown;
    Qt::KeyboardModifiers m = Qt::NoModifier;
    if (ch.isLetter() && ch.unicode() < 128) {
      key = Qt::Key_A + (ch.toUpper().unicode() - 'A');
      if (ch.isUpper()) m = Qt::ShiftModifier;
    } else if (ch.isDigit() && ch.unicode() < 128) {
      key = Qt::Key_0 + (ch.unicode() - '0');
    } else if (ch.unicode() < 128) {
      key = ch.unicode();  // Qt's key codes of ASCII punctuation are the characters themselves
    }
    Key(w, key, QString(ch), m);
  }
}

inline void Mouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton b = Qt::LeftButton,
                  Qt::KeyboardModifiers m = Qt::NoModifier) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
  QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), b, held, m);
  QCoreApplication::sendEvent(w, &e);
}

inline void Click(QWidget* w, QPoint p, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers m = Qt::NoModifier) {
  Mouse(w, QEvent::MouseButtonPress, p, b, m);
  Mouse(w, QEvent::MouseButtonRelease, p, b, m);
}

inline void Click(QWidget* w) {
  Click(w, w->rect().center());
}

inline void Wheel(QWidget* w, QPoint p, int delta) {
  QWheelEvent e(QPointF(p), w->mapToGlobal(QPointF(p)), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(w, &e);
}

// Runs `action` from the event loop after `ms` milliseconds (to answer a box or menu that blocks).
inline void Later(int ms, std::function<void()> action) {
  QTimer::singleShot(ms, QCoreApplication::instance(), std::move(action));
}

// Processes events for a while (timers included).
inline void Pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// A fixture that makes sure the application exists and leaves no form shown behind.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override { App(); }
  void TearDown() override {
    for (ui::Form* f : std::vector<ui::Form*>(ui::Forms())) f->UnloadForm();
    R().SyncAll();
    QCoreApplication::processEvents();
  }
};

}  // namespace desktoptest
