// The showcase window on the offscreen platform: widgets follow the models, and real Qt input reaches the
// models through their input pipeline.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>

#include "DesktopTest.h"
#include "desktop/FormView.h"
#include "desktop/Showcase.h"
#include "ui/Keys.h"
#include "ui/Screen.h"
#include "ui/Services.h"

namespace desktoptest {
namespace {

class ShowcaseTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    form.Show();
    R().SyncAll();
  }
  QLineEdit* Edit(const ui::Control& c) { return qobject_cast<QLineEdit*>(W(c)); }
  // The centre of a grid cell in the grid widget's pixels.
  QPoint CellPoint(const ui::FlexGrid& g, int row, int col) {
    const int b = g.BorderStyle() ? 2 : 0;
    return {b + desktop::PxX(g.ColPos(col) + g.ColWidth(col) / 2), b + desktop::PxY(g.RowPos(row) + g.RowHeight(row) / 2)};
  }
  desktop::Showcase form;
};

TEST_F(ShowcaseTest, EveryControlIsShownWhereItsModelSays) {
  desktop::FormView* view = R().ViewOf(form);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_EQ(view->windowTitle(), QStringLiteral("工程决算项目 - 控件展示"));
  EXPECT_EQ(view->size(), QSize(desktop::PxX(form.ScaleWidth()), desktop::PxY(form.ScaleHeight())));
  for (ui::Control* c : form.Controls()) {
    if (c->TypeName() == "Menu" || c->TypeName() == "Line") continue;
    SCOPED_TRACE(c->Name());
    QWidget* w = R().WidgetOf(*c);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->isVisibleTo(view), c->IsShown());
    EXPECT_EQ(w->size(), QSize(desktop::PxX(c->Width()), desktop::PxY(c->Height())));
  }
  // Contained controls sit in their container's widget: option buttons in the frame, the list grid inside
  // the picture box's border.
  EXPECT_EQ(R().WidgetOf(form.optShow[1])->parentWidget(), R().WidgetOf(form.fraShow));
  EXPECT_EQ(R().WidgetOf(form.optShow[1])->pos(), QPoint(desktop::PxX(240 + 1920), desktop::PxY(300)));
  EXPECT_EQ(R().WidgetOf(form.lstGrid)->parentWidget(), R().WidgetOf(form.pctList));
  EXPECT_EQ(R().WidgetOf(form.lstGrid)->pos(), QPoint(2, 2));
  // Page 1 of the tab control is not current: its picture box is hidden, the grid of page 0 shown.
  EXPECT_FALSE(R().WidgetOf(form.pctList)->isVisibleTo(view));
  EXPECT_TRUE(R().WidgetOf(form.msgGrid)->isVisibleTo(view));
  EXPECT_EQ(Edit(form.txtCode)->text(), QString());
  EXPECT_EQ(Edit(form.calDate)->text(), QStringLiteral("2024-06-30"));
  EXPECT_EQ(Edit(form.curAmount)->text(), QStringLiteral("1286500.00"));
  EXPECT_TRUE(Edit(form.curAmount)->alignment() & Qt::AlignRight);
  auto* combo = qobject_cast<QComboBox*>(R().WidgetOf(form.cboKind));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->currentText(), QStringLiteral("总工程"));
}

TEST_F(ShowcaseTest, ModelChangesReachTheWidgets) {
  form.txtCode.SetText("A-01");
  form.tedName.SetEnabled(false);
  form.cmdAsk.SetVisible(false);
  form.cboKind.AddItem("其他");
  form.cboKind.SetListIndex(4);
  form.sstPages.SetTab(1);
  form.curAmount.Move(960, 540, 2400, 300);
  R().SyncAll();
  EXPECT_EQ(Edit(form.txtCode)->text(), QStringLiteral("A-01"));
  EXPECT_FALSE(R().WidgetOf(form.tedName)->isEnabled());
  EXPECT_TRUE(R().WidgetOf(form.cmdAsk)->isHidden());
  auto* combo = qobject_cast<QComboBox*>(R().WidgetOf(form.cboKind));
  EXPECT_EQ(combo->count(), 5);
  EXPECT_EQ(combo->currentText(), QStringLiteral("其他"));
  EXPECT_TRUE(R().WidgetOf(form.pctList)->isVisible());
  EXPECT_FALSE(R().WidgetOf(form.msgGrid)->isVisible());
  EXPECT_EQ(R().WidgetOf(form.curAmount)->width(), 160);
  // The caret and selection follow SelStart / SelLength.
  form.txtCode.SetSelStart(1);
  form.txtCode.SetSelLength(2);
  R().SyncAll();
  EXPECT_EQ(Edit(form.txtCode)->selectionStart(), 1);
  EXPECT_EQ(Edit(form.txtCode)->selectedText(), QStringLiteral("-0"));
}

