#include "common/Rights.h"

#include <gtest/gtest.h>

#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"

using namespace common;

class RightsTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  Module& m = host.Module();
};

TEST_F(RightsTest, ModuleIndexesMapToHostRights) {
  const int expected[] = {1600, 1601, 1602, 1603, 1604, 1605, 1608, 1609, 1610, 1611, 1612, 1613, 1614, 1615};
  host.State.OperatorID = 42;
  for (int i = 0; i < 14; ++i) {
    host.State.RightsAsked.clear();
    EXPECT_TRUE(HasModuleRight(m, i)) << i;
    ASSERT_EQ(host.State.RightsAsked.size(), 1u) << i;
    EXPECT_EQ(host.State.RightsAsked[0].Right, expected[i]) << i;
    EXPECT_EQ(host.State.RightsAsked[0].OperatorID, 42) << i;
  }
}

TEST_F(RightsTest, OtherIndexesAreRefusedWithoutAskingOrShowing) {
  for (int i : {-1, 14, 99}) EXPECT_FALSE(HasModuleRight(m, i)) << i;
  EXPECT_TRUE(host.State.RightsAsked.empty());
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(RightsTest, AMissingRightIsRefusedSilently) {
  host.Deny(1609);
  EXPECT_FALSE(HasModuleRight(m, 7));
  EXPECT_TRUE(HasModuleRight(m, 6));
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(RightsTest, EditingNeedsTheRightAndAnEditableOrganization) {
  EXPECT_TRUE(CanEditModule(m, 11));
  host.State.BusinessEditable = false;
  EXPECT_FALSE(CanEditModule(m, 11));
  host.State.BusinessEditable = true;
  host.Deny(1613);
  EXPECT_FALSE(CanEditModule(m, 11));
  EXPECT_TRUE(host.Messages().empty());
}

TEST(CardKinds, TableOfRightsAndNames) {
  struct Case {
    int kind;
    int right;
    const char* name;
  } cases[] = {
      {1, 10, "会计科目"},       {2, 11, "往来单位"},       {4, 12, "职员"},          {6, 15, "工程核算"},
      {16, 0, "摘要"},           {18, 17, "自定项目0"},     {25, 17, "自定项目7"},    {27, 496, "固资类型"},
      {102, 14, "项目核算"},     {128, 20, "固资费用类型"}, {130, 0, "建设成本项目"}, {132, 507, "出入类别"},
      {201, 11, "往来单位类型"}, {202, 21, "固资变动方式"},
  };
  for (const Case& c : cases) {
    int right = -1;
    std::string name;
    EXPECT_TRUE(CardKindInfo(c.kind, right, name)) << c.kind;
    EXPECT_EQ(right, c.right) << c.kind;
    EXPECT_EQ(name, c.name) << c.kind;
  }
  int right = -1;
  std::string name = "unchanged";
  EXPECT_FALSE(CardKindInfo(124, right, name));
  EXPECT_EQ(right, 0);
  EXPECT_EQ(name, "unchanged");
}

TEST_F(RightsTest, CardKindRightAsksOnlyWhenAKindNeedsARight) {
  std::string name;
  host.GrantOnly({});
  EXPECT_TRUE(CardKindRight(m, 130, name));
  EXPECT_EQ(name, "建设成本项目");
  EXPECT_TRUE(CardKindRight(m, 125, name));  // unknown kind: no right needed
  EXPECT_TRUE(host.State.RightsAsked.empty());
  EXPECT_FALSE(CardKindRight(m, 102, name));
  ASSERT_EQ(host.State.RightsAsked.size(), 1u);
  EXPECT_EQ(host.State.RightsAsked[0].Right, 14);
  EXPECT_EQ(host.State.RightsAsked[0].OperatorID, 0);
}

TEST_F(RightsTest, CardsOpenWithTheRight) {
  host.State.NewCardIDs = {77};  // the cards answer without showing a dialog
  host.State.EditCardResult = 1;
  host.State.DeleteCardResult = true;
  host::CardArgs args;
  args.Name = "新项目";
  EXPECT_EQ(NewCard(m, 102, args), 77);
  EXPECT_EQ(EditCard(m, 130, 5), 1);
  EXPECT_TRUE(DeleteCard(m, 130, 5, 0));
  const auto& cards = host.State.Cards;
  ASSERT_EQ(cards.size(), 3u);
  EXPECT_EQ(cards[0].Op, "NewCard");
  EXPECT_EQ(cards[0].Kind, 102);
  EXPECT_EQ(cards[0].Args.Name, "新项目");
  EXPECT_EQ(cards[0].Flag1, 1);
  EXPECT_EQ(cards[0].Flag2, 0);
  EXPECT_EQ(cards[1].Op, "EditCard");
  EXPECT_EQ(cards[1].ID, 5);
  EXPECT_EQ(cards[1].Flag1, 0);
  EXPECT_EQ(cards[2].Op, "DeleteCard");
  EXPECT_EQ(cards[2].Flag2, 1);  // asks for confirmation
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(RightsTest, CardsWithoutTheRightShowWhyAndReturnZero) {
  host.Deny(14);
  EXPECT_EQ(NewCard(m, 102), 0);
  EXPECT_EQ(EditCard(m, 102, 3), 0);
  EXPECT_FALSE(DeleteCard(m, 102, 3));
  EXPECT_TRUE(host.State.Cards.empty());
  const auto& msgs = host.Messages();
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].Text, "您没有增加项目核算的权限,不能增加项目核算");
  EXPECT_EQ(msgs[0].Caption, "增加项目核算");
  EXPECT_EQ(msgs[0].Flags, 8240);
  EXPECT_EQ(msgs[0].Owner, 0);
  EXPECT_EQ(msgs[1].Text, "您没有修改项目核算的权限,不能修改项目核算");
  EXPECT_EQ(msgs[1].Caption, "修改项目核算");
  EXPECT_EQ(msgs[2].Text, "您没有删除项目核算的权限,不能删除项目核算");
  EXPECT_EQ(msgs[2].Caption, "删除项目核算");
}
