// Change notices: what a control shows changes its revision (and its form's content revision), a change
// of the same value does not, and the listener hears of the first change of a burst only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestForm.h"
#include "ui/Clock.h"
#include "ui/Frame.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/ListText.h"
#include "ui/Menu.h"
#include "ui/OptionButton.h"
#include "ui/PictureBox.h"
#include "ui/Screen.h"
#include "ui/TabControl.h"
#include "ui/Timer.h"

using uitest::TestForm;

namespace {

struct NoticeForm : TestForm {
  ui::FlexGrid grid{this, "grid"};
  ui::ComboBox cbo{this, "cbo"};
  ui::ListBox lst{this, "lst"};
  ui::TabControl tabs{this, "tabs"};
  ui::Frame fra{this, "fra"};
  ui::OptionButton opt[2]{{this, "opt", 0}, {this, "opt", 1}};
  ui::PictureBox pic{this, "pic"};
  ui::ListText ref{this, "ref"};
  ui::Menu mnu{this, "mnu"};
  ui::Timer tmr{this, "tmr"};
  NoticeForm() {
    grid.SetRows(5);
    grid.SetCols(3);
    cbo.AddItem("one");
    cbo.AddItem("two");
    lst.AddItem("a");
    lst.AddItem("b");
    ref.SetShowCols("1");
    ref.AddRefer("甲");
    ref.AddRefer("乙");
  }
};

// A setter that changes what its control shows.
struct Setter {
  const char* what;
  std::function<ui::Control&(NoticeForm&)> control;
  std::function<void(NoticeForm&)> set;
};

TEST(ChangeNotices, EverySetterOfWhatAControlShowsRaisesItsRevisionOnceForARealChange) {
  const std::vector<Setter> setters = {
      {"Move", [](NoticeForm& f) -> ui::Control& { return f.txt; }, [](NoticeForm& f) { f.txt.Move(10, 20, 300, 40); }},
      {"Visible", [](NoticeForm& f) -> ui::Control& { return f.txt; }, [](NoticeForm& f) { f.txt.SetVisible(false); }},
      {"Enabled", [](NoticeForm& f) -> ui::Control& { return f.txt; }, [](NoticeForm& f) { f.txt.SetEnabled(false); }},
      {"FontBold", [](NoticeForm& f) -> ui::Control& { return f.lbl; }, [](NoticeForm& f) { f.lbl.SetFontBold(true); }},
      {"ToolTipText", [](NoticeForm& f) -> ui::Control& { return f.lbl; }, [](NoticeForm& f) { f.lbl.SetToolTipText("?"); }},
      {"MousePointer", [](NoticeForm& f) -> ui::Control& { return f.lbl; }, [](NoticeForm& f) { f.lbl.SetMousePointer(ui::vbHourglass); }},
      {"Container", [](NoticeForm& f) -> ui::Control& { return f.txt; }, [](NoticeForm& f) { f.txt.SetContainer(&f.fra); }},
      {"Label.Caption", [](NoticeForm& f) -> ui::Control& { return f.lbl; }, [](NoticeForm& f) { f.lbl.SetCaption("名称"); }},
      {"Label.ForeColor", [](NoticeForm& f) -> ui::Control& { return f.lbl; }, [](NoticeForm& f) { f.lbl.SetForeColor(ui::vbRed); }},
      {"CommandButton.Caption", [](NoticeForm& f) -> ui::Control& { return f.cmd[0]; }, [](NoticeForm& f) { f.cmd[0].SetCaption("确定"); }},
      {"CheckBox.Value", [](NoticeForm& f) -> ui::Control& { return f.chk; }, [](NoticeForm& f) { f.chk.SetValue(ui::vbChecked); }},
      {"TextBox.Text", [](NoticeForm& f) -> ui::Control& { return f.txt; }, [](NoticeForm& f) { f.txt.SetText("abc"); }},
      {"TextBox.Locked", [](NoticeForm& f) -> ui::Control& { return f.txt; }, [](NoticeForm& f) { f.txt.SetLocked(true); }},
      {"TextBox.BackColor", [](NoticeForm& f) -> ui::Control& { return f.txt; }, [](NoticeForm& f) { f.txt.SetBackColor(ui::vbRed); }},
      {"FlexGrid.TextMatrix", [](NoticeForm& f) -> ui::Control& { return f.grid; }, [](NoticeForm& f) { f.grid.SetTextMatrix(1, 1, "x"); }},
      {"FlexGrid.Rows", [](NoticeForm& f) -> ui::Control& { return f.grid; }, [](NoticeForm& f) { f.grid.SetRows(9); }},
      {"FlexGrid.Row", [](NoticeForm& f) -> ui::Control& { return f.grid; }, [](NoticeForm& f) { f.grid.SetRow(3); }},
      {"FlexGrid.ColWidth", [](NoticeForm& f) -> ui::Control& { return f.grid; }, [](NoticeForm& f) { f.grid.SetColWidth(1, 2000); }},
      {"FlexGrid.CellBackColorAt", [](NoticeForm& f) -> ui::Control& { return f.grid; }, [](NoticeForm& f) { f.grid.SetCellBackColorAt(2, 1, ui::vbRed); }},
      {"FlexGrid.Redraw", [](NoticeForm& f) -> ui::Control& { return f.grid; }, [](NoticeForm& f) { f.grid.SetRedraw(false); }},
      {"FlexGrid.BackColorBkg", [](NoticeForm& f) -> ui::Control& { return f.grid; }, [](NoticeForm& f) { f.grid.SetBackColorBkg(ui::vbRed); }},
      {"ComboBox.ListIndex", [](NoticeForm& f) -> ui::Control& { return f.cbo; }, [](NoticeForm& f) { f.cbo.SetListIndex(1); }},
      {"ComboBox.List", [](NoticeForm& f) -> ui::Control& { return f.cbo; }, [](NoticeForm& f) { f.cbo.SetList(0, "uno"); }},
      {"ListBox.ListIndex", [](NoticeForm& f) -> ui::Control& { return f.lst; }, [](NoticeForm& f) { f.lst.SetListIndex(1); }},
      {"ListBox.TopIndex", [](NoticeForm& f) -> ui::Control& { return f.lst; }, [](NoticeForm& f) { f.lst.SetTopIndex(1); }},
      {"TabControl.Tab", [](NoticeForm& f) -> ui::Control& { return f.tabs; }, [](NoticeForm& f) { f.tabs.SetTab(2); }},
      {"TabControl.TabCaption", [](NoticeForm& f) -> ui::Control& { return f.tabs; }, [](NoticeForm& f) { f.tabs.SetTabCaption(0, "基本"); }},
      {"PictureBox.BackColor", [](NoticeForm& f) -> ui::Control& { return f.pic; }, [](NoticeForm& f) { f.pic.SetBackColor(ui::vbRed); }},
      {"ListText.DroppedDown", [](NoticeForm& f) -> ui::Control& { return f.ref; }, [](NoticeForm& f) { f.ref.SetDroppedDown(true); }},
      {"ListText.ReferRow", [](NoticeForm& f) -> ui::Control& { return f.ref; }, [](NoticeForm& f) { f.ref.ReferRow(1); }},
      {"Menu.Caption", [](NoticeForm& f) -> ui::Control& { return f.mnu; }, [](NoticeForm& f) { f.mnu.SetCaption("文件(&F)"); }},
      {"Menu.Checked", [](NoticeForm& f) -> ui::Control& { return f.mnu; }, [](NoticeForm& f) { f.mnu.SetChecked(true); }},
      {"Form.Caption", [](NoticeForm& f) -> ui::Control& { return f; }, [](NoticeForm& f) { f.SetCaption("窗口"); }},
      {"Form.WindowState", [](NoticeForm& f) -> ui::Control& { return f; }, [](NoticeForm& f) { f.SetWindowState(ui::vbMaximized); }},
  };
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.what);
    NoticeForm f;
    ui::Control& c = s.control(f);
    const uint64_t revision = c.Revision(), content = f.ContentRevision();
    s.set(f);
    EXPECT_GT(c.Revision(), revision);
    EXPECT_GT(f.ContentRevision(), content);
    const uint64_t changed = c.Revision(), changedContent = f.ContentRevision();
    s.set(f);  // the same value again: nothing to show
    EXPECT_EQ(c.Revision(), changed);
    EXPECT_EQ(f.ContentRevision(), changedContent);
  }
}

