#include "common/HostCalls.h"

#include <gtest/gtest.h>

#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "ui/Services.h"

using namespace common;

class HostCallsTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  Module& m = host.Module();
};

TEST_F(HostCallsTest, ShowMsgPassesEverythingAndReturnsTheAnswer) {
  host.Answer(ui::vbNo);
  EXPECT_EQ(ShowMsg(m, 5, "标准已经修改，您确实要退出吗？", 8228, "固资标准"), ui::vbNo);
  ASSERT_EQ(host.Messages().size(), 1u);
  const auto& msg = host.Messages()[0];
  EXPECT_EQ(msg.Owner, 5);
  EXPECT_EQ(msg.Text, "标准已经修改，您确实要退出吗？");
  EXPECT_EQ(msg.Flags, 8228);
  EXPECT_EQ(msg.Caption, "固资标准");
}

TEST_F(HostCallsTest, NewTableIDIsZeroWhenTheHostGivesNone) {
  host.State.NextIDs["Ratify"] = 40;
  EXPECT_EQ(NewTableID(m, "Ratify"), 40);
  EXPECT_EQ(NewTableID(m, "Ratify"), 41);
  host.State.NewIDAvailable = false;
  EXPECT_EQ(NewTableID(m, "Ratify"), 0);
}

TEST_F(HostCallsTest, OpenAccountBookUsesTheOrganizationsReportID) {
  db->Execute("INSERT INTO Class2 VALUES (33, '01', '总工程', 1, 1, 0)");
  host.State.ReportIDs[1806] = 91806;
  EXPECT_TRUE(OpenAccountBook(m, 1806, 5, 33));
  ASSERT_EQ(host.State.AccountBooks.size(), 1u);
  EXPECT_EQ(host.State.AccountBooks[0], (std::pair<std::int32_t, std::int32_t>{91806, 33}));
}

TEST_F(HostCallsTest, SetHelpFileSetsTheSuitesHelpFile) {
  SetHelpFile(m, 94001);
  EXPECT_EQ(m.HelpFile, "Zuv41.chm");
}

TEST_F(HostCallsTest, TextHelpersOfTheHost) {
  std::string text = "01`02`03";
  EXPECT_EQ(TakeToken(m, text, "`"), "01");
  EXPECT_EQ(text, "02`03");
  EXPECT_EQ(ParentCode(m, "01-02-03", "-"), "01-02");
  EXPECT_EQ(TextToDouble(m, "1,234.5"), 1234.5);
  EXPECT_TRUE(HasAnyChar(m, "O'Brien", ""));  // the host's own set holds the apostrophe
  EXPECT_FALSE(HasAnyChar(m, "工程", ""));
  EXPECT_EQ(SplitField(m, "a b c", 2, " "), "b");
  EXPECT_EQ(LoWord(m, (20 << 16) | 10), 10);
  EXPECT_EQ(HiWord(m, (20 << 16) | 10), 20);
}

TEST_F(HostCallsTest, ShortWaysToTheCommonValues) {
  host.State.OrganizationID = 3;
  host.State.OperatorID = 9;
  host.State.AmountDecimals = 3;
  EXPECT_EQ(OrganizationID(m), 3);
  EXPECT_EQ(OperatorID(m), 9);
  EXPECT_EQ(AmountDecimals(m), 3);
  EXPECT_EQ(&Conn(m), db.get());
  EXPECT_EQ(AppTitle(m), host.State.AppTitle);
}

TEST_F(HostCallsTest, ModuleClearReleasesTheHostReferences) {
  m.Windows["100"] = nullptr;
  m.ApprovalReportHandle = 100;
  m.Clear();
  EXPECT_EQ(m.clsBase, nullptr);
  EXPECT_EQ(m.clsFilter, nullptr);
  EXPECT_TRUE(m.Windows.empty());
  EXPECT_EQ(m.ApprovalReportHandle, 0);
}
