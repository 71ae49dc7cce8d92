#include "common/Controls.h"

#include <gtest/gtest.h>

#include "common/HostCalls.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/ListText.h"
#include "ui/Scripted.h"
#include "ui/TabControl.h"
#include "ui/TextBox.h"

using namespace common;

class ControlsTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  Module& m = host.Module();
};

struct BoxForm : ui::Form {
  BoxForm() : ui::Form("frmBoxes") {}
  ui::ComboBox cboRange{this, "cboRange"};
  ui::ListText ltxtRange{this, "ltxtRange"};
  ui::ListText ltxtRefer{this, "ltxtRefer"};
};

TEST_F(ControlsTest, DateRangeComboStartsWithAllAndOffersLastPeriodAfterTheFirst) {
  BoxForm f;
  f.cboRange.AddItem("old");
  FillDateRangeList(m, f.cboRange);
  EXPECT_EQ(f.cboRange.ListCount(), 21);
  EXPECT_EQ(f.cboRange.ListIndex(), 0);
  EXPECT_EQ(f.cboRange.Text(), "所有");
  EXPECT_EQ(f.cboRange.List(16), "上期");
  host.State.StartDate = "2024-03-01";  // the current period (2024, 3) is the first of the books
  FillDateRangeList(m, f.cboRange);
  EXPECT_EQ(f.cboRange.ListCount(), 20);
  EXPECT_EQ(f.cboRange.FindItem("上期"), -1);
}

TEST_F(ControlsTest, DateRangeListText) {
  BoxForm f;
  FillDateRangeList(m, f.ltxtRange);
  EXPECT_EQ(f.ltxtRange.SeekCol(), "-1,1");
  EXPECT_EQ(f.ltxtRange.ReferCount(), 22);
  EXPECT_EQ(f.ltxtRange.ListIndex(), 0);
  EXPECT_EQ(f.ltxtRange.Text(), "所有");
  EXPECT_EQ(f.ltxtRange.EntryText(21), "去年初至去年今日");
}

class ReferenceListTest : public ControlsTest {
 protected:
  void SetUp() override {
    db->Execute(
        "INSERT INTO Customer (lngCustomerID, strCustomerCode, strCustomerName, blnIsInActive) VALUES (5, "
        "'001', '甲公司', 0)");
    db->Execute(
        "INSERT INTO Customer (lngCustomerID, strCustomerCode, strCustomerName, blnIsInActive) VALUES (6, "
        "'002', '乙公司', 0)");
    db->Execute("INSERT INTO Title (lngTitleID, strTitleName) VALUES (1, '工程师')");
  }
  BoxForm f;
};

TEST_F(ReferenceListTest, CustomersFromTheHostWithoutEditEntries) {
  FillReferenceList(m, f.ltxtRefer, 1, 6, true);
  EXPECT_EQ(f.ltxtRefer.ShowCols(), "1,2,3");
  ASSERT_EQ(f.ltxtRefer.ReferCount(), 2);
  EXPECT_EQ(f.ltxtRefer.ReferID(0), 5);
  EXPECT_EQ(f.ltxtRefer.ItemID(), 6);
  EXPECT_EQ(f.ltxtRefer.Text(), "002 乙公司");
  EXPECT_TRUE(host.State.RightsAsked.empty());
}

TEST_F(ReferenceListTest, EditEntriesFollowWhenTheRightIsHeld) {
  FillReferenceList(m, f.ltxtRefer, 4, 1, false);
  ASSERT_EQ(f.ltxtRefer.ReferCount(), 4);
  EXPECT_EQ(f.ltxtRefer.EntryText(1), "<新增>");
  EXPECT_EQ(f.ltxtRefer.EntryText(3), "<删除>");
  EXPECT_EQ(f.ltxtRefer.ItemID(), 1);
  int added = 0;
  f.ltxtRefer.AddCommand.Connect([&] { ++added; });
  f.ltxtRefer.ChooseRow(1);
  EXPECT_EQ(added, 1);
}