TEST(ChangeNotices, TheListenerHearsOfTheFirstChangeUntilItTakesTheNotices) {
  int notices = 0;
  ui::SetChangeListener([&] { ++notices; });
  ui::TakeChanges();
  NoticeForm f;
  EXPECT_EQ(notices, 1);  // making a form and its controls is one burst
  for (int r = 1; r < 5; ++r) f.grid.SetTextMatrix(r, 1, std::to_string(r));
  EXPECT_EQ(notices, 1);
  EXPECT_TRUE(ui::TakeChanges());
  EXPECT_FALSE(ui::TakeChanges());
  f.grid.SetTextMatrix(1, 1, "1");  // the same text: no change
  EXPECT_EQ(notices, 1);
  f.grid.SetTextMatrix(1, 1, "one");
  EXPECT_EQ(notices, 2);
  ui::TakeChanges();
  ui::Screen::SetMousePointer(ui::vbHourglass);  // no control's state
  EXPECT_EQ(notices, 3);
  ui::Screen::SetMousePointer(ui::vbDefault);
  ui::SetChangeListener(nullptr);
  ui::TakeChanges();
}

TEST(ChangeNotices, TheFocusAndTheUsersInputChangeTheControlsThatShowThem) {
  NoticeForm f;
  f.Show();
  f.txt.SetFocus();
  const uint64_t txt = f.txt.Revision(), txt2 = f.txt2.Revision(), lbl = f.lbl.Revision();
  f.txt2.SetFocus();
  EXPECT_GT(f.txt.Revision(), txt);  // the caret leaves it
  EXPECT_GT(f.txt2.Revision(), txt2);
  EXPECT_EQ(f.lbl.Revision(), lbl);  // the others stay as they were

  f.txt2.SetText("abc");
  uint64_t before = f.txt2.Revision();
  ui::Input::PressKey(f.txt2, ui::vbKeyEnd);  // the caret moves: no property setter runs
  EXPECT_GT(f.txt2.Revision(), before);
  EXPECT_EQ(f.txt2.SelStart(), 3);
  before = f.txt2.Revision();
  f.txt2.SetSelStart(3);  // where it is
  EXPECT_EQ(f.txt2.Revision(), before);
  f.txt2.SetSelStart(1);
  EXPECT_GT(f.txt2.Revision(), before);

  before = f.grid.Revision();
  ui::Input::Wheel(f.grid, -120);  // scrolls (or would): the grid shows the new top row
  EXPECT_GT(f.grid.Revision(), before);
}

