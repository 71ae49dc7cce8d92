#include <gtest/gtest.h>

#include "TestForm.h"
#include "ui/Driver.h"
#include "ui/Input.h"
#include "ui/Scripted.h"

using uitest::Log;
namespace Input = ui::Input;

namespace {
struct ListForm : ui::Form {
  ListForm() : ui::Form("frmLists") {}
  ui::ComboBox cbo{this, "cbo"};
  ui::ListBox lst{this, "lst"};
};

std::vector<std::string> Items(const ui::ComboBox& c) {
  std::vector<std::string> v;
  for (int i = 0; i < c.ListCount(); ++i) v.push_back(c.List(i) + "=" + std::to_string(c.ItemData(i)));
  return v;
}
}  // namespace

TEST(ComboBox, SortedInsertKeepsItemDataWithItsItem) {
  ListForm f;
  f.cbo.SetSorted(true);
  const char* names[] = {"本期", "b", "A", "所有", "B", "a"};
  for (int i = 0; i < 6; ++i) {
    f.cbo.AddItem(names[i]);
    f.cbo.SetItemData(f.cbo.NewIndex(), i);
  }
  EXPECT_EQ(Items(f.cbo), (std::vector<std::string>{"A=2", "a=5", "b=1", "B=4", "所有=3", "本期=0"}));
  f.cbo.RemoveItem(0);
  EXPECT_EQ(f.cbo.List(0), "a");
  EXPECT_EQ(f.cbo.ItemData(0), 5);
}

TEST(ComboBox, UnsortedAddItemAtAnIndexShiftsTheChosenItem) {
  ListForm f;
  f.cbo.AddItem("x");
  f.cbo.AddItem("y");
  f.cbo.SetListIndex(1);
  f.cbo.AddItem("w", 0);
  EXPECT_EQ(f.cbo.NewIndex(), 0);
  EXPECT_EQ(f.cbo.ListIndex(), 2);
  EXPECT_EQ(f.cbo.Text(), "y");
  f.cbo.RemoveItem(2);
  EXPECT_EQ(f.cbo.ListIndex(), -1);
}

TEST(ComboBox, SettingListIndexRaisesClickWhenItChanges) {
  ListForm f;
  f.cbo.SetStyle(ui::vbComboDropdownList);
  for (auto t : {"所有", "今天", "本周"}) f.cbo.AddItem(t);
  Log log;
  f.cbo.Click.Connect([&] { log(std::to_string(f.cbo.ListIndex()) + ":" + f.cbo.Text()); });
  f.cbo.SetListIndex(1);
  f.cbo.SetListIndex(1);
  f.cbo.SetText("本周");
  f.cbo.SetText("没有");  // no such item in a drop-down list: nothing
  f.cbo.SetListIndex(-1);
  EXPECT_EQ(log.Joined(), "1:今天 2:本周 -1:");
  log.Clear();
  f.cbo.ChooseItem(0);  // the user choosing: Click also for the same item
  f.cbo.ChooseItem(0);
  Input::PressKey(f.cbo, ui::vbKeyDown);
  EXPECT_EQ(log.Joined(), "0:所有 0:所有 1:今天");
}

TEST(ComboBox, DropDownListSelectsByFirstLetter) {
  ListForm f;
  f.cbo.SetStyle(ui::vbComboDropdownList);
  for (auto t : {"Apple", "banana", "Berry"}) f.cbo.AddItem(t);
  Input::TypeText(f.cbo, "b");
  EXPECT_EQ(f.cbo.Text(), "banana");
  Input::TypeText(f.cbo, "b");
  EXPECT_EQ(f.cbo.Text(), "Berry");
}

TEST(ComboBox, EditableComboRaisesChangeAndMatchesItems) {
  ListForm f;
  f.cbo.AddItem("abc");
  int changes = 0, clicks = 0;
  f.cbo.Change.Connect([&] { ++changes; });
  f.cbo.Click.Connect([&] { ++clicks; });
  Input::TypeText(f.cbo, "abc");
  EXPECT_EQ(f.cbo.ListIndex(), 0);
  f.cbo.SetText("zz");
  EXPECT_EQ(f.cbo.ListIndex(), -1);
  EXPECT_EQ(changes, 4);
  EXPECT_EQ(clicks, 0);
  f.cbo.Clear();
  EXPECT_EQ(f.cbo.Text(), "");
  EXPECT_EQ(changes, 5);
}

