// The approved-amount balance check: the project, account and range boxes, the remembered settings, the
// two sums and their sign.
#include <vector>

#include "ContractsFixture.h"
#include "suite/BaseClassService.h"
#include "suite/PublicFunctions.h"
#include "suite/Session.h"
#include "ui/Input.h"

namespace contracts {
namespace {

using C = BalanceCheck;
const ui::Color kGreen = ui::RGB(0, 128, 0);

// The sign as drawn: "=" (two green lines) or "≠" (red lines crossed by a red stroke).
std::string Sign(const C& w) {
  if (!w.Line2.Visible() && w.Line1[0].BorderColor() == kGreen && w.Line1[1].BorderColor() == kGreen) return "=";
  if (w.Line2.Visible() && w.Line1[0].BorderColor() == ui::vbRed && w.Line1[1].BorderColor() == ui::vbRed &&
      w.Line2.BorderColor() == ui::vbRed)
    return "≠";
  return "?";
}

TEST_F(ContractsTest, TheBalanceChecksFirstOpeningUsesThisPeriodAndTheNextRestoresTheLastRange) {
  Check("所有的工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.Caption(), "审批金额平衡检查");
    EXPECT_EQ(w.HelpContextID(), 94403);
    EXPECT_EQ(w.lblBalCk[0].Caption(), "在建工程(&J)");
    EXPECT_EQ(w.cboProject.Text(), "所有的工程");
    EXPECT_EQ(w.cboBalCK.Text(), "本期");
    EXPECT_EQ(w.dteBalCK[0].Text(), "2024-03-01");
    EXPECT_EQ(w.dteBalCK[1].Text(), "2024-03-31");
    EXPECT_EQ(w.cboBalCK.List(w.cboBalCK.ListCount() - 1), "自定义");
    d.Select("cboBalCK", "本年");
    EXPECT_EQ(w.dteBalCK[0].Text(), "2024-01-01");
    EXPECT_EQ(w.dteBalCK[1].Text(), "2024-12-31");
    d.Click("cmdOK", 1);
  });
  EXPECT_EQ(Setting("检查日期"), "本年");

  Check("所有的工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.cboBalCK.Text(), "本年");
    EXPECT_EQ(w.dteBalCK[0].Text(), "2024-01-01");
    // A date typed by hand makes the range the custom one, the other date staying.
    d.Type("dteBalCK", 0, "2024-02-01");
    EXPECT_EQ(w.cboBalCK.Text(), "自定义");
    EXPECT_EQ(w.dteBalCK[1].Text(), "2024-12-31");
    d.Click("cmdOK", 0);
    EXPECT_EQ(w.CustomFrom(), "2024-02-01") << "leaving the date keeps both as the custom dates";
    EXPECT_EQ(w.CustomTo(), "2024-12-31");
    d.Key(ui::vbKeyEscape);
  });
  EXPECT_EQ(Setting("检查日期"), "自定义 2024-02-01 2024-12-31");

  Check("所有的工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.cboBalCK.Text(), "自定义");
    EXPECT_EQ(w.dteBalCK[0].Text(), "2024-02-01");
    EXPECT_EQ(w.dteBalCK[1].Text(), "2024-12-31");
    // Another range and back: the custom dates come again.
    d.Select("cboBalCK", "本月");
    EXPECT_EQ(w.dteBalCK[0].Text(), "2024-03-01");
    d.Select("cboBalCK", "自定义");
    EXPECT_EQ(w.dteBalCK[0].Text(), "2024-02-01");
    d.Close();
  });
  // The range is the organization's: another organization starts again with 本期.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Setting WHERE lngModuleID=16 AND strKey='检查日期'"), (Texts{"1"}));
}