TEST(ChangeNotices, AnOptionButtonSwitchedOffByItsNeighbourChangesToo) {
  NoticeForm f;
  f.opt[0].SetValue(true);
  const uint64_t first = f.opt[0].Revision();
  f.opt[1].SetValue(true);
  EXPECT_FALSE(f.opt[0].Value());
  EXPECT_GT(f.opt[0].Revision(), first);
}

TEST(ChangeNotices, ControlsComingAndGoingChangeTheFormsContent) {
  NoticeForm f;
  uint64_t content = f.ContentRevision();
  {
    ui::Label extra(&f, "lblExtra");
    EXPECT_GT(f.ContentRevision(), content);
    content = f.ContentRevision();
  }
  EXPECT_GT(f.ContentRevision(), content);
  content = f.ContentRevision();
  f.lbl.ZOrder(0);
  EXPECT_GT(f.ContentRevision(), content);
}

TEST(ChangeNotices, TheFormsLifeAndActivationAreChanges) {
  NoticeForm a, b;
  uint64_t ra = a.Revision();
  a.Show();
  EXPECT_GT(a.Revision(), ra);
  ra = a.Revision();
  uint64_t rb = b.Revision();
  b.Show();  // b becomes active, a inactive
  EXPECT_GT(a.Revision(), ra);
  EXPECT_GT(b.Revision(), rb);
  rb = b.Revision();
  b.UnloadForm();
  EXPECT_GT(b.Revision(), rb);
  a.UnloadForm();
}

TEST(ChangeNotices, TheNextDueTimerIsWhenARendererWakesUp) {
  ui::ManualClock clock(100);
  NoticeForm f;
  EXPECT_FALSE(ui::TimerPump::NextDue().has_value());  // no interval: the timer does not run
  ui::Timer other(&f, "tmrOther");
  f.tmr.SetInterval(500);
  other.SetInterval(200);
  ASSERT_TRUE(ui::TimerPump::NextDue().has_value());
  EXPECT_DOUBLE_EQ(*ui::TimerPump::NextDue(), 100.2);
  other.SetEnabled(false);
  EXPECT_DOUBLE_EQ(*ui::TimerPump::NextDue(), 100.5);
  const uint64_t before = f.tmr.Revision();
  f.tmr.SetInterval(1000);  // a new due time: the renderer's clock must hear of it
  EXPECT_GT(f.tmr.Revision(), before);
  f.tmr.SetEnabled(false);
  EXPECT_FALSE(ui::TimerPump::NextDue().has_value());
}

}  // namespace