TEST_F(ReferenceListTest, NoEditEntriesWithoutTheRightButTheRowIsStillChosen) {
  host.Deny(11);
  FillReferenceList(m, f.ltxtRefer, 1, 5, false);
  EXPECT_EQ(f.ltxtRefer.ReferCount(), 2);
  EXPECT_EQ(f.ltxtRefer.ItemID(), 5);
  ASSERT_EQ(host.State.RightsAsked.size(), 1u);
  EXPECT_EQ(host.State.RightsAsked[0].Right, 11);
}

TEST_F(ReferenceListTest, WithoutDataRowsNothingIsChosen) {
  db->Execute("DELETE FROM Title");
  FillReferenceList(m, f.ltxtRefer, 4, 1, false);
  EXPECT_EQ(f.ltxtRefer.ReferCount(), 3);
  EXPECT_EQ(f.ltxtRefer.ListIndex(), -1);
}

TEST_F(ReferenceListTest, AFailingQueryLeavesTheBoxEmpty) {
  db->ExecuteNative("DROP TABLE Remark");
  f.ltxtRefer.AddRefer("stale");
  EXPECT_NO_THROW(FillReferenceList(m, f.ltxtRefer, 14, 3, true));
  EXPECT_EQ(f.ltxtRefer.ReferCount(), 0);
}

struct EntryForm : ui::Form {
  EntryForm() : ui::Form("frmEntry") {
    cmdCancel.SetCaption("取消");
    cmdClose.SetTag("1002");
    txtName.SetEnabled(true);
  }
  ui::TextBox txtName{this, "txtName"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::CommandButton cmdOK{this, "cmdOK"};
  ui::CommandButton cmdCancel{this, "cmdCancel"};
  ui::CommandButton cmdClose{this, "cmdClose"};
  ui::TabControl sstPages{this, "sstPages"};
};

TEST_F(ControlsTest, ReadOnlyWindowsKeepOnlyTheWayOut) {
  EntryForm f;
  host.State.BusinessEditable = false;
  DisableForReadOnly(m, f.txtName, "业务");
  EXPECT_FALSE(f.txtName.Enabled());
  EXPECT_FALSE(f.txtCode.Enabled());
  EXPECT_FALSE(f.cmdOK.Enabled());
  EXPECT_TRUE(f.cmdCancel.Enabled());
  EXPECT_TRUE(f.cmdClose.Enabled());
  EXPECT_TRUE(f.sstPages.Enabled());
}

TEST_F(ControlsTest, EditableDataLeavesTheWindowAlone) {
  EntryForm f;
  f.cmdCancel.SetEnabled(false);
  DisableForReadOnly(m, f.cmdOK, "业务");
  EXPECT_TRUE(f.txtName.Enabled());
  EXPECT_FALSE(f.cmdCancel.Enabled());
  host.State.BusinessEditable = false;
  DisableForReadOnly(m, f.cmdOK, "基础卡片");  // base cards are still editable
  EXPECT_TRUE(f.txtName.Enabled());
  DisableForReadOnly(m, f.cmdOK, "其他");  // an unknown class is never editable
  EXPECT_FALSE(f.txtName.Enabled());
}

TEST_F(ControlsTest, SendKeyGoesThroughTheInputPipeline) {
  ui::Scripted scripted;
  EntryForm f;
  f.Show();
  ASSERT_TRUE(f.txtName.SetFocus());
  SendKey(m, f.txtName, 9);  // Tab
  EXPECT_TRUE(f.txtCode.HasFocus());
  ASSERT_EQ(host.State.SentKeys.size(), 1u);
  EXPECT_EQ(host.State.SentKeys[0].first, f.txtName.hWnd());
}

TEST_F(ControlsTest, MessagesGoThroughUiScriptedWhenItIsAlive) {
  ui::Scripted scripted;
  scripted.messages.Answer(ui::vbNo);
  EXPECT_EQ(ShowMsg(m, 0, "是否取消所有下级的停用标记", 36, "在建工程列表"), ui::vbNo);
  EXPECT_EQ(scripted.messages.Expect("是否取消所有下级的停用标记").caption, "在建工程列表");
  EXPECT_EQ(host.Messages().size(), 1u);
}
