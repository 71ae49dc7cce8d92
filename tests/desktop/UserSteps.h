// What a user does on the desktop, for scenario tests: clicks on the drawn tabs, list entries, buttons and
// pop-up menus, text typed through the keyboard or an input method, and actions on a modal window while
// its nested event loop runs. Everything arrives as real Qt events at the rendered widgets.
#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

#include "DesktopTest.h"
#include "desktop/FormView.h"
#include "desktop/Metrics.h"
#include "ui/ComboBox.h"
#include "ui/FlexGrid.h"
#include "ui/ListBox.h"
#include "ui/Services.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

namespace desktoptest {

// The loaded form with this name, nullptr when none.
inline ui::Form* LoadedForm(std::string_view name) {
  for (ui::Form* f : ui::Forms())
    if (f->Name() == name && f->IsLoaded()) return f;
  return nullptr;
}

inline bool IsShownForm(const ui::Form& form) {
  for (ui::Form* f : ui::ZOrderOfForms())
    if (f == &form) return true;
  return false;
}

// A left click in the middle of the control's widget.
inline void ClickOn(const ui::Control& c) {
  QWidget* w = R().WidgetOf(c);
  if (!w) {
    ADD_FAILURE() << "not on screen: " << c.Name();
    return;
  }
  Click(w);
}

// A click on a tab of a drawn tab control (the tabs share the strip's width, one row of them).
inline void ClickTab(const ui::TabControl& tabs, int tab) {
  QWidget* w = R().WidgetOf(tabs);
  if (!w) {
    ADD_FAILURE() << "not on screen: " << tabs.Name();
    return;
  }
  const int perRow = std::max(1, tabs.TabsPerRow());
  const int width = std::max(1, w->width() / perRow);
  Click(w, QPoint(tab * width + width / 2, std::max(8, desktop::PxY(tabs.TabHeight())) / 2));
}

// The index of the first entry whose text begins with `prefix`, -1 when none.
inline int EntryIndex(const ui::ListBox& list, const std::string& prefix) {
  for (int i = 0; i < list.ListCount(); ++i)
    if (list.List(i).rfind(prefix, 0) == 0) return i;
  return -1;
}

// A click on the entry of a drawn list box that begins with `prefix` (scrolled into view first, as the
// user does with the scroll bar). False when there is no such entry.
inline bool ClickEntry(ui::ListBox& list, const std::string& prefix) {
  const int index = EntryIndex(list, prefix);
  QWidget* w = R().WidgetOf(list);
  if (index < 0 || !w) return false;
  const int itemPx = std::max(1, desktop::PxY(list.ItemHeight()));
  const int page = std::max(1, (w->height() - 4) / itemPx);
  if (index < list.TopIndex() || index >= list.TopIndex() + page) {
    list.SetTopIndex(index);
    R().SyncAll();
  }
  constexpr int kBorder = 2;
  Click(w, QPoint(w->width() / 3, kBorder + (index - list.TopIndex()) * itemPx + itemPx / 2));
  return list.ListIndex() == index;
}

// Chooses the item of a drawn combo box that begins with `prefix`, as picking it from the opened list.
inline bool ChooseComboEntry(const ui::ComboBox& combo, const std::string& prefix) {
  auto* w = qobject_cast<QComboBox*>(R().WidgetOf(combo));
  if (!w) return false;
  for (int i = 0; i < w->count(); ++i) {
    if (!w->itemText(i).startsWith(QString::fromStdString(prefix))) continue;
    w->setCurrentIndex(i);
    Q_EMIT w->activated(i);
    return combo.ListIndex() == i;
  }
  return false;
}

// Text as an input method commits it (Chinese characters and all), character by character to the model.
inline void Commit(QWidget* w, const QString& text) {
  QInputMethodEvent e;
  e.setCommitString(text);
  QCoreApplication::sendEvent(w, &e);
}

// Clicks into a text box, selects its text with End and Shift+Home, and types the new text over it.
inline void ReplaceText(const ui::Control& box, const QString& text) {
  QWidget* w = W(box);
  if (!w) {
    ADD_FAILURE() << "not on screen: " << box.Name();
    return;
  }
  Click(w, QPoint(4, w->height() / 2));
  Key(w, Qt::Key_End);
  Key(w, Qt::Key_Home, {}, Qt::ShiftModifier);
  bool ascii = true;
  for (QChar ch : text) ascii = ascii && ch.unicode() < 128;
  if (ascii)
    Type(w, text);
  else
    Commit(w, text);
}

// Clicks the item of the open menu with this caption; false (menu left open) when it is missing or disabled.
inline bool ClickMenuItem(QMenu& menu, const QString& caption) {
  for (QAction* a : menu.actions()) {
    if (a->text() != caption) continue;
    if (!a->isEnabled()) return false;
    const QPoint at = menu.actionGeometry(a).center();
    Mouse(&menu, QEvent::MouseButtonPress, at);
    Mouse(&menu, QEvent::MouseButtonRelease, at);
    return true;
  }
  return false;
}

// Double-clicks a cell of a drawn flex grid, scrolling its column into view first as a user would.
inline void DblClickCell(ui::FlexGrid& g, int row, int col) {
  if (!g.ColIsVisible(col) || g.ColPos(col) + g.ColWidth(col) > g.Width()) {
    g.SetLeftCol(col);
    R().SyncAll();
  }
  QWidget* w = R().WidgetOf(g);
  ASSERT_NE(w, nullptr);
  const QPoint at(desktop::PxX(g.ColPos(col) + g.ColWidth(col) / 2),
                  desktop::PxY(g.RowPos(row) + g.RowHeight(row) / 2));
  Click(w, at);
  Mouse(w, QEvent::MouseButtonDblClick, at);
  Mouse(w, QEvent::MouseButtonRelease, at);
  R().SyncAll();
}

// Types a cell through the editor its column opens, and confirms it with Enter. The editor opens with the
// cell's text (a list box perhaps with an entry preset): the user deletes it with Backspace and types the
// new text, Chinese through the input method.
inline void TypeCell(ui::Form& form, ui::FlexGrid& g, int row, int col, const char* editor,
                     const QString& text) {
  DblClickCell(g, row, col);
  ui::Control* e = form.FindControl(editor);
  ASSERT_NE(e, nullptr);
  ASSERT_TRUE(e->Visible()) << editor << " opens on column " << col;
  QWidget* ew = W(*e);
  ASSERT_NE(ew, nullptr);
  Click(ew, QPoint(4, ew->height() / 2));
  Key(ew, Qt::Key_End);
  const int chars = QString::fromStdString(dynamic_cast<ui::TextBox*>(e)->Text()).length();
  for (int i = 0; i < chars; ++i) Key(ew, Qt::Key_Backspace);
  bool ascii = true;
  for (QChar ch : text) ascii = ascii && ch.unicode() < 128;
  if (ascii)
    Type(ew, text);
  else
    Commit(ew, text);
  EXPECT_EQ(dynamic_cast<ui::TextBox*>(e)->Text(), text.toStdString());
  Key(W(*e), Qt::Key_Return);
  R().SyncAll();
  EXPECT_FALSE(e->Visible()) << editor << " closes";
}

// Answers the message box that is up, with No where it has one, else by closing it (Esc); returns its
// text, empty when no box is up.
inline QString AnswerBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (!box) return {};
  const QString text = box->text();
  for (QAbstractButton* b : box->buttons())
    if (b->property("vbCode").toInt() == ui::vbNo) {
      b->click();
      return text;
    }
  box->reject();
  return text;
}

