#include "ui/Menu.h"

#include <gtest/gtest.h>

#include "TestForm.h"
#include "ui/Clock.h"
#include "ui/Driver.h"
#include "ui/Frame.h"
#include "ui/Input.h"
#include "ui/OptionButton.h"
#include "ui/Scripted.h"
#include "ui/TabControl.h"
#include "ui/Timer.h"

using uitest::Log;

namespace {

struct MenuForm : ui::Form {
  MenuForm() : ui::Form("frmMenu") {
    mnuListEdit.SetVisible(false);  // a pop-up only
    mnuListEditMenu[0].SetCaption("修改(&E)");
  }
  ui::Menu mnuListEdit{this, "mnuListEdit"};
  ui::MenuArray mnuListEditMenu{this, "mnuListEditMenu", &mnuListEdit};
  ui::Menu mnuAfter{this, "mnuAfter", &mnuListEdit};
};

std::vector<std::string> Captions(const ui::Menu& m) {
  std::vector<std::string> v;
  for (auto* item : m.Items()) v.push_back(item->Caption());
  return v;
}

}  // namespace

TEST(MenuArray, LoadAndUnloadElements) {
  MenuForm f;
  f.mnuListEditMenu[0].SetChecked(true);
  ui::Menu& one = f.mnuListEditMenu.Load(1);
  EXPECT_EQ(one.Caption(), "修改(&E)");  // copied from the lowest element
  EXPECT_TRUE(one.Checked());
  one.SetCaption("-");
  f.mnuListEditMenu.Load(2).SetCaption("删除(&D)");
  EXPECT_EQ(Captions(f.mnuListEdit), (std::vector<std::string>{"修改(&E)", "-", "删除(&D)", ""}));
  EXPECT_EQ(f.mnuListEditMenu.UBound(), 2);
  EXPECT_EQ(f.FindControl("mnuListEditMenu", 2), &f.mnuListEditMenu[2]);
  EXPECT_THROW(f.mnuListEditMenu.Load(2), std::invalid_argument);
  EXPECT_FALSE(f.mnuListEditMenu.Unload(0));  // there from the start
  f.mnuListEditMenu.UnloadAbove(0);
  EXPECT_EQ(f.mnuListEditMenu.Count(), 1);
  EXPECT_EQ(Captions(f.mnuListEdit), (std::vector<std::string>{"修改(&E)", ""}));
  EXPECT_THROW(f.mnuListEditMenu[1], std::out_of_range);
  EXPECT_EQ(f.FindControl("mnuListEditMenu", 1), nullptr);
}

TEST(MenuArray, ElementsRaiseTheArraysClickWithTheirIndex) {
  MenuForm f;
  f.mnuListEditMenu.Load(1).SetCaption("新增(&N)");
  f.mnuListEditMenu.Load(2).SetCaption("-");
  std::vector<int> clicks;
  f.mnuListEditMenu.Click.Connect([&](int i) { clicks.push_back(i); });
  f.mnuListEditMenu[1].Choose();
  f.mnuListEditMenu[2].Choose();  // a separator
  f.mnuListEditMenu[0].SetEnabled(false);
  f.mnuListEditMenu[0].Choose();
  EXPECT_EQ(clicks, std::vector<int>{1});
}

TEST(Menu, PlainCaptionAndCopy) {
  MenuForm f;
  ui::Menu source(&f, "mnuEditEdit");
  source.SetCaption("修改(&E) && 更多");
  source.SetEnabled(false);
  source.SetTag("x");
  EXPECT_EQ(source.PlainCaption(), "修改(E) & 更多");
  f.mnuAfter.CopyFrom(source);
  EXPECT_EQ(f.mnuAfter.Caption(), source.Caption());
  EXPECT_FALSE(f.mnuAfter.Enabled());
  EXPECT_EQ(f.mnuAfter.Tag(), "x");
}

TEST(PopupMenu, TheScriptedChooserPicksAndClickIsRaised) {
  ui::Scripted s;
  MenuForm f;
  f.mnuListEditMenu.Load(1).SetCaption("删除(&D)");
  f.mnuListEditMenu[1].SetEnabled(false);
  std::vector<int> clicks;
  f.mnuListEditMenu.Click.Connect([&](int i) { clicks.push_back(i); });
  s.menus.Choose("修改(E)");
  EXPECT_EQ(f.PopupMenu(f.mnuListEdit), &f.mnuListEditMenu[0]);
  EXPECT_EQ(f.PopupMenu(f.mnuListEdit), nullptr);  // nothing queued: dismissed
  s.menus.ChooseIndex(1);
  EXPECT_THROW(f.PopupMenu(f.mnuListEdit), ui::ScriptError);  // disabled
  EXPECT_EQ(clicks, std::vector<int>{0});
  ASSERT_EQ(s.menus.Popups().size(), 3u);
  EXPECT_EQ(s.menus.Popups()[0].chosen, "修改(&E)");
  EXPECT_EQ(s.menus.Popups()[1].captions, (std::vector<std::string>{"修改(&E)", "删除(&D)", ""}));
  EXPECT_EQ(s.menus.Popups()[1].enabled, (std::vector<bool>{true, false, true}));
}

