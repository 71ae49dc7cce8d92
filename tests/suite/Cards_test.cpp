// The host's cards through a scripted user: new, edit and delete of the four kinds, the code hierarchy,
// refused deletes of rows in use, and texts stored exactly as typed.
#include <gtest/gtest.h>

#include <string>

#include "SuiteFixture.h"
#include "host/MainControl.h"
#include "suite/BaseService.h"
#include "suite/CardService.h"
#include "suite/CardUsage.h"
#include "suite/WindowManager.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"

namespace suitetest {
namespace {

class CardsTest : public SuiteTest {
 protected:
  host::CardService& Cards() { return session->Cards(); }
  // Adds a final-account item through the card: code and name typed, OK.
  int32_t NewItem(const std::string& code, const std::string& name) {
    ui.OnModal("frmClassCard",
               [&](ui::Driver& d) { d.Type("txtCode", code).Type("txtName", name).Click("cmdOK"); });
    return Cards().NewCard(suite::kCardFinalItem, {}, 1, 0);
  }
  std::string Row(const std::string& sql) {
    sql::Resultset rs = Conn().OpenResultset(sql);
    std::string out;
    if (rs.Eof()) return out;
    for (int c = 0; c < rs.ColumnCount(); ++c) out.append(c ? "|" : "").append(rs.Get(c).AsText());
    return out;
  }
};

TEST_F(CardsTest, NewItemsKeepTheHierarchy) {
  int32_t top = NewItem("90", "厂区新建工程");
  ASSERT_GT(top, 0);
  EXPECT_EQ(Row("SELECT strClassCode, strClassName, intLevel, blnIsDetail, blnIsInActive FROM Class2 WHERE "
                "lngClassID = " +
                std::to_string(top)),
            "90|厂区新建工程|1|1|0");
  int32_t child = NewItem("90-01", "主厂房");
  ASSERT_GT(child, top);
  EXPECT_EQ(Row("SELECT intLevel, blnIsDetail FROM Class2 WHERE lngClassID = " + std::to_string(child)),
            "2|1");
  EXPECT_EQ(Value("SELECT blnIsDetail FROM Class2 WHERE lngClassID = " + std::to_string(top)), "0");
}

TEST_F(CardsTest, AnApostropheInANameIsStoredAsTyped) {
  int32_t id = NewItem("91", "O'Neil's 仓库");
  ASSERT_GT(id, 0);
  EXPECT_EQ(Value("SELECT strClassName FROM Class2 WHERE lngClassID = " + std::to_string(id)),
            "O'Neil's 仓库");
}

TEST_F(CardsTest, BadCodesAreRefusedAndNothingIsWritten) {
  const int64_t before = Count("SELECT COUNT(*) FROM Class2");
  struct Case {
    const char* code;
    const char* message;
  } cases[] = {
      {"98-01", "上级编号“98”不存在，请先增加上级。"},
      {"01", "编号“01”已经存在。"},
      {"01--02", "编号的各级之间只能用一个“-”分隔，且不能以“-”开头或结尾。"},
      {"-01", "编号的各级之间只能用一个“-”分隔，且不能以“-”开头或结尾。"},
      {"01-", "编号的各级之间只能用一个“-”分隔，且不能以“-”开头或结尾。"},
      {"0'1", "编号只能由字母和数字组成，各级之间用“-”分隔。"},
      {"01 02", "编号只能由字母和数字组成，各级之间用“-”分隔。"},
      {"01_2", "编号只能由字母和数字组成，各级之间用“-”分隔。"},
  };
  for (const Case& c : cases) {
    ui.OnModal("frmClassCard", [&](ui::Driver& d) {
      d.Type("txtCode", c.code).Type("txtName", "名称").Click("cmdOK");
      d.ExpectMessage(c.message);
      d.Click("cmdCancel");
    });
    EXPECT_EQ(Cards().NewCard(suite::kCardFinalItem, {}, 1, 0), 0) << c.code;
  }
  std::string tooLong;
  for (int i = 0; i < 41; ++i) tooLong += "一";  // 82 bytes
  ui.OnModal("frmClassCard", [&](ui::Driver& d) {
    d.Type("txtCode", "97").Click("cmdOK").ExpectMessage("名称不能为空。");
    d.Type("txtName", tooLong).Click("cmdOK").ExpectMessage("名称不能超过80个字符。");
    d.Close();
  });
  EXPECT_EQ(Cards().NewCard(suite::kCardFinalItem, {}, 1, 0), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Class2"), before);
}

TEST_F(CardsTest, PresetCodeAndNameAndANoticeToTheWindows) {
  ui::Form window("frmSomeList");
  window.LoadForm();
  auto control = session->Windows().RegisterChild(window);
  std::string seenCode, seenName;
  ui.OnModal("frmClassCard", [&](ui::Driver& d) {
    seenCode = d.Get<ui::TextBox>("txtCode").Text();
    seenName = d.Get<ui::TextBox>("txtName").Text();
    d.Click("cmdOK");
  });
  host::CardArgs args;
  args.Code = "92";
  args.Name = "新建仓库";
  EXPECT_GT(Cards().NewCard(suite::kCardFinalItem, args, 1, 0), 0);
  EXPECT_EQ(seenCode, "92");
  EXPECT_EQ(seenName, "新建仓库");
  EXPECT_EQ(control->ChangeNotices(), std::vector<std::string>{"102"});
  Cards().ReloadCards(suite::kCardFinalItem);  // the same notice is not added twice
  Cards().ReloadCards(suite::kCardProject);
  EXPECT_EQ(control->ChangeNotices(), (std::vector<std::string>{"102", "125"}));
  session->Windows().UnregisterChild(window);
}

TEST_F(CardsTest, EditChangesNameAndCodeButNotTheCodeOfAParent) {
  int32_t top = NewItem("93", "旧名称");
  int32_t leaf = NewItem("93-01", "子项目");
  ui.OnModal("frmClassCard", [&](ui::Driver& d) {
    EXPECT_EQ(d.form().Caption(), "修改项目核算");
    EXPECT_EQ(d.Get<ui::TextBox>("txtName").Text(), "旧名称");
    d.Type("txtCode", "94").Type("txtName", "新名称").Click("cmdOK");
    d.ExpectMessage("“93”有下级，不能修改编号。");
    d.Type("txtCode", "93").Click("cmdOK");
  });
  EXPECT_EQ(Cards().EditCard(suite::kCardFinalItem, top, {}, 0), top);
  EXPECT_EQ(Value("SELECT strClassName FROM Class2 WHERE lngClassID = " + std::to_string(top)), "新名称");

  // A leaf moves under another parent: the old parent becomes a leaf again, the new one a parent.
  NewItem("95", "另一个");
  ui.OnModal("frmClassCard", [&](ui::Driver& d) { d.Type("txtCode", "95-01").Click("cmdOK"); });
  EXPECT_EQ(Cards().EditCard(suite::kCardFinalItem, leaf, {}, 0), leaf);
  EXPECT_EQ(Value("SELECT blnIsDetail FROM Class2 WHERE strClassCode = '93'"), "1");
  EXPECT_EQ(Value("SELECT blnIsDetail FROM Class2 WHERE strClassCode = '95'"), "0");
  EXPECT_EQ(Value("SELECT intLevel FROM Class2 WHERE lngClassID = " + std::to_string(leaf)), "2");

  ui.OnModal("frmClassCard", [&](ui::Driver& d) { d.Click("cmdCancel"); });
  EXPECT_EQ(Cards().EditCard(suite::kCardFinalItem, leaf, {}, 0), 0);
  EXPECT_EQ(Cards().EditCard(suite::kCardFinalItem, 999999, {}, 0), 0);
  ui.messages.Expect("要修改的工程项目已经不存在。");
}

TEST_F(CardsTest, DeleteAsksAndRefusesRowsInUse) {
  int32_t top = NewItem("96", "待删除");
  int32_t leaf = NewItem("96-01", "待删除子项");
  host::CardService& cards = Cards();

  ui.messages.Answer(ui::vbYes);
  EXPECT_FALSE(cards.DeleteCard(suite::kCardFinalItem, top, 0, true));
  ui.messages.Expect("确实要删除工程项目“96 待删除”吗？");
  ui.messages.Expect("工程项目“96 待删除”有下级，不能删除。");

  ui.messages.Answer(ui::vbNo);
  EXPECT_FALSE(cards.DeleteCard(suite::kCardFinalItem, leaf, 0, true));
  ui.messages.Expect("确实要删除工程项目“96-01 待删除子项”吗？");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Class2 WHERE lngClassID = " + std::to_string(leaf)), 1);

  ui.messages.Answer(ui::vbYes);
  EXPECT_TRUE(cards.DeleteCard(suite::kCardFinalItem, leaf, 0, true));
  ui.messages.Expect("确实要删除工程项目“96-01 待删除子项”吗？");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Class2 WHERE lngClassID = " + std::to_string(leaf)), 0);
  EXPECT_EQ(Value("SELECT blnIsDetail FROM Class2 WHERE lngClassID = " + std::to_string(top)), "1");

  // An item of the final accounts: refused, and nothing is lost.
  sql::Resultset used = Conn().OpenResultset(
      "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassName FROM ProjFinal, Class2 WHERE "
      "ProjFinal.lngClassID2 = Class2.lngClassID AND Class2.blnIsDetail = 1");
  ASSERT_FALSE(used.Eof());
  int32_t usedID = static_cast<int32_t>(used.Get(0).AsInt());
  std::string text = "“" + used.Get(1).AsText() + " " + used.Get(2).AsText() + "”";
  EXPECT_FALSE(cards.DeleteCard(suite::kCardFinalItem, usedID, 0, false));  // no question asked
  ui.messages.Expect("工程项目" + text + "已在工程决算中使用，不能删除。");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Class2 WHERE lngClassID = " + std::to_string(usedID)), 1);
  EXPECT_FALSE(Conn().InTransaction());

  EXPECT_FALSE(cards.DeleteCard(suite::kCardFinalItem, 999999, 0, false));
  ui.messages.Expect("要删除的工程项目已经不存在。");
}

TEST_F(CardsTest, ConstructionCostItemsWithTheirAccounts) {
  Conn().Execute(
      "INSERT INTO Account (lngAccountID, strAccountCode, strAccountName, blnIsClass2, intLevel, "
      "blnIsDetail, blnIsInActive) VALUES (900, '16040305', '其他待摊投资', 1, 3, 1, 0)");
  ui.OnModal("frmBuildCostCard", [&](ui::Driver& d) {
    d.Type("txtCode", "03-05").Type("txtName", "其他待摊投资");
    d.Select("lstAccount", "16040101 建筑工程").Click("cmdOK");
    d.ExpectMessage("科目“16040101 建筑工程”已经关联了建设成本项目“01-01 建筑工程”。");
    d.Select("lstAccount", "16040101 建筑工程");  // ticked off again
    d.Select("lstAccount", "16040305 其他待摊投资").Click("cmdOK");
  });
  int32_t id = Cards().NewCard(suite::kCardBuildCost, {}, 1, 0);
  ASSERT_GT(id, 0);
  EXPECT_EQ(Row("SELECT strBuildCostCode, intLevel, blnIsDetail, lngOrganizationID FROM BuildCost WHERE "
                "lngBuildCostID = " +
                std::to_string(id)),
            "03-05|2|1|1");
  EXPECT_EQ(Value("SELECT lngAccountID FROM BuildCostAccount WHERE lngBuildCostID = " + std::to_string(id)),
            "900");

  // Editing shows the linked account ticked.
  ui.OnModal("frmBuildCostCard", [&](ui::Driver& d) {
    auto& list = d.Get<ui::ListBox>("lstAccount");
    int at = list.FindItem("16040305 其他待摊投资");
    ASSERT_GE(at, 0);
    EXPECT_TRUE(list.Selected(at));
    EXPECT_EQ(list.SelCount(), 1);
    d.Click("cmdCancel");
  });
  EXPECT_EQ(Cards().EditCard(suite::kCardBuildCost, id, {}, 0), 0);

  EXPECT_TRUE(Cards().DeleteCard(suite::kCardBuildCost, id, 0, false));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM BuildCostAccount WHERE lngBuildCostID = " + std::to_string(id)), 0);

  // A cost item the final accounts use.
  sql::Resultset used = Conn().OpenResultset(
      "SELECT BuildCost.lngBuildCostID, BuildCost.strBuildCostCode, BuildCost.strBuildCostName FROM "
      "BuildCost, "
      "ProjFinalCost WHERE BuildCost.lngBuildCostID = ProjFinalCost.lngBuildCostID");
  ASSERT_FALSE(used.Eof());
  EXPECT_FALSE(
      Cards().DeleteCard(suite::kCardBuildCost, static_cast<int32_t>(used.Get(0).AsInt()), 0, false));
  ui.messages.Expect("建设成本项目“" + used.Get(1).AsText() + " " + used.Get(2).AsText() +
                     "”已在工程决算的成本项目中使用，不能删除。");
}

TEST_F(CardsTest, ProjectsHangUnderProjectsOfTheirOwnOrganization) {
  ui.OnModal("frmProjectCard", [&](ui::Driver& d) {
    d.Type("txtCode", "03-09").Type("txtName", "别家的子工程").Click("cmdOK");
    d.ExpectMessage("上级工程“03”属于其他单位，不能在其下增加工程。");
    d.Type("txtCode", "01-09").Type("txtName", "室外管网工程").Type("txtUnit", "项");
    d.Select("cboFundAccount", "3101 上级拨入资金").Click("cmdOK");
  });
  int32_t id = Cards().NewCard(suite::kCardProject, {}, 1, 0);
  ASSERT_GT(id, 0);
  EXPECT_EQ(
      Row("SELECT strProjectCode, strProjectName, lngOrganizationID, blnIsDetail, intLevel, strUnit FROM "
          "Project WHERE lngProjectID = " +
          std::to_string(id)),
      "01-09|室外管网工程|1|1|2|项");
  EXPECT_EQ(Value("SELECT Account.strAccountCode FROM Project, Account WHERE Project.lngFundAccountID = "
                  "Account.lngAccountID AND Project.lngProjectID = " +
                  std::to_string(id)),
            "3101");

  // A project with contracts stays.
  sql::Resultset used = Conn().OpenResultset(
      "SELECT Project.lngProjectID, Project.strProjectCode, Project.strProjectName FROM Project, "
      "ProjectOrder WHERE "
      "Project.lngProjectID = ProjectOrder.lngProjectID");
  ASSERT_FALSE(used.Eof());
  EXPECT_FALSE(Cards().DeleteCard(suite::kCardProject, static_cast<int32_t>(used.Get(0).AsInt()), 0, false));
  ui.messages.Expect("在建工程“" + used.Get(1).AsText() + " " + used.Get(2).AsText() +
                     "”已在工程合同中使用，不能删除。");
}

TEST_F(CardsTest, ContractsBelongToAProject) {
  EXPECT_EQ(Cards().NewCard(suite::kCardContract, {}, 1, 0), 0);
  ui.messages.Expect("请先选择合同所属的在建工程。");

  const std::string project = Value("SELECT MIN(lngProjectID) FROM Project WHERE blnIsDetail = 1");
  host::CardArgs args;
  args.ParentID = std::stoi(project);
  const std::string existing =
      Value("SELECT MIN(strOrderCode) FROM ProjectOrder WHERE lngProjectID = " + project);
  ASSERT_FALSE(existing.empty());
  ui.OnModal("frmOrderCard", [&](ui::Driver& d) {
    EXPECT_NE(d.Get<ui::TextBox>("txtProject").Text(), "");
    d.Type("txtCode", existing).Type("txtName", "补充协议").Click("cmdOK");
    d.ExpectMessage("合同号“" + existing + "”在该工程中已经存在。");
    d.Type("txtCode", "HT 01").Click("cmdOK").ExpectMessage("合同号不能包含空格和字符 ' \" ` ~ | \\ 。");
    d.Type("txtCode", "HT-T01")
        .Type("txtNote", "甲方's 附加条款")
        .Select("cboCustomer", 1)
        .Check("chkClosed");
    d.Click("cmdOK");
  });
  int32_t order = Cards().NewCard(suite::kCardContract, args, 1, 0);
  ASSERT_GT(order, 0);
  EXPECT_EQ(
      Row("SELECT lngProjectID, strOrderCode, strOrderName, blnIsClosed, strNote FROM ProjectOrder WHERE "
          "lngOrderID = " +
          std::to_string(order)),
      project + "|HT-T01|补充协议|1|甲方's 附加条款");
  EXPECT_NE(Value("SELECT lngCustomerID FROM ProjectOrder WHERE lngOrderID = " + std::to_string(order)), "0");

  // Its payment plan goes with it.
  Conn().Execute("INSERT INTO ProjectOrderPlan (lngOrderID, strDate, dblAmount) VALUES (" +
                 std::to_string(order) + ", '2024-07-01', 1000)");
  EXPECT_TRUE(Cards().DeleteCard(suite::kCardContract, order, 0, false));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ProjectOrderPlan WHERE lngOrderID = " + std::to_string(order)), 0);

  // A contract with invoices stays.
  const std::string invoiced = Value("SELECT MIN(lngOrderID) FROM ProjectInvoice WHERE lngOrderID > 0");
  ASSERT_FALSE(invoiced.empty());
  EXPECT_FALSE(Cards().DeleteCard(suite::kCardContract, std::stoi(invoiced), 0, false));
  EXPECT_NE(ui.messages.Shown().back().text.find("已在开票资料中使用，不能删除。"), std::string::npos);
}

TEST_F(CardsTest, AskNewCardAndRefusalsOfTheHost) {
  ui.messages.Answer(ui::vbYes);
  EXPECT_EQ(Cards().AskNewCard("新增工程项目", "没有工程项目：'abc'。"), 1);
  ui.messages.Answer(ui::vbNo);
  EXPECT_EQ(Cards().AskNewCard("新增工程项目", "没有工程项目：'abc'。"), 0);
  const ui::ShownMessage& m = ui.messages.Expect("没有工程项目：'abc'。\n要增加吗？");
  EXPECT_EQ(m.caption, "新增工程项目");
  ui.messages.Expect("没有工程项目：'abc'。\n要增加吗？");

  EXPECT_EQ(Cards().NewCard(1, {}, 1, 0), 0);
  ui.messages.Expect("不能增加这种卡片（类型1）。");

  suite::LoginRequest r = Admin();
  r.ReadOnly = true;
  Relogin(r);
  EXPECT_EQ(session->Cards().NewCard(suite::kCardFinalItem, {}, 1, 0), 0);
  ui.messages.Expect("当前单位的基础资料不允许修改。");
  EXPECT_FALSE(session->Cards().DeleteCard(suite::kCardFinalItem, 1, 0, false));
  ui.messages.Expect("当前单位的基础资料不允许修改。");
}

}  // namespace
}  // namespace suitetest