TEST(ListBox, SingleSelection) {
  ListForm f;
  for (auto t : {"a", "b", "c"}) f.lst.AddItem(t);
  int clicks = 0;
  f.lst.Click.Connect([&] { ++clicks; });
  f.lst.SetListIndex(1);
  f.lst.SetSelected(2, true);
  EXPECT_EQ(f.lst.ListIndex(), 2);
  EXPECT_FALSE(f.lst.Selected(1));
  EXPECT_EQ(f.lst.SelCount(), 1);
  EXPECT_EQ(f.lst.Text(), "c");
  f.lst.SetSelected(2, false);
  EXPECT_EQ(f.lst.ListIndex(), -1);
  EXPECT_EQ(clicks, 3);
}

TEST(ListBox, ExtendedSelectionWithShiftAndCtrl) {
  ListForm f;
  f.lst.SetMultiSelect(ui::vbMultiSelectExtended);
  for (int i = 0; i < 6; ++i) f.lst.AddItem(std::to_string(i));
  auto selected = [&] {
    std::string s;
    for (int i = 0; i < f.lst.ListCount(); ++i) s += f.lst.Selected(i) ? '1' : '0';
    return s;
  };
  f.lst.ClickItem(1);
  f.lst.ClickItem(3, ui::vbShiftMask);
  EXPECT_EQ(selected(), "011100");
  f.lst.ClickItem(5, ui::vbCtrlMask);
  f.lst.ClickItem(2, ui::vbCtrlMask);
  EXPECT_EQ(selected(), "010101");
  EXPECT_EQ(f.lst.SelCount(), 3);
  f.lst.ClickItem(4);
  EXPECT_EQ(selected(), "000010");
  Input::PressKey(f.lst, ui::vbKeyUp, ui::vbShiftMask);
  Input::PressKey(f.lst, ui::vbKeyUp, ui::vbShiftMask);
  EXPECT_EQ(selected(), "001110");
  EXPECT_EQ(f.lst.ListIndex(), 2);
}

TEST(ListBox, SimpleSelectionTogglesAndTheMouseHitsItems) {
  ListForm f;
  f.lst.SetMultiSelect(ui::vbMultiSelectSimple);
  f.lst.SetItemHeight(200);
  f.lst.SetHeight(2000);  // 10 items show
  for (int i = 0; i < 10; ++i) f.lst.AddItem(std::to_string(i));
  f.lst.SetTopIndex(3);
  Input::MouseClick(f.lst, ui::vbLeftButton, 0, 50, 450);  // third visible item: 5
  Input::MouseClick(f.lst, ui::vbLeftButton, 0, 50, 10);   // 3
  Input::MouseClick(f.lst, ui::vbLeftButton, 0, 50, 450);  // 5 again: off
  EXPECT_TRUE(f.lst.Selected(3));
  EXPECT_FALSE(f.lst.Selected(5));
  EXPECT_EQ(f.lst.SelCount(), 1);
  Input::PressKey(f.lst, ui::vbKeyDown);
  Input::PressKey(f.lst, ui::vbKeySpace);
  EXPECT_TRUE(f.lst.Selected(6));
}

TEST(Driver, SelectsItemsByTextAndPosition) {
  ui::Scripted s;
  ListForm f;
  f.Show();
  f.cbo.SetStyle(ui::vbComboDropdownList);
  for (auto t : {"所有", "今天"}) f.cbo.AddItem(t);
  for (auto t : {"x", "y"}) f.lst.AddItem(t);
  ui::Driver d(f, s);
  d.Select("cbo", "今天").Select("lst", 1);
  EXPECT_EQ(f.cbo.ListIndex(), 1);
  EXPECT_EQ(f.lst.ListIndex(), 1);
  EXPECT_THROW(d.Select("cbo", "没有"), ui::ScriptError);
  EXPECT_THROW(d.Select("cbo", 5), ui::ScriptError);
  f.UnloadForm();
}
