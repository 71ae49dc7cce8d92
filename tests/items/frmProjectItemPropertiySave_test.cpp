// The item property card's save: every page in one transaction, the checks before it, and the cost lines
// carried down to the item's descendants.
#include <gtest/gtest.h>

#include "ItemCardFixture.h"

namespace itemcard {
namespace {

using Texts = std::vector<std::string>;

TEST_F(ItemCardTest, ASaveWritesEveryPage) {
  Open(13, [&](ui::Driver& d) {
    d.Type("txtItem", 1, "安装工程决算");
    d.Type("curItem", 1, "88.5");
    d.Type("CalDate", 2, "2003-01-02");
    d.Select("sstItem", 1);
    EditTextCell(d, "msgDesg", 1, 1, "txtDesg", "批复一");
    d.TypeMore("100\r");  // Enter moved on to 批准数
    d.Select("sstItem", 2);
    EditTextCell(d, "msgAcnt", 1, 1, "txtAcnt", "交付使用资产");
    d.TypeMore("66\r");
    d.Select("sstItem", 3);
    EditTextCell(d, "msgTag", 1, 1, "txtTag", "长度");
    EditTextCell(d, "msgTag", 1, 2, "txtTag", "米");
    d.TypeMore("3\r");
    d.TypeMore("4.25\r");
    d.Select("sstItem", 4);
    TypeInCell(d, "msgCost", 2, 4, "12\r");
    Confirm(d);
  });
  EXPECT_EQ(
      Value("SELECT strProjectFinalName, dblArea, strBuildBeginDate2, strBuildEndDate2, strItemProperty "
            "FROM ProjFinal WHERE lngClassID2=13"),
      "安装工程决算|88.5|2003-01-02| | ");
  EXPECT_EQ(Rows("SELECT * FROM ProjFinalDesg WHERE lngClassID2=13"), (Texts{"13|批复一|100|0|0|1"}));
  EXPECT_EQ(Rows("SELECT * FROM ProjFinalAcnt WHERE lngClassID2=13"), (Texts{"13|交付使用资产|66|1"}));
  EXPECT_EQ(Rows("SELECT * FROM ProjFinalTag WHERE lngClassID2=13"), (Texts{"13|长度|米|3|4.25|1"}));
  EXPECT_EQ(CostLines("lngClassID2=13"), (Texts{"13|102|0", "13|104|12", "13|105|0"}));
}

TEST_F(ItemCardTest, ASaveThatFailsOnTheCostPageLeavesEveryTableAsBefore) {
  db->ExecuteNative(
      "CREATE TRIGGER refuse_cost BEFORE UPDATE ON ProjFinalCost BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const auto before = CardTables();
  Open(10, [&](ui::Driver& d) {
    d.Type("txtItem", 1, "改过的名称");
    d.Select("sstItem", 1);
    EditTextCell(d, "msgDesg", 1, 1, "txtDesg", "改过的批复");
    d.Select("sstItem", 4);
    TypeInCell(d, "msgCost", 1, 4, "650\r");
    Confirm(d);
    d.ExpectMessage("数据库写数据错误。");
    EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbInformation);
    EXPECT_EQ(ui.messages.Shown().back().caption, kCaption);
    // The card stays open with what the user typed.
    EXPECT_TRUE(d.form().IsLoaded());
    EXPECT_EQ(d.Get<ui::TEdit>("txtItem", 1).Text(), "改过的名称");
    EXPECT_EQ(Flex(d, "msgDesg").TextMatrix(1, 1), "改过的批复");
    EXPECT_EQ(Flex(d, "msgCost").TextMatrix(1, 4), "650.00");
    EXPECT_EQ(CardTables(), before);
    CancelWithoutSaving(d);
  });
  EXPECT_EQ(CardTables(), before);
  EXPECT_FALSE(db->InTransaction());
}

TEST_F(ItemCardTest, UpdatingTheCostEstimateOfATotalProjectCarriesItsLinesDown) {
  Open(10, [&](ui::Driver& d) {
    d.Select("sstItem", 4);
    auto& g = Flex(d, "msgCost");
    ChooseListEdit(d, "msgCost", "更新成本概算(&A)");
    // Every active leaf cost item of the organization, with empty amounts.
    EXPECT_EQ(ColumnTexts(g, 0), (Texts{"102", "103", "104"}));
    EXPECT_EQ(ColumnTexts(g, 3), (Texts{"建筑工程", "安装工程", "设备投资"}));
    EXPECT_EQ(ColumnTexts(g, 4), (Texts{"", "", ""}));
    TypeInCell(d, "msgCost", 1, 4, "600\r");
    TypeInCell(d, "msgCost", 2, 4, "70\r");
    Confirm(d);
  });
  EXPECT_EQ(CostLines(), (Texts{
                             "10|102|600",  // updated
                             "10|103|70",   // inserted
                             "10|104|0",    // updated, left empty
                             "10|201|9",    // another organization's cost item is not touched
                             "11|102|0",
                             "11|103|7",  // a descendant that had the line keeps its own
                             "11|104|0",
                             "12|102|0",
                             "12|103|0",  // the others get a zero line
                             "12|104|0",
                             "13|102|0",
                             "13|103|0",
                             "13|104|0",
                             "20|105|1",  // not under the item
                             "30|102|80",
                         }));  // 105 is gone from the item and its descendants
  EXPECT_EQ(Rows("SELECT * FROM ProjFinalCost WHERE lngClassID2=12 AND lngBuildCostID=103"),
            (Texts{"12|103|0|0|0|0|0|0|0"}));
}

TEST_F(ItemCardTest, SavingTheCostPageWithoutRowsDropsTheLinesOfTheItemAndItsDescendants) {
  Open(10, [&](ui::Driver& d) {
    d.Select("sstItem", 4);
    auto& g = Flex(d, "msgCost");
    while (g.Rows() > 1) {
      d.ClickCell("msgCost", 1, 2);
      d.Answer(ui::vbYes);
      ChooseListEdit(d, "msgCost", "删除成本概算(&D)");
      d.ExpectMessage("你确实要删除第“1”行的数据？");
    }
    Confirm(d);
  });
  EXPECT_EQ(CostLines(), (Texts{"10|201|9", "20|105|1", "30|102|80"}));
}

TEST_F(ItemCardTest, TooManyLoadedRowsAreRefusedAtSave) {
  struct Case {
    int tab;
    const char* grid;
    const char* row;  // an INSERT for item 13 with a distinct text in place of %
    int rows;
    const char* message;
  };
  const Case cases[] = {
      {1, "msgDesg", "INSERT INTO ProjFinalDesg VALUES (13,'%',1,0,0,1)", 11,
       "每个工程的设计概算不能超过10笔。"},
      {2, "msgAcnt", "INSERT INTO ProjFinalAcnt VALUES (13,'%',1,1)", 11,
       "每个工程的财务情况不能超过10个项目。"},
      {3, "msgTag", "INSERT INTO ProjFinalTag VALUES (13,'%','个',1,1,1)", 4,
       "每个工程的经济指标不能超过3个。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    for (int i = 1; i <= c.rows; ++i) {
      std::string sql = c.row;
      sql.replace(sql.find('%'), 1, "行" + std::to_string(i));
      db->Execute(sql);
    }
    Open(13, [&](ui::Driver& d) {
      Confirm(d);
      d.ExpectMessage(c.message);
      EXPECT_EQ(d.Get<ui::TabControl>("sstItem").Tab(), c.tab);
      EXPECT_EQ(d.form().ActiveControl(), &d.Get(c.grid));
      CancelWithoutSaving(d);
    });
    db->Execute("DELETE FROM ProjFinalDesg WHERE lngClassID2=13");
    db->Execute("DELETE FROM ProjFinalAcnt WHERE lngClassID2=13");
    db->Execute("DELETE FROM ProjFinalTag WHERE lngClassID2=13");
  }
}

TEST_F(ItemCardTest, LoadedTwinKeysAreRefusedAtSaveAtTheFirstTwin) {
  db->Execute("INSERT INTO ProjFinalAcnt VALUES (13,'其他',1,1)");
  db->Execute("INSERT INTO ProjFinalAcnt VALUES (13,'同名',2,1)");
  db->Execute("INSERT INTO ProjFinalAcnt VALUES (13,'同名 ',3,1)");  // equal once trimmed
  Open(13, [&](ui::Driver& d) {
    Confirm(d);
    d.ExpectMessage("每个财务情况的“项目”不能相同。");
    auto& g = Flex(d, "msgAcnt");
    EXPECT_EQ(d.Get<ui::TabControl>("sstItem").Tab(), 2);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 1);
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, TheGeneralChecksComeBeforeTheGridChecks) {
  db->Execute("INSERT INTO ProjFinalAcnt VALUES (13,'同名',2,1)");
  db->Execute("INSERT INTO ProjFinalAcnt VALUES (13,'同名',3,1)");
  Open(13, [&](ui::Driver& d) {
    PasteInto(d, "curItem", 0, "x");
    d.Type("CalDate", 0, "2002-01-01");
    d.Type("CalDate", 1, "2001-01-01");
    Confirm(d);
    d.ExpectMessage("设计面积只能为数字，请重新输入。");
    ClearBox(d, "curItem", 0);
    Confirm(d);
    d.ExpectMessage("竣工时间不能小于开始时间，请重新输入。");
    ClearBox(d, "CalDate", 1);
    Confirm(d);
    d.ExpectMessage("每个财务情况的“项目”不能相同。");
    CancelWithoutSaving(d);
  });
}

}  // namespace
}  // namespace itemcard
