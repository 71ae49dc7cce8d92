#include <gtest/gtest.h>

#include "TestForm.h"
#include "ui/CalEdit.h"
#include "ui/Calendar.h"
#include "ui/Driver.h"
#include "ui/Input.h"
#include "ui/ListText.h"
#include "ui/Scripted.h"
#include "ui/TEdit.h"

using uitest::Log;
namespace Input = ui::Input;

namespace {

struct MakerForm : ui::Form {
  MakerForm() : ui::Form("frmMaker") {
    ltxt.ItemChosen.Connect([this] { log("chosen:" + std::to_string(ltxt.ItemID())); });
    ltxt.NotInList.Connect([this](const std::string& t) { log("notinlist:" + t); });
    ltxt.AddCommand.Connect([this] { log("add"); });
    ltxt.EditCommand.Connect([this] { log("edit"); });
    ltxt.DeleteCommand.Connect([this] { log("delete"); });
  }
  // Rows as a result set gives them: ID, code, name.
  void FillItems() {
    ltxt.ClearRefer();
    ltxt.SetShowCols("1,2,3");
    ltxt.SetSeekCol("2,3");
    ltxt.AddRefer({"11", "01", "房屋"});
    ltxt.AddRefer({"12", "0101", "办公楼"});
    ltxt.AddRefer({"13", "02", "设备"});
  }
  Log log;
  ui::ListText ltxt{this, "ltxtItem"};
  ui::TextBox other{this, "txtOther"};
  ui::TEdit tedit{this, "txtItem"};
  ui::Calendar cal{this, "CalDate"};
  ui::CalEdit cur{this, "curItem"};
};

}  // namespace

TEST(ListText, RowsFromAResultSetShowCodeAndName) {
  MakerForm f;
  f.FillItems();
  EXPECT_EQ(f.ltxt.ReferCount(), 3);
  EXPECT_EQ(f.ltxt.EntryText(1), "0101 办公楼");
  EXPECT_EQ(f.ltxt.ListIndex(), -1);
  EXPECT_EQ(f.ltxt.ItemID(), 0);
  f.ltxt.ReferRow(1);
  f.ltxt.ReferRow(1);  // raised again for the same row
  EXPECT_EQ(f.ltxt.Text(), "0101 办公楼");
  EXPECT_EQ(f.ltxt.ItemID(), 12);
  EXPECT_EQ(f.ltxt.Column(3), "办公楼");
  EXPECT_TRUE(f.ltxt.ReferRowID(13));
  EXPECT_FALSE(f.ltxt.ReferRowID(99));
  EXPECT_EQ(f.log.Joined(), "chosen:12 chosen:12 chosen:13");
  f.ltxt.ReferRow(-1);
  EXPECT_EQ(f.ltxt.Text(), "");
  EXPECT_EQ(f.ltxt.ItemID(), 0);
}

TEST(ListText, SingleTextEntriesAsTheDateRangeListFillsThem) {
  MakerForm f;
  f.ltxt.SetSeekCol("-1,1");
  f.ltxt.ClearRefer();
  for (auto t : {"所有", "今天", "本周"}) f.ltxt.AddRefer(t);
  f.ltxt.ReferRow(0);
  EXPECT_EQ(f.ltxt.Text(), "所有");
  EXPECT_EQ(f.ltxt.ItemID(), 0);
  f.ltxt.ReferRow(2);
  EXPECT_EQ(f.ltxt.ItemID(), 2);
  EXPECT_EQ(f.log.Joined(), "chosen:0 chosen:2");
}

TEST(ListText, TypedTextIsMatchedOnTheSeekColumns) {
  MakerForm f;
  f.FillItems();
  Input::TypeText(f.ltxt, "010");
  EXPECT_TRUE(f.ltxt.DroppedDown());
  EXPECT_EQ(f.ltxt.HighlightRow(), 1);
  EXPECT_EQ(f.ltxt.ListIndex(), -1);
  Input::PressKey(f.ltxt, ui::vbKeyReturn);
  EXPECT_EQ(f.ltxt.Text(), "0101 办公楼");
  EXPECT_FALSE(f.ltxt.DroppedDown());
  f.ltxt.SetText("设");  // by name, the second seek column
  EXPECT_TRUE(f.ltxt.MatchText());
  EXPECT_EQ(f.ltxt.ItemID(), 13);
  f.ltxt.SetText("01");  // an exact code beats a longer one that begins with it
  EXPECT_TRUE(f.ltxt.MatchText());
  EXPECT_EQ(f.ltxt.ItemID(), 11);
  EXPECT_EQ(f.log.Joined(), "chosen:12 chosen:13 chosen:11");
}