TEST_F(ShowcaseTest, TypedKeysGoThroughTheModelsKeyPressHandler) {
  // The handler upper-cases letters and refuses the quote; the edit field itself never edits.
  Click(W(form.txtCode));
  EXPECT_TRUE(form.txtCode.HasFocus());
  Type(W(form.txtCode), QStringLiteral("ab'c-1"));
  EXPECT_EQ(form.txtCode.Text(), "ABC-1");
  EXPECT_EQ(Edit(form.txtCode)->text(), QStringLiteral("ABC-1"));
  EXPECT_EQ(Edit(form.txtCode)->cursorPosition(), 5);
  Key(W(form.txtCode), Qt::Key_Backspace);
  Key(W(form.txtCode), Qt::Key_Home);
  Key(W(form.txtCode), Qt::Key_Right, {}, Qt::ShiftModifier);
  EXPECT_EQ(form.txtCode.Text(), "ABC-");
  EXPECT_EQ(form.txtCode.SelLength(), 1);
  EXPECT_EQ(Edit(form.txtCode)->selectedText(), QStringLiteral("A"));
  // A character an input method commits is typed into the model as well.
  QInputMethodEvent im;
  im.setCommitString(QStringLiteral("工程"));
  QCoreApplication::sendEvent(W(form.txtCode), &im);
  EXPECT_EQ(form.txtCode.Text(), "工程BC-");
}

TEST_F(ShowcaseTest, TabMovesTheModelsFocusAndTheQtFocusFollows) {
  Click(W(form.txtCode));
  Key(W(form.txtCode), Qt::Key_Tab, QStringLiteral("\t"));
  EXPECT_TRUE(form.tedName.HasFocus());
  EXPECT_EQ(R().WidgetOf(form.tedName)->window()->focusWidget(), W(form.tedName));
  Type(W(form.tedName), QStringLiteral("Ok"));
  EXPECT_EQ(form.tedName.Text(), "Ok");
  EXPECT_EQ(form.txtCode.Text(), "");
}