TEST_F(ContractsTest, EqualSumsShowTheEqualsSignAndDifferentSumsTheCrossedSign) {
  db->Execute("INSERT INTO Setting VALUES (16,'所有的工程','拨入资金科目','31','Long',1)");
  struct Case {
    const char* project;
    const char* range;
    const char* funds;
    const char* ledger;
    const char* sign;
  };
  const Case cases[] = {
      {"所有的工程", "本期", "1,011.00", "1,011.00", "="},
      {"所有的工程", "本年", "4,511.50", "4,511.50", "="},
      // Over all dates the opening balance of the ledger counts too.
      {"所有的工程", "所有", "4,511.50", "4,611.50", "≠"},
      {"01-02 安装工程", "本期", "700.00", "1,011.00", "≠"},
      // A project's funds include its sub-projects' (01-01, 01-02), not those of 011 or 02; the project has
      // no account, so the ledger shows nothing.
      {"01 一号工程", "本年", "4,200.50", "", "≠"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.project) + " " + c.range);
    Check(c.project, [&](ui::Driver& d, C& w) {
      EXPECT_EQ(w.cboProject.Text(), c.project);
      d.Select("cboBalCK", c.range);
      d.Click("cmdOK", 0);
      EXPECT_EQ(w.lblBalCk[6].Caption(), c.funds);
      EXPECT_EQ(w.lblBalCk[7].Caption(), c.ledger);
      EXPECT_EQ(Sign(w), c.sign);
      EXPECT_EQ(w.Balanced(), std::string(c.sign) == "=");
      d.Click("cmdOK", 1);
    });
  }
}

TEST_F(ContractsTest, TheBalanceCheckRemembersTheAccountOfAProjectAndOfAllProjects) {
  // No account stored for all projects: none is chosen, and the ledger shows nothing.
  Check("所有的工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.lstBalCK.ListIndex(), -1);
    EXPECT_EQ(w.AccountID(), 0);
    EXPECT_EQ(w.lblBalCk[7].Caption(), "");
    EXPECT_EQ(w.lblBalCk[6].Caption(), "1,011.00");
    EXPECT_EQ(Sign(w), "≠");
    // Choosing a project picks its account.
    d.Select("cboProject", "01-02 安装工程");
    EXPECT_EQ(w.lstBalCK.ItemID(), 31);
    d.Select("cboProject", "01 一号工程");
    EXPECT_EQ(w.lstBalCK.ListIndex(), -1);
    d.Select("cboProject", "所有的工程");
    d.Select("lstBalCK", "3101 上级拨入资金");
    d.Click("cmdOK", 0);
    EXPECT_EQ(Sign(w), "=");
    d.Click("cmdOK", 1);
  });
  EXPECT_EQ(Setting("拨入资金科目"), "31");

  Check("01-02 安装工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.lstBalCK.ItemID(), 31);
    d.Select("lstBalCK", "1002 银行存款");
    d.Click("cmdOK", 0);
    EXPECT_EQ(w.AccountID(), 32);
    d.Click("cmdOK", 1);
  });
  EXPECT_EQ(Rows("SELECT lngFundAccountID FROM Project WHERE lngProjectID = 12"), (Texts{"32"}));
  EXPECT_EQ(Setting("拨入资金科目"), "31");

  Check("所有的工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.lstBalCK.ItemID(), 31);
    d.Click("cmdOK", 1);
  });
}

TEST_F(ContractsTest, TheBalanceCheckOpensForAllProjectsWithoutAProjectItKnowsAndFramesItsResult) {
  auto& functions = host.Session().BaseClass().Functions();
  std::vector<suite::PublicFunctions::Frame> frames;
  const int key = functions.FrameDrawn.Connect([&](suite::PublicFunctions::Frame f) { frames.push_back(f); });
  for (const char* text : {"", "99 没有的工程"}) {
    SCOPED_TRACE(text);
    Check(text, [&](ui::Driver& d, C& w) {
      EXPECT_EQ(w.cboProject.Text(), "所有的工程");
      // The entries: every project of the organization by code, then all projects.
      std::vector<std::string> entries;
      for (int i = 0; i < w.cboProject.ListCount(); ++i) entries.push_back(w.cboProject.List(i));
      EXPECT_EQ(entries, (std::vector<std::string>{"01 一号工程", "01-01 土建工程", "01-02 安装工程", "011 相似编号",
                                                   "02 二号工程", "所有的工程"}));
      w.Paint();
      ASSERT_EQ(frames.size(), 1u);
      EXPECT_EQ(frames[0].window, w.hWnd());
      EXPECT_EQ(frames[0].left, 180);
      EXPECT_EQ(frames[0].top, 1500);
      EXPECT_EQ(frames[0].width, 5175);
      EXPECT_EQ(frames[0].height, 2295);
      frames.clear();
      // Enter moves on as Tab does.
      w.cboProject.SetFocus();
      d.Key(ui::vbKeyReturn);
      EXPECT_EQ(w.ActiveControl(), &w.lstBalCK);
      d.Click("cmdOK", 1);
    });
  }
  functions.FrameDrawn.Disconnect(key);
}

}  // namespace
}  // namespace contracts
