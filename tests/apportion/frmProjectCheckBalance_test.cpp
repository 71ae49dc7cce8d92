// The account check: the accounts kept by project that no cost item of the organization links to.
#include "CheckBalanceFixture.h"

#include "grid/Grid.h"
#include "ui/CommandButton.h"
#include "ui/Label.h"

namespace checkbalance {
namespace {

TEST_F(CheckBalanceTest, AccountCheckListsProjectKeptAccountsNoCostItemLinks) {
  OpenAccounts([&](AccountWindow& w, ui::Driver&) {
    EXPECT_EQ(w.Caption(), "平衡检查");
    EXPECT_EQ(w.HelpContextID(), 710006);
    EXPECT_EQ(w.lblNote.Caption(), "以下会计科目有工程决算项目，但是在建设成本项目中没有指定该科目，请仔细检查！");
    // 160404 is linked by organization 2 only; 1002 is kept by project in organization 1's own chart
    // (AccountEx), under its own name. Sorted by code, the ID column blank.
    EXPECT_EQ(GridRows(w.msgAccount, 0), (Texts{"|1002|银行存款（项目）", "|160404|其他投资"}));
    EXPECT_EQ(Captions(w.msgAccount), (Texts{"ID", "科目编码↑", "科目名称"}));
    EXPECT_EQ(w.msgAccount.ColWidth(0), 0);
    EXPECT_EQ(w.msgAccount.ColWidth(1), 2100);
    EXPECT_EQ(w.msgAccount.ColWidth(2), 2800);
    EXPECT_EQ(w.CheckGrid()->ListSet().FieldCount(), 2);
    EXPECT_TRUE(w.cmdPrint.Enabled());
    // Layout: the grid at 90, 300 under the note; the buttons 90 twips below it.
    const ui::FlexGrid& g = w.msgAccount;
    EXPECT_EQ(g.Left(), 90);
    EXPECT_EQ(g.Top(), 300);
    EXPECT_EQ(g.Width(), w.Width() - 270);
    EXPECT_EQ(g.Height(), w.Height() - w.cmdPrint.Height() - 850);
    EXPECT_EQ(w.cmdPrint.Top(), g.Top() + g.Height() + 90);
    EXPECT_EQ(w.cmdPrint.Left(), (g.Width() - 2 * w.cmdPrint.Width() + 120) / 2);
    EXPECT_LE(w.lblNote.Top() + w.lblNote.Height(), g.Top());
  });
}

TEST_F(CheckBalanceTest, AccountCheckKeepsToTheOperatorsDataRights) {
  db->Execute("INSERT INTO OperatorDataRight VALUES (1,'Account',1005)");
  db->Execute("INSERT INTO OperatorDataRight VALUES (1,'Account',1001)");
  OpenAccounts([&](AccountWindow& w, ui::Driver&) {
    EXPECT_EQ(GridRows(w.msgAccount), (Texts{"160404|其他投资"}));
  });
}

TEST_F(CheckBalanceTest, WithEveryProjectKeptAccountLinkedTheAccountCheckIsEmptyAndCannotPrint) {
  db->Execute("INSERT INTO BuildCostAccount VALUES (104,1005)");
  db->Execute("INSERT INTO BuildCostAccount VALUES (103,1006)");
  OpenAccounts([&](AccountWindow& w, ui::Driver& d) {
    EXPECT_EQ(w.msgAccount.Rows(), 1) << "only the header";
    EXPECT_EQ(Captions(w.msgAccount), (Texts{"ID", "科目编码", "科目名称"}));
    EXPECT_FALSE(w.cmdPrint.Enabled());
    // A header click on an empty grid changes nothing.
    ClickHeader(w.msgAccount, 2);
    EXPECT_EQ(w.msgAccount.Rows(), 1);
    d.Click("cmdCancel");
    EXPECT_FALSE(w.IsLoaded());
  });
  EXPECT_TRUE(host.State.Printed.empty());
}

TEST_F(CheckBalanceTest, AccountCheckSortsByNameOnAHeaderClick) {
  OpenAccounts([&](AccountWindow& w, ui::Driver&) {
    ClickHeader(w.msgAccount, 2);
    EXPECT_EQ(GridRows(w.msgAccount), (Texts{"160404|其他投资", "1002|银行存款（项目）"}));
    EXPECT_EQ(Captions(w.msgAccount), (Texts{"ID", "科目编码", "科目名称↑"}));
    ClickHeader(w.msgAccount, 2);
    EXPECT_EQ(GridRows(w.msgAccount), (Texts{"1002|银行存款（项目）", "160404|其他投资"}));
    EXPECT_EQ(Captions(w.msgAccount)[2], "科目名称↓");
  });
}

}  // namespace
}  // namespace checkbalance