TEST_F(ShowcaseTest, PasteTypesTheClipboardThroughTheKeyPressHandler) {
  QApplication::clipboard()->setText(QStringLiteral("x'y9"));
  Click(W(form.txtCode));
  Key(W(form.txtCode), Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
  EXPECT_EQ(form.txtCode.Text(), "XY9");
  Key(W(form.txtCode), Qt::Key_A, QStringLiteral("\x01"), Qt::ControlModifier);  // no select-all of its own
  form.txtCode.SetSelStart(0);
  form.txtCode.SetSelLength(2);
  Key(W(form.txtCode), Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("XY"));
}

TEST_F(ShowcaseTest, ClickingAGridCellMovesTheModelsCurrentCell) {
  QWidget* grid = R().WidgetOf(form.msgGrid);
  Click(grid, CellPoint(form.msgGrid, 5, 3));
  EXPECT_EQ(form.msgGrid.Row(), 5);
  EXPECT_EQ(form.msgGrid.Col(), 3);
  EXPECT_TRUE(form.msgGrid.HasFocus());
  EXPECT_EQ(form.lblStatus.Caption(), "当前单元：第 5 行，第 3 列");
  // Keys move it as well, and the wheel scrolls three rows a notch; the scroll bar follows.
  Key(grid, Qt::Key_Down);
  Key(grid, Qt::Key_Right);
  EXPECT_EQ(form.msgGrid.Row(), 6);
  EXPECT_EQ(form.msgGrid.Col(), 4);
  Wheel(grid, CellPoint(form.msgGrid, 3, 3), -120);
  EXPECT_EQ(form.msgGrid.TopRow(), 4);
  auto bars = grid->findChildren<QScrollBar*>();
  QScrollBar* vbar = nullptr;
  for (QScrollBar* b : bars)
    if (b->orientation() == Qt::Vertical) vbar = b;
  ASSERT_NE(vbar, nullptr);
  EXPECT_TRUE(vbar->isVisible());
  EXPECT_EQ(vbar->value(), 4);
  // Moving the scroll bar is the user's scrolling: the model's TopRow follows.
  vbar->setValue(10);
  EXPECT_EQ(form.msgGrid.TopRow(), 10);
  // A click on the cell now shown at that place picks the scrolled row.
  Click(grid, CellPoint(form.msgGrid, 12, 2));
  EXPECT_EQ(form.msgGrid.Row(), 12);
  EXPECT_EQ(form.msgGrid.Col(), 2);
}

TEST_F(ShowcaseTest, CheckAndOptionButtonsToggleThroughTheModel) {
  Click(R().WidgetOf(form.chkShowall));
  EXPECT_EQ(form.chkShowall.Value(), ui::vbChecked);
  EXPECT_EQ(form.lblStatus.Caption(), "全部显示");
  Key(R().WidgetOf(form.chkShowall), Qt::Key_Space, QStringLiteral(" "));
  EXPECT_EQ(form.chkShowall.Value(), ui::vbUnchecked);
  Click(R().WidgetOf(form.optShow[1]));
  EXPECT_TRUE(form.optShow[1].Value());
  EXPECT_FALSE(form.optShow[0].Value());
  // A press released away from the button does not click it.
  QWidget* chk = R().WidgetOf(form.chkShowall);
  Mouse(chk, QEvent::MouseButtonPress, chk->rect().center());
  Mouse(chk, QEvent::MouseButtonRelease, QPoint(-20, -20));
  EXPECT_EQ(form.chkShowall.Value(), ui::vbUnchecked);
}

TEST_F(ShowcaseTest, ComboKeysAndTabClicksGoThroughTheModel) {
  QWidget* combo = R().WidgetOf(form.cboKind);
  Click(combo);
  Key(combo, Qt::Key_Down);
  EXPECT_EQ(form.cboKind.ListIndex(), 1);
  EXPECT_EQ(qobject_cast<QComboBox*>(combo)->currentIndex(), 1);
  EXPECT_EQ(form.lblStatus.Caption(), "类别：单项工程");
  // A click on the second tab selects page 1.
  QWidget* tabs = R().WidgetOf(form.sstPages);
  Click(tabs, QPoint(tabs->width() / 4 + tabs->width() / 8, 8));
  EXPECT_EQ(form.sstPages.Tab(), 1);
  EXPECT_TRUE(R().WidgetOf(form.lstGrid)->isVisible());
}

TEST_F(ShowcaseTest, ListTextShowsItsDropDownAndAClickChoosesARow) {
  Click(W(form.ltxtDept));
  form.ltxtDept.SetSelStart(0);
  form.ltxtDept.SetSelLength(100);
  Type(W(form.ltxtDept), QStringLiteral("03"));
  EXPECT_TRUE(form.ltxtDept.DroppedDown());
  QWidget* popup = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && (w->windowFlags() & Qt::ToolTip) == Qt::ToolTip) popup = w;
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(form.ltxtDept.HighlightRow(), 2);
  const int rowHeight = popup->fontMetrics().height() + 4;
  Click(popup, QPoint(10, 1 + 3 * rowHeight + rowHeight / 2));
  EXPECT_FALSE(form.ltxtDept.DroppedDown());
  EXPECT_EQ(form.ltxtDept.ListIndex(), 3);
  EXPECT_EQ(form.ltxtDept.Text(), "0301 设备一科");
  EXPECT_FALSE(popup->isVisible());
  // Open again, then the window hides: the list goes with it.
  Key(W(form.ltxtDept), Qt::Key_F4);
  EXPECT_TRUE(popup->isVisible());
  form.Hide();
  R().SyncAll();
  EXPECT_FALSE(popup->isVisible());
}

TEST_F(ShowcaseTest, CalendarTypedDateIsWrittenInFullOnLeaving) {
  Click(W(form.calDate));
  form.calDate.SetSelStart(0);
  form.calDate.SetSelLength(10);
  Type(W(form.calDate), QStringLiteral("2024a1/5"));  // the letter is refused by the box
  EXPECT_EQ(form.calDate.Text(), "20241/5");
  form.calDate.SetSelStart(0);
  form.calDate.SetSelLength(10);
  Type(W(form.calDate), QStringLiteral("20240105"));
  Key(W(form.calDate), Qt::Key_Tab, QStringLiteral("\t"));  // leaving the box writes the date in full
  EXPECT_FALSE(form.calDate.HasFocus());
  EXPECT_EQ(form.calDate.Text(), "2024-01-05");
  EXPECT_EQ(Edit(form.calDate)->text(), QStringLiteral("2024-01-05"));
}