// Waits from the event loop (also inside nested loops: menus, modal windows) until `ready` holds, then
// runs `act` once. The wait ends with the object; what never showed by then is a failure. A message box
// that keeps the wait from ending (one nobody expected) is reported and answered after a while, so that
// a failing test ends instead of hanging.
class OnShow {
 public:
  OnShow(std::string what, std::function<bool()> ready, std::function<void()> act)
      : what_(std::move(what)), ready_(std::move(ready)), act_(std::move(act)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(20);
  }
  ~OnShow() {
    timer_.stop();
    if (!ran_) ADD_FAILURE() << what_ << " did not show";
  }
  OnShow(const OnShow&) = delete;
  OnShow& operator=(const OnShow&) = delete;
  bool Ran() const { return ran_; }

 private:
  void Poll() {
    if (ran_ || running_) return;
    if (!ready_()) {
      if ((waited_ += timer_.interval()) >= 5000) {
        const QString box = AnswerBox();
        if (!box.isEmpty())
          ADD_FAILURE() << "while waiting for " << what_ << ": a box said " << box.toStdString();
      }
      return;
    }
    running_ = true;
    timer_.stop();
    act_();
    ran_ = true;
  }
  std::string what_;
  std::function<bool()> ready_;
  std::function<void()> act_;
  QTimer timer_;
  int waited_ = 0;
  bool ran_ = false, running_ = false;
};

// Runs `act` on the pop-up menu once it is open; the menu is closed afterwards if `act` left it open.
class OnPopup : public OnShow {
 public:
  explicit OnPopup(std::function<void(QMenu&)> act)
      : OnShow(
            "a pop-up menu",
            [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
            [act = std::move(act)] {
              QPointer<QMenu> menu(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
              act(*menu);
              if (menu && menu->isVisible()) menu->close();
            }) {}
};

// Runs `act` on the form with this name once it is on screen (a modal window: inside its nested event
// loop). A form that `act` leaves open is a failure and is closed without saving, so that the test goes on.
class OnForm : public OnShow {
 public:
  OnForm(std::string name, std::function<void(ui::Form&)> act)
      : OnShow(
            name,
            [name] {
              ui::Form* f = LoadedForm(name);
              return f && IsShownForm(*f) && R().ViewOf(*f);
            },
            [name, act = std::move(act)] {
              ui::Form* form = LoadedForm(name);
              const ui::Handle h = form->hWnd();
              act(*form);
              R().SyncAll();
              ui::Form* still = LoadedForm(name);
              if (!still || still->hWnd() != h || !IsShownForm(*still)) return;
              ADD_FAILURE() << name << " was left open";
              QTimer answer;
              QObject::connect(&answer, &QTimer::timeout, [] { AnswerBox(); });
              answer.start(20);
              still->UnloadForm();
              R().SyncAll();
            }) {}
};

// Saves a picture of the widget's window into the tests' output folder; returns the file's path.
inline QString SaveShot(QWidget* w, const QString& name) {
  if (!w) {
    ADD_FAILURE() << "nothing to take a picture of: " << name.toStdString();
    return {};
  }
  const QString file = OutputDir() + QStringLiteral("/") + name;
  EXPECT_TRUE(w->grab().save(file)) << file.toStdString();
  std::printf("screenshot: %s\n", file.toStdString().c_str());
  return file;
}

}  // namespace desktoptest
