// The wizard's step 1: the available projects, the move rules and the move buttons.
#include "WizardFixture.h"

namespace wizardtest {
namespace {

using Lists = WizardTest;

// Enabled states of ">>", ">", "<<", "<".
std::string ButtonStates(const Wizard& w) {
  std::string s;
  for (const auto& b : w.cmdChange) s += b.Enabled() ? "1" : "0";
  return s;
}

TEST_F(Lists, OpensWithTheUnfinalisedTotalAndSingleItemProjectsAndOnlyChooseAllEnabled) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    EXPECT_EQ(w.Caption(), kCaption);
    EXPECT_EQ(ListTexts(w.msgChange[0]),
              (Texts{"01 甲总工程", "01-01 主厂房", "01-02 仓库", "02 乙总工程", "02-01 道路"}));
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{""}));
    EXPECT_EQ(w.msgChange[0].TextMatrix(0, Wizard::lstID), "10");
    EXPECT_EQ(ButtonStates(w), "1000");
    EXPECT_EQ(w.SSTab1.Tab(), 0);
    EXPECT_TRUE(w.cmdButton[kNext].Enabled());
    EXPECT_FALSE(w.cmdButton[kBack].Enabled());
    EXPECT_FALSE(w.cmdButton[kFinish].Enabled());
    EXPECT_EQ(w.calFinal.Text(), support::kTestLoginDate);
    // A click on a row selects it whole: ">" comes on.
    ClickListRow(w.msgChange[0], 1);
    EXPECT_EQ(ButtonStates(w), "1100");
  });
}

TEST_F(Lists, ASingleItemProjectIsChosenOnlyAfterItsTotalProject) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    Move(d, w, 0, "01-02");
    EXPECT_EQ(ListRow(w.msgChange[0], "01-02"), 2) << "its total project 01 is still available";
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{""}));
    // A double-click is refused the same way.
    ClickListRow(w.msgChange[0], 2, true);
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{""}));

    Move(d, w, 0, "01");
    Move(d, w, 0, "01-02");
    EXPECT_EQ(ListTexts(w.msgChange[0]), (Texts{"01-01 主厂房", "02 乙总工程", "02-01 道路"}));
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{"01 甲总工程", "01-02 仓库"}));
    // A double-click in the available list chooses too.
    ClickListRow(w.msgChange[0], ListRow(w.msgChange[0], "02"), true);
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{"01 甲总工程", "01-02 仓库", "02 乙总工程"}));
    EXPECT_EQ(w.ChosenProjects().size(), 3u);
    EXPECT_EQ(w.ChosenProjects()[1].id, 12);
    EXPECT_EQ(w.ChosenProjects()[1].code, "01-02");
  });
}

TEST_F(Lists, ATotalProjectIsGivenBackOnlyAfterItsChosenSingleItemProjects) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    Move(d, w, 0, "01");
    Move(d, w, 0, "01-01");
    Move(d, w, 1, "01");
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{"01 甲总工程", "01-01 主厂房"})) << "01-01 is still chosen";
    ClickListRow(w.msgChange[1], 0, true);
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{"01 甲总工程", "01-01 主厂房"}));

    Move(d, w, 1, "01-01");
    Move(d, w, 1, "01");
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{""}));
    EXPECT_EQ(ListTexts(w.msgChange[0]),
              (Texts{"01 甲总工程", "01-01 主厂房", "01-02 仓库", "02 乙总工程", "02-01 道路"}));
    EXPECT_EQ(ButtonStates(w), "1000") << "an empty list clears its selection";
  });
}

TEST_F(Lists, ChooseAllMovesEverythingWithoutTheParentRuleAndGiveBackAllReturnsIt) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    // 01-01 alone first: the parent rule would refuse it; ">>" does not ask.
    d.Click("cmdChange", kAllIn);
    EXPECT_EQ(ListTexts(w.msgChange[0]), (Texts{""}));
    EXPECT_EQ(ListTexts(w.msgChange[1]),
              (Texts{"01 甲总工程", "01-01 主厂房", "01-02 仓库", "02 乙总工程", "02-01 道路"}));
    EXPECT_EQ(ButtonStates(w), "0010");
    d.Click("cmdChange", kAllOut);
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{""}));
    EXPECT_EQ(ListTexts(w.msgChange[0]).size(), 5u);
    EXPECT_EQ(ButtonStates(w), "1000");
  });
}