TEST(ListText, TextNotInTheListOnLeaving) {
  MakerForm f;
  f.FillItems();
  Input::TypeText(f.ltxt, "zz");
  f.other.SetFocus();
  EXPECT_EQ(f.log.Joined(), "notinlist:zz");
  EXPECT_EQ(f.ltxt.ListIndex(), -1);
  EXPECT_EQ(f.ltxt.Text(), "zz");
  EXPECT_FALSE(f.ltxt.MatchText());
}

TEST(ListText, TextAndChoiceStayTogether) {
  MakerForm f;
  f.FillItems();
  f.ltxt.SetText("02 设备");  // the exact entry text: chosen without the event
  EXPECT_EQ(f.ltxt.ItemID(), 13);
  Input::PressKey(f.ltxt, ui::vbKeyEnd);
  Input::PressKey(f.ltxt, ui::vbKeyBack);
  EXPECT_EQ(f.ltxt.ListIndex(), -1);
  f.ltxt.SetText("");
  EXPECT_EQ(f.ltxt.ListIndex(), -1);
  EXPECT_FALSE(f.ltxt.MatchText());
  EXPECT_EQ(f.log.Joined(), "");
}

TEST(ListText, CommandEntriesRaiseCommands) {
  MakerForm f;
  f.FillItems();
  for (auto t : {"<新增>", "<修改>", "<删除>"}) f.ltxt.AddRefer(t);
  f.ltxt.ReferRow(0);
  f.log.Clear();
  f.ltxt.ChooseRow(3);
  f.ltxt.ChooseRow(4);
  f.ltxt.ChooseRow(5);
  EXPECT_EQ(f.log.Joined(), "add edit delete");
  EXPECT_EQ(f.ltxt.ItemID(), 11);  // the choice stays
  f.ltxt.SetText("<");
  EXPECT_FALSE(f.ltxt.MatchText());  // commands are never matched
}

TEST(ListText, UpAndDownMoveTheHighlightOnlyWhileTheListIsOpen) {
  MakerForm f;
  f.FillItems();
  int downs = 0;
  f.ltxt.KeyDown.Connect([&](int& k, int&) { downs += k == ui::vbKeyDown; });
  Input::PressKey(f.ltxt, ui::vbKeyDown);
  EXPECT_EQ(f.ltxt.HighlightRow(), -1);
  Input::PressKey(f.ltxt, ui::vbKeyF4);
  Input::PressKey(f.ltxt, ui::vbKeyDown);
  Input::PressKey(f.ltxt, ui::vbKeyDown);
  EXPECT_EQ(downs, 3);  // the KeyDown event sees them all
  EXPECT_EQ(f.ltxt.HighlightRow(), 1);
  Input::PressKey(f.ltxt, ui::vbKeyReturn);
  EXPECT_EQ(f.ltxt.ItemID(), 12);
}

TEST(ListText, TheDriverChoosesByEntryOrColumnText) {
  ui::Scripted s;
  MakerForm f;
  f.FillItems();
  ui::Driver d(f, s);
  d.Select("ltxtItem", "设备");
  EXPECT_EQ(f.ltxt.ItemID(), 13);
  d.Select("ltxtItem", "01 房屋");
  EXPECT_EQ(f.ltxt.ItemID(), 11);
  EXPECT_THROW(d.Select("ltxtItem", "没有"), ui::ScriptError);
}

TEST(TEdit, MaxLengthCountsDoubleByteBytes) {
  MakerForm f;
  f.tedit.SetMaxLength(5);
  Input::TypeText(f.tedit, "资产名称");
  EXPECT_EQ(f.tedit.Text(), "资产");
  Input::TypeText(f.tedit, "a");
  EXPECT_EQ(f.tedit.Text(), "资产a");
  Input::TypeText(f.tedit, "b");
  EXPECT_EQ(f.tedit.Text(), "资产a");
}