TEST_F(ShowcaseTest, AMessageBoxAnsweredByTheUserReturnsTheButtonsCode) {
  QString shownText, yesText;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  bool yesIsDefault = false;
  Later(50, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shownText = box->text();
    icon = box->icon();
    for (QAbstractButton* b : box->buttons())
      if (b->property("vbCode").toInt() == ui::vbYes) {
        yesText = b->text();
        yesIsDefault = box->defaultButton() == b;
      }
    for (QAbstractButton* b : box->buttons())
      if (b->property("vbCode").toInt() == ui::vbNo) b->click();
  });
  Click(R().WidgetOf(form.cmdAsk));
  EXPECT_EQ(form.lastAnswer, ui::vbNo);
  EXPECT_EQ(form.lblStatus.Caption(), "回答：否");
  EXPECT_EQ(shownText, QStringLiteral("是否保存对项目的修改？"));
  EXPECT_EQ(icon, QMessageBox::Question);
  EXPECT_EQ(yesText, QStringLiteral("是(&Y)"));
  EXPECT_TRUE(yesIsDefault);
}

TEST_F(ShowcaseTest, APopUpMenuReturnsTheChosenItem) {
  QStringList shown;
  bool deleteEnabled = true;
  Later(50, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* add = nullptr;
    for (QAction* a : menu->actions()) {
      shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
      if (a->text() == QStringLiteral("新增(&N)")) add = a;
      if (a->text() == QStringLiteral("删除(&D)")) deleteEnabled = a->isEnabled();
    }
    ASSERT_NE(add, nullptr);
    const QPoint at = menu->actionGeometry(add).center();
    Mouse(menu, QEvent::MouseButtonPress, at);
    Mouse(menu, QEvent::MouseButtonRelease, at);
  });
  Click(R().WidgetOf(form.cmdEdit));
  EXPECT_EQ(shown, QStringList({"修改(&E)", "新增(&N)", "-", "删除(&D)"}));
  EXPECT_FALSE(deleteEnabled);
  EXPECT_EQ(form.lastMenuChoice, "新增(&N)");
  EXPECT_EQ(form.lblStatus.Caption(), "菜单：新增(N)");
}

TEST_F(ShowcaseTest, TheUsersResizingReachesTheFormAndItsResizeHandler) {
  desktop::FormView* view = R().ViewOf(form);
  const int gridWidth = form.msgGrid.Width();
  view->resize(view->width() + 100, view->height() + 40);
  EXPECT_EQ(form.ScaleWidth(), desktop::TwipsX(view->width()));
  EXPECT_EQ(form.ScaleHeight(), desktop::TwipsY(view->height()));
  EXPECT_EQ(form.msgGrid.Width(), gridWidth + desktop::TwipsX(100));
  EXPECT_EQ(R().WidgetOf(form.msgGrid)->width(), desktop::PxX(form.msgGrid.Width()));
}

TEST_F(ShowcaseTest, TheHourglassFollowsTheScreensMousePointer) {
  ui::Screen::SetMousePointer(ui::vbHourglass);
  R().SyncAll();
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  ui::Screen::SetMousePointer(ui::vbDefault);
  R().SyncAll();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ShowcaseTest, UnloadingTheFormRemovesItsWindow) {
  QPointer<desktop::FormView> view = R().ViewOf(form);
  Key(W(form.txtCode), Qt::Key_Escape, QStringLiteral("\x1b"));  // Esc clicks the Cancel button: unload
  EXPECT_FALSE(form.IsLoaded());
  EXPECT_EQ(R().ViewOf(form), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
}

TEST_F(ShowcaseTest, Screenshot) {
  desktop::FormView* view = R().ViewOf(form);
  form.msgGrid.SetFocus();
  form.msgGrid.SetRow(3);
  form.msgGrid.SetCol(3);
  form.msgGrid.SetRowSel(5);
  form.msgGrid.SetColSel(4);
  R().SyncAll();
  const QString path = OutputDir() + QStringLiteral("/showcase.png");
  ASSERT_TRUE(view->grab().save(path));
  form.sstPages.SetTab(1);
  R().SyncAll();
  ASSERT_TRUE(view->grab().save(OutputDir() + QStringLiteral("/showcase_page1.png")));
  std::printf("screenshot: %s\n", path.toStdString().c_str());
}

}  // namespace
}  // namespace desktoptest
