// The wizard's ends: the two checks before it opens (with their questions), finishing (the bases saved,
// the run, the window closed or kept open) and the facade member.
#include "WizardFixture.h"

namespace wizardtest {
namespace {

using Finish = WizardTest;

bool WizardShown(const ui::Scripted& ui) {
  for (const std::string& name : ui.modal.Shown())
    if (name == "frmFinal") return true;
  return false;
}

TEST_F(Finish, AssetDetailsThatDoNotMatchTheBooksKeepTheWizardClosed) {
  db->Execute("UPDATE ProjFinalFixed SET dblAmount = 599.99 WHERE lngProjFinalFixedID = 1111");
  project->frmFinal_Final();
  EXPECT_FALSE(WizardShown(ui));
  const ui::ShownMessage& m =
      ui.messages.Expect("资产明细的原始价值之和与相应工程决算项目的账面金额必须相等!");
  EXPECT_EQ(m.caption, kCaption);
  EXPECT_EQ(m.flags, ui::vbInformation);
  // The wizard stays loaded and hidden: once the books match, the next call shows it.
  db->Execute("UPDATE ProjFinalFixed SET dblAmount = 600 WHERE lngProjFinalFixedID = 1111");
  RunWizard([&](ui::Driver& d, Wizard& w) { EXPECT_EQ(ListTexts(w.msgChange[0]).size(), 5u); });
}

TEST_F(Finish, DetailProjectsWithoutCostItemsAskTwiceBeforeTheWizardOpens) {
  Item(50, "05", "无成本工程", 1, 1, 2);
  struct Case {
    std::vector<int> answers;
    bool opens;
  };
  for (const Case& c :
       {Case{{ui::vbNo}, false}, Case{{ui::vbYes, ui::vbNo}, false}, Case{{ui::vbYes, ui::vbYes}, true}}) {
    for (int a : c.answers) ui.messages.Answer(a);
    bool accepted = false;
    bool opened = false;
    ui.OnModal("frmFinal", [&](ui::Driver& d) {
      opened = true;
      accepted = dynamic_cast<Wizard&>(d.form()).Computation().AcceptedWithoutCostItems();
      d.Click("cmdButton", kCancel);
    });
    project->frmFinal_Final();
    EXPECT_EQ(opened, c.opens);
    EXPECT_EQ(accepted, c.opens);
    const ui::ShownMessage& q = ui.messages.Expect("( 05 无成本工程)未设置建设成本项目,是否继续");
    EXPECT_EQ(q.flags, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(q.caption, kCaption);
    if (c.answers.size() > 1) ui.messages.Expect("决算结果可能有误，是否继续");
  }
}

TEST_F(Finish, FinishSavesTheBasesRunsAndCloses) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    d.Type("calFinal", "2024-03-31");
    ToStep2(d, w, {"01", "01-01", "01-02"});
    TypeBase(d, w, "01-02", "800");
    d.ClickCell("msgGrid", GridRow(w, "01-02"), Wizard::colNote);
    d.Type("txtEdit", "仓库备注");
    d.Click("cmdButton", kFinish);
    EXPECT_FALSE(w.IsLoaded()) << "the wizard closes after a successful run";
  });
  EXPECT_EQ(FinalDate(10), "2024-03-31");
  EXPECT_EQ(FinalDate(11), "2024-03-31");
  EXPECT_EQ(FinalDate(12), "2024-03-31");
  EXPECT_EQ(Rows("SELECT dblAppoBase, strNote FROM ProjFinal WHERE lngClassID2 = 12"),
            (Texts{"800|仓库备注"}));
  // The fee of 100 went down the tree: 01-01 and 01-02 in the ratio of their bases (1,000 : 800).
  EXPECT_EQ(
      Rows("SELECT dblAppoBuildAmount FROM ProjFinal WHERE lngClassID2 IN (11, 12) ORDER BY lngClassID2"),
      (Texts{"55.56", "44.44"}));
}

TEST_F(Finish, AFailedRunKeepsTheWizardOpenOnStepTwo) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    ToStep2(d, w, {"01"});
    // No base left for the fee of 01-03.
    TypeBase(d, w, "01-01-01", "0");
    TypeBase(d, w, "01-01-02", "0");
    TypeBase(d, w, "01-02", "0");
    d.Click("cmdButton", kFinish);
    d.ExpectMessage("分摊基数录入不正确或工程的分摊属性没有指定分摊建管费 ");
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(w.SSTab1.Tab(), 1);
    // Another try with a base works.
    TypeBase(d, w, "01-02", "10");
    d.Click("cmdButton", kFinish);
    EXPECT_FALSE(w.IsLoaded());
  });
  EXPECT_EQ(FinalDate(10), support::kTestLoginDate);
}

TEST_F(Finish, TheWizardRegistersWithTheHostAndSetsItsHelp) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    EXPECT_EQ(w.HelpContextID(), 94001);
    EXPECT_NE(host.ControlOf(w), nullptr);
    EXPECT_TRUE(host.MainWindow().gblnShowMod());
    d.Click("cmdButton", kCancel);
  });
}

}  // namespace
}  // namespace wizardtest