TEST(TEdit, InputModesAndForbiddenCharacters) {
  MakerForm f;
  f.tedit.SetInputMode(ui::tedNumber);
  Input::TypeText(f.tedit, "-1a2.5.3-");
  EXPECT_EQ(f.tedit.Text(), "-12.53");
  EXPECT_DOUBLE_EQ(f.tedit.Value(), -12.53);
  f.tedit.SetText("");
  f.tedit.SetInputMode(ui::tedDigits);
  Input::TypeText(f.tedit, "1.2-3");
  EXPECT_EQ(f.tedit.Text(), "123");
  f.tedit.SetText("");
  f.tedit.SetInputMode(ui::tedAnyText);
  f.tedit.SetForbiddenChars("'\"|`~");
  Input::TypeText(f.tedit, "it's \"ok\"");
  EXPECT_EQ(f.tedit.Text(), "its ok");
}

TEST(Calendar, ProgramSetsOnlyValidDates) {
  MakerForm f;
  struct Case {
    const char* in;
    const char* out;  // "" = refused
  } cases[] = {{"2024-02-29", "2024-02-29"},
               {"2023-02-29", ""},
               {"2024-1-5", "2024-01-05"},
               {"20240105", "2024-01-05"},
               {"2024/12/31", "2024-12-31"},
               {"2024-13-01", ""},
               {"2024-00-10", ""},
               {"abc", ""},
               {"2024-1", ""},
               {"99999999999", ""},
               {"1900-02-29", ""},
               {"2000-02-29", "2000-02-29"}};
  for (auto& c : cases) EXPECT_EQ(ui::Calendar::Normalize(c.in), c.out) << c.in;
  EXPECT_TRUE(f.cal.SetDate("2024-03-01"));
  EXPECT_FALSE(f.cal.SetDate("2024-02-30"));
  EXPECT_EQ(f.cal.Text(), "2024-03-01");
  EXPECT_EQ(f.cal.Month(), 3);
  EXPECT_TRUE(f.cal.SetDate(""));
  EXPECT_FALSE(f.cal.IsDate());
}

TEST(Calendar, TypedDatesAreWrittenInFullOnLeaving) {
  MakerForm f;
  int changes = 0;
  f.cal.Change.Connect([&] { ++changes; });
  Input::TypeText(f.cal, "2024-1-5x");
  EXPECT_EQ(f.cal.Text(), "2024-1-5");
  f.other.SetFocus();
  EXPECT_EQ(f.cal.Text(), "2024-01-05");
  EXPECT_EQ(changes, 9);
  f.cal.SetFocus();
  f.cal.SelectAll();
  Input::TypeText(f.cal, "2024-2-30");
  Input::PressKey(f.cal, ui::vbKeyReturn);
  EXPECT_EQ(f.cal.Text(), "2024-2-30");  // no date: left for the window to refuse
  EXPECT_FALSE(f.cal.IsDate());
}

TEST(CalEdit, NumbersOnlyAndValueFormatting) {
  MakerForm f;
  int changes = 0;
  f.cur.Change.Connect([&] { ++changes; });
  Input::TypeText(f.cur, "-12a.3.4");
  EXPECT_EQ(f.cur.Text(), "-12.34");
  EXPECT_DOUBLE_EQ(f.cur.Value(), -12.34);
  f.cur.SetDecimals(2);
  f.cur.SetValue(1234.565);
  EXPECT_EQ(f.cur.Text(), "1234.57");
  f.cur.SetValue(-0.001);
  EXPECT_EQ(f.cur.Text(), "0.00");
  f.cur.SetDecimals(0);
  f.cur.SetValue(2.6);
  EXPECT_EQ(f.cur.Text(), "3");
  f.cur.SetText("");
  EXPECT_EQ(f.cur.Value(), 0);
  EXPECT_TRUE(f.cur.IsNumber());
  f.cur.SetText("-");
  EXPECT_FALSE(f.cur.IsNumber());
  EXPECT_GT(changes, 5);
}

TEST(CalEdit, MaxValueAndNegativesLimitTyping) {
  MakerForm f;
  f.cur.SetMaxValue(9999);
  f.cur.SetAllowNegative(false);
  Input::TypeText(f.cur, "-123456");
  EXPECT_EQ(f.cur.Text(), "1234");
  // Decimals do not limit typing: a quantity of 2.6 can be typed into a box of 0 decimals.
  f.cur.SetText("");
  f.cur.SetDecimals(0);
  Input::TypeText(f.cur, "2.6");
  EXPECT_EQ(f.cur.Text(), "2.6");
}