// ---------------------------------------------------------------- tab control, frames, option buttons

namespace {
struct TabForm : ui::Form {
  TabForm() : ui::Form("frmTabs") {
    sst.SetTabs(2);
    sst.SetTabCaption(0, "建设成本项目");
    sst.SetTabCaption(1, "工程决算项目");
    sst.SetControlPage(txt0, 0);
    sst.SetControlPage(txt1, 1);
    sst.SetControlPage(fra, 1);
    opt[0].SetContainer(&fra);
    opt[1].SetContainer(&fra);
  }
  ui::TabControl sst{this, "sst"};
  ui::TextBox txt0{this, "txt0"};
  ui::TextBox txt1{this, "txt1"};
  ui::Frame fra{this, "fra"};
  ui::OptionButton opt[3]{{this, "opt", 0}, {this, "opt", 1}, {this, "opt", 2}};
};
}  // namespace

TEST(TabControl, PagesShowTheirControlsOnly) {
  TabForm f;
  EXPECT_TRUE(f.txt0.IsShown());
  EXPECT_FALSE(f.txt1.IsShown());
  EXPECT_FALSE(f.opt[0].IsShown());  // in a frame on page 1
  EXPECT_TRUE(f.opt[2].IsShown());   // on the form
  ASSERT_TRUE(f.txt0.SetFocus());
  std::vector<int> previous;
  f.sst.Click.Connect([&](int p) { previous.push_back(p); });
  f.sst.SetTab(1);
  f.sst.SetTab(1);
  EXPECT_EQ(previous, std::vector<int>{0});
  EXPECT_EQ(f.ActiveControl(), nullptr);  // its page was left
  EXPECT_TRUE(f.opt[0].IsShown());
  EXPECT_EQ(f.sst.Caption(), "工程决算项目");
  EXPECT_FALSE(ui::Input::TypeText(f.txt0, "x"));
}

TEST(TabControl, TheUserCannotChooseADisabledTab) {
  ui::Scripted s;
  TabForm f;
  f.sst.SetTabEnabled(1, false);
  ui::Driver d(f, s);
  EXPECT_THROW(d.Select("sst", "工程决算项目"), ui::ScriptError);
  f.sst.SetTabEnabled(1, true);
  d.Select("sst", "工程决算项目");
  EXPECT_EQ(f.sst.Tab(), 1);
  ui::Input::PressKey(f.sst, ui::vbKeyLeft);
  EXPECT_EQ(f.sst.Tab(), 0);
}

TEST(OptionButton, OneOfAGroupPerContainer) {
  TabForm f;
  f.sst.SetTab(1);
  int clicks = 0;
  f.opt[1].Click.Connect([&] { ++clicks; });
  f.opt[2].SetValue(true);
  f.opt[0].SetValue(true);
  ui::Input::MouseClick(f.opt[1]);
  ui::Input::MouseClick(f.opt[1]);
  EXPECT_FALSE(f.opt[0].Value());
  EXPECT_TRUE(f.opt[1].Value());
  EXPECT_TRUE(f.opt[2].Value());  // another container
  EXPECT_EQ(clicks, 1);
  f.fra.SetEnabled(false);
  EXPECT_FALSE(f.opt[0].IsEnabled());
}

TEST(CheckBox, ClickingTogglesAndSettingRaisesClick) {
  uitest::TestForm f;
  std::vector<int> values;
  f.chk.Click.Connect([&] { values.push_back(f.chk.Value()); });
  f.chk.SetValue(ui::vbChecked);
  f.chk.SetValue(ui::vbChecked);
  ui::Input::MouseClick(f.chk);
  f.chk.SetValue(ui::vbGrayed);
  ui::Input::PressKey(f.chk, ui::vbKeySpace);
  EXPECT_EQ(values, (std::vector<int>{1, 0, 2, 0}));
}

TEST(Timer, TicksWhenDueByTheClock) {
  ui::ManualClock clock(100);
  uitest::TestForm f;
  ui::Timer tmr(&f, "tmr");
  int ticks = 0;
  tmr.Tick.Connect([&] { ++ticks; });
  EXPECT_EQ(ui::TimerPump::Pump(), 0);  // no interval
  tmr.SetInterval(500);
  clock.Advance(0.4);
  ui::TimerPump::Pump();
  clock.Advance(0.1);
  ui::TimerPump::Pump();
  clock.Advance(2.0);  // overdue by several intervals: one tick
  ui::TimerPump::Pump();
  EXPECT_EQ(ticks, 2);
  tmr.SetEnabled(false);
  clock.Advance(1);
  ui::TimerPump::Pump();
  tmr.Fire();
  EXPECT_EQ(ticks, 2);
}