TEST_F(Lists, TheListsStaySortedByTheirTextIgnoringCase) {
  Item(40, "a1", "小写", 1, 1, 1);
  Item(41, "B1", "大写", 1, 1, 1);
  Cost(40, 0);
  Cost(41, 0);
  RunWizard([&](ui::Driver& d, Wizard& w) {
    EXPECT_EQ(ListTexts(w.msgChange[0]).back(), "B1 大写");
    EXPECT_EQ(ListTexts(w.msgChange[0])[5], "a1 小写");
    Move(d, w, 0, "B1");
    Move(d, w, 0, "a1");
    Move(d, w, 0, "02");
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{"02 乙总工程", "a1 小写", "B1 大写"}));
  });
}

TEST_F(Lists, NextWithoutAChosenProjectStaysOnStepOne) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    d.Click("cmdButton", kNext);
    d.ExpectMessage("请先选择要参加决算的工程");
    EXPECT_EQ(ui.messages.Shown().back().caption, kCaption);
    EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbExclamation);
    EXPECT_EQ(w.SSTab1.Tab(), 0);
    EXPECT_FALSE(w.Prepared());
    // Clicking the tab does the same.
    d.Select("SSTab1", 1);
    d.ExpectMessage("请先选择要参加决算的工程");
    EXPECT_EQ(w.SSTab1.Tab(), 0);
    EXPECT_TRUE(w.cmdButton[kNext].Enabled());
  });
}

TEST_F(Lists, AChangeOfTheChoiceMakesStepTwoFillAgain) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    Move(d, w, 0, "02");
    d.Click("cmdButton", kNext);
    EXPECT_EQ(w.SSTab1.Tab(), 1);
    EXPECT_TRUE(w.Prepared());
    EXPECT_EQ(GridRow(w, "01"), -1);
    d.Click("cmdButton", kBack);
    EXPECT_EQ(w.SSTab1.Tab(), 0);
    EXPECT_TRUE(w.Prepared()) << "going back keeps step 2";
    EXPECT_TRUE(w.cmdButton[kNext].Enabled());
    EXPECT_FALSE(w.cmdButton[kFinish].Enabled());
    Move(d, w, 0, "01");
    EXPECT_FALSE(w.Prepared());
    d.Click("cmdButton", kNext);
    EXPECT_EQ(w.SSTab1.Tab(), 1);
    EXPECT_NE(GridRow(w, "01"), -1);
    EXPECT_TRUE(w.cmdButton[kBack].Enabled());
    EXPECT_TRUE(w.cmdButton[kFinish].Enabled());
    EXPECT_FALSE(w.cmdButton[kNext].Enabled());
  });
}

TEST_F(Lists, CancelClosesWithoutWritingAndTheNextCallStartsAfresh) {
  const Texts before = Rows("SELECT * FROM ProjFinal ORDER BY lngClassID2");
  RunWizard([&](ui::Driver& d, Wizard& w) {
    Move(d, w, 0, "02");
    d.Click("cmdButton", kCancel);
    EXPECT_FALSE(w.IsLoaded());
  });
  EXPECT_EQ(Rows("SELECT * FROM ProjFinal ORDER BY lngClassID2"), before);
  RunWizard([&](ui::Driver& d, Wizard& w) {
    EXPECT_EQ(ListTexts(w.msgChange[1]), (Texts{""}));
    EXPECT_EQ(w.SSTab1.Tab(), 0);
    d.Key("msgChange", ui::vbKeyEscape);  // Esc acts as cancel
    EXPECT_FALSE(w.IsLoaded());
  });
}

}  // namespace
}  // namespace wizardtest
