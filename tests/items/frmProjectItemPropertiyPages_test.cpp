// The item property card's grid pages: loading, editing checks, the list-edit menu and the row operations.
#include <gtest/gtest.h>

#include "ItemCardFixture.h"

namespace itemcard {
namespace {

using Texts = std::vector<std::string>;

TEST_F(ItemCardTest, AnItemWithoutRowsShowsOneEmptyRowPerPageAndSavesNone) {
  Open(13, [&](ui::Driver& d) {
    for (const char* grid : {"msgDesg", "msgAcnt", "msgTag"}) {
      auto& g = Flex(d, grid);
      ASSERT_EQ(g.Rows(), 2) << grid;
      for (int c = 0; c < g.Cols(); ++c) EXPECT_EQ(g.TextMatrix(1, c), "") << grid << c;
    }
    Confirm(d);
  });
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ProjFinalDesg WHERE lngClassID2=13"), "0");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ProjFinalAcnt WHERE lngClassID2=13"), "0");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ProjFinalTag WHERE lngClassID2=13"), "0");
}

TEST_F(ItemCardTest, GridColumnsAndLoadedRows) {
  Open(10, [&](ui::Driver& d) {
    auto& desg = Flex(d, "msgDesg");
    EXPECT_EQ(ColumnTexts(desg, 1), (Texts{"2001年计委批复", "2002年追加批复"}));
    EXPECT_EQ(desg.TextMatrix(0, 0), "ID");
    EXPECT_EQ(desg.ColWidth(0), 0);
    EXPECT_EQ(desg.ColWidth(1), 3350);
    EXPECT_EQ(desg.ColAlignment(1), ui::flexAlignLeftCenter);
    EXPECT_EQ(desg.ColAlignment(2), ui::flexAlignRightCenter);
    EXPECT_EQ(desg.TextMatrix(1, 5), "115.00");  // 100 + 20 - 5
    EXPECT_EQ(desg.TextMatrix(2, 3), "");        // zero shows empty

    auto& tag = Flex(d, "msgTag");
    EXPECT_EQ(tag.TextMatrix(1, 0), "10");                   // the item's ID: a loaded row is never blank
    EXPECT_EQ(ColumnTexts(tag, 2), (Texts{"平方米", " "}));  // units as stored

    // The cost page: the item's own lines of leaf cost items of the organization, in code order.
    auto& cost = Flex(d, "msgCost");
    ASSERT_EQ(cost.Cols(), 5);
    EXPECT_EQ(ColumnTexts(cost, 0), (Texts{"102", "104", "105"}));
    EXPECT_EQ(ColumnTexts(cost, 1), (Texts{"1", "1", "1"}));
    EXPECT_EQ(ColumnTexts(cost, 2), (Texts{"01-01", "02", "03"}));
    EXPECT_EQ(ColumnTexts(cost, 4), (Texts{"500.00", "300.00", "40.00"}));
    EXPECT_EQ(cost.ColWidth(1), 0);
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, ADoubleClickOpensATextCellWithItsText) {
  Open(10, [&](ui::Driver& d) {
    d.Select("sstItem", 1);
    d.DblClickCell("msgDesg", 1, 1);
    auto& editor = d.Get<ui::TEdit>("txtDesg");
    ASSERT_TRUE(editor.Visible());
    EXPECT_EQ(editor.Text(), "2001年计委批复");
    d.Key(ui::vbKeyEnd).TypeMore("一").Key(ui::vbKeyReturn);
    EXPECT_EQ(Flex(d, "msgDesg").TextMatrix(1, 1), "2001年计委批复一");
    // An empty cell opens an empty editor.
    d.Select("sstItem", 2);
    ChooseListEdit(d, "msgAcnt", "插入财务情况(&A)");
    d.DblClickCell("msgAcnt", 1, 1);
    EXPECT_EQ(d.Get<ui::TEdit>("txtAcnt").Text(), "");
    d.Key(ui::vbKeyEscape);
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, AmountsShowWithTheHostsDecimalsAndTwoForNone) {
  struct Case {
    int decimals;
    const char* loaded;    // 12.345 as loaded
    const char* adjusted;  // 115 as computed
    const char* typed;     // 7.5 as typed
  };
  for (const Case& c : {Case{3, "12.345", "115.000", "7.500"}, Case{0, "12.35", "115.00", "7.50"},
                        Case{2, "12.35", "115.00", "7.50"}}) {
    SCOPED_TRACE(c.decimals);
    host.State.AmountDecimals = c.decimals;
    Open(10, [&](ui::Driver& d) {
      EXPECT_EQ(Flex(d, "msgAcnt").TextMatrix(2, 2), c.loaded);
      EXPECT_EQ(Flex(d, "msgDesg").TextMatrix(1, 5), c.adjusted);
      d.Select("sstItem", 2);
      TypeInCell(d, "msgAcnt", 1, 2, "7.5\r");
      EXPECT_EQ(Flex(d, "msgAcnt").TextMatrix(1, 2), c.typed);
      CancelWithoutSaving(d);
    });
  }
}

TEST_F(ItemCardTest, EstimateAmountsGiveTheAdjustedAmount) {
  Open(13, [&](ui::Driver& d) {
    d.Select("sstItem", 1);
    auto& g = Flex(d, "msgDesg");
    // Enter saves the cell and moves on to the next amount.
    TypeInCell(d, "msgDesg", 1, 2, "100\r");
    d.TypeMore("20\r");
    d.TypeMore("5\r");
    EXPECT_EQ(g.TextMatrix(1, 2), "100.00");
    EXPECT_EQ(g.TextMatrix(1, 3), "20.00");
    EXPECT_EQ(g.TextMatrix(1, 4), "5.00");
    EXPECT_EQ(g.TextMatrix(1, 5), "115.00");
    // Zero empties a cell; with all three empty the adjusted amount is empty too.
    for (int col : {2, 3, 4}) TypeInCell(d, "msgDesg", 1, col, "0\r");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(1, 5), "");
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, AnAmountAbove16NinesIsRefusedOnEveryPage) {
  struct Case {
    int tab;
    const char* grid;
    int col;
    const char* editor;
  };
  for (const Case& c : {Case{1, "msgDesg", 2, "curDesg"}, Case{2, "msgAcnt", 2, "curAcnt"},
                        Case{3, "msgTag", 4, "curTag"}, Case{4, "msgCost", 4, "curCost"}}) {
    SCOPED_TRACE(c.grid);
    Open(10, [&](ui::Driver& d) {
      d.Select("sstItem", c.tab);
      auto& g = Flex(d, c.grid);
      const std::string before = g.TextMatrix(1, c.col);
      TypeInCell(d, c.grid, 1, c.col, "10000000000000000\r");
      d.ExpectMessage("录入数据超长，请重新录入。");
      EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbInformation);
      auto& editor = d.Get<ui::CalEdit>(c.editor);
      EXPECT_TRUE(editor.Visible());
      EXPECT_EQ(editor.Text(), "");
      EXPECT_EQ(d.form().ActiveControl(), &editor);
      EXPECT_EQ(g.TextMatrix(1, c.col), before);
      d.TypeMore("9999999999999999\r");
      EXPECT_FALSE(editor.Visible());
      EXPECT_EQ(g.TextMatrix(1, c.col), "9999999999999999.00");
      CancelWithoutSaving(d);
    });
  }
}

TEST_F(ItemCardTest, KeyTextsHaveByteLimits) {
  struct Case {
    int tab;
    const char* grid;
    int col;
    const char* editor;
    int limit;
    const char* message;
  };
  const Case cases[] = {
      {1, "msgDesg", 1, "txtDesg", 255,
       "录入的“批准概算及批准追加减单位、日期及文号”不能超过255个字符，请重新录入。"},
      {2, "msgAcnt", 1, "txtAcnt", 40, "录入的“项目”不能超过40个字符，请重新录入。"},
      {3, "msgTag", 1, "txtTag", 80, "录入的“名称”不能超过80个字符，请重新录入。"},
      {3, "msgTag", 2, "txtTag", 16, "录入的“单位”不能超过16个字符，请重新录入。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grid) + " " + std::to_string(c.col));
    Open(10, [&](ui::Driver& d) {
      d.Select("sstItem", c.tab);
      auto& g = Flex(d, c.grid);
      const std::string before = g.TextMatrix(1, c.col);
      // A Chinese character takes two bytes: one byte over the limit is refused.
      std::string tooLong(static_cast<size_t>(c.limit - 1), 'a');
      tooLong += "字";
      EditTextCell(d, c.grid, 1, c.col, c.editor, tooLong);
      d.ExpectMessage(c.message);
      auto& editor = d.Get<ui::TEdit>(c.editor);
      EXPECT_TRUE(editor.Visible());
      EXPECT_EQ(editor.Text(), "");
      EXPECT_EQ(g.TextMatrix(1, c.col), before);
      d.Key(ui::vbKeyEscape);
      const std::string atLimit(static_cast<size_t>(c.limit), 'b');
      EditTextCell(d, c.grid, 1, c.col, c.editor, atLimit);
      EXPECT_EQ(g.TextMatrix(1, c.col), atLimit);
      CancelWithoutSaving(d);
    });
  }
}

TEST_F(ItemCardTest, ADoubledKeyTextIsSavedEmptyAndThenRefusedAtSave) {
  struct Case {
    int tab;
    const char* grid;
    const char* editor;
    const char* twin;  // the first row's text, typed into the second row
    const char* twinMessage;
    const char* emptyMessage;
  };
  const Case cases[] = {
      {1, "msgDesg", "txtDesg", "2001年计委批复",
       "‘批准概算及批准追加减单位、日期及文号’内容重复，请重新录入。",
       "每笔设计概算的“批准概算及批准追加减单位、日期及文号”不能为空。"},
      {2, "msgAcnt", "txtAcnt", "交付使用资产", "‘项目’内容重复，请重新录入。",
       "每个财务情况的“项目”不能为空。"},
      {3, "msgTag", "txtTag", "建筑面积", "‘名称’内容重复，请重新录入。", "每个经济指标的“名称”不能为空。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    Open(10, [&](ui::Driver& d) {
      d.Select("sstItem", c.tab);
      auto& g = Flex(d, c.grid);
      EditTextCell(d, c.grid, 2, 1, c.editor, c.twin);
      d.ExpectMessage(c.twinMessage);
      EXPECT_EQ(g.TextMatrix(2, 1), "");
      EXPECT_FALSE(d.Get(c.editor).Visible());
      d.Select("sstItem", 0);
      Confirm(d);
      d.ExpectMessage(c.emptyMessage);
      EXPECT_EQ(d.Get<ui::TabControl>("sstItem").Tab(), c.tab);
      EXPECT_EQ(d.form().ActiveControl(), &g);
      EXPECT_EQ(g.Row(), 2);
      EXPECT_EQ(g.Col(), 1);
      CancelWithoutSaving(d);
    });
  }
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ProjFinalDesg WHERE lngClassID2=10"), "2");
}

TEST_F(ItemCardTest, InsertingPutsTheBlankRowAboveTheCurrentRow) {
  struct Case {
    int current;
    Texts rows;
    int newCurrent;
  };
  for (const Case& c :
       {Case{2, {"A", "", "B", "C"}, 2}, Case{3, {"A", "B", "C", ""}, 4}, Case{1, {"", "A", "B", "C"}, 1}}) {
    SCOPED_TRACE(c.current);
    Open(11, [&](ui::Driver& d) {
      d.Select("sstItem", 2);
      auto& g = Flex(d, "msgAcnt");
      d.ClickCell("msgAcnt", c.current, 2);
      ChooseListEdit(d, "msgAcnt", "插入财务情况(&A)");
      EXPECT_EQ(ColumnTexts(g, 1), c.rows);
      EXPECT_EQ(g.Row(), c.newCurrent);
      EXPECT_EQ(g.Col(), 1);
      EXPECT_EQ(d.form().ActiveControl(), &g);
      // The moved rows keep all their cells.
      EXPECT_EQ(g.TextMatrix(c.newCurrent == 1 ? 2 : 1, 2), "1.00");
      // A blank row is used again rather than a second one added.
      d.ClickCell("msgAcnt", c.newCurrent == 1 ? 2 : 1, 2);
      ChooseListEdit(d, "msgAcnt", "插入财务情况(&A)");
      EXPECT_EQ(g.Rows(), 5);
      EXPECT_EQ(g.Row(), c.newCurrent);
      CancelWithoutSaving(d);
    });
  }
}

TEST_F(ItemCardTest, InsertingSavesAnOpenEditFirst) {
  Open(11, [&](ui::Driver& d) {
    d.Select("sstItem", 2);
    auto& g = Flex(d, "msgAcnt");
    d.ClickCell("msgAcnt", 3, 2);
    d.TypeMore("42");  // the editor is open with 42
    ChooseListEdit(d, "msgAcnt", "插入财务情况(&A)");
    EXPECT_FALSE(d.Get("curAcnt").Visible());
    EXPECT_EQ(ColumnTexts(g, 2), (Texts{"1.00", "2.00", "42.00", ""}));
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, RowLimitsRefuseInserting) {
  struct Case {
    int tab;
    const char* grid;
    const char* table;
    int limit;
    const char* insert;
    const char* message;
  };
  const Case cases[] = {
      {1, "msgDesg", "ProjFinalDesg", 10, "插入设计概算(&A)", "每个工程的设计概算不能超过10笔。"},
      {2, "msgAcnt", "ProjFinalAcnt", 10, "插入财务情况(&A)", "每个工程的财务情况不能超过10个项目。"},
      {3, "msgTag", "ProjFinalTag", 3, "插入经济指标(&A)", "每个工程的经济指标不能超过3个。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    const std::string table = c.table;
    db->Execute("DELETE FROM " + table + " WHERE lngClassID2=13");
    for (int i = 1; i < c.limit; ++i) {
      const std::string name = "'行" + std::to_string(i) + "'";
      db->Execute(table == "ProjFinalDesg" ? "INSERT INTO ProjFinalDesg VALUES (13," + name + ",1,0,0,1)"
                  : table == "ProjFinalAcnt"
                      ? "INSERT INTO ProjFinalAcnt VALUES (13," + name + ",1,1)"
                      : "INSERT INTO ProjFinalTag VALUES (13," + name + ",'个',1,1,1)");
    }
    Open(13, [&](ui::Driver& d) {
      d.Select("sstItem", c.tab);
      auto& g = Flex(d, c.grid);
      ASSERT_EQ(g.Rows() - 1, c.limit - 1);
      // One row below the limit: a row is added.
      ChooseListEdit(d, c.grid, c.insert);
      EXPECT_EQ(g.Rows() - 1, c.limit);
      // At the limit: refused.
      ChooseListEdit(d, c.grid, c.insert);
      d.ExpectMessage(c.message);
      EXPECT_EQ(g.Rows() - 1, c.limit);
      CancelWithoutSaving(d);
    });
  }
}

TEST_F(ItemCardTest, DeletingAsksAndTheOnlyRowLeavesTheHeaderAlone) {
  db->Execute("INSERT INTO ProjFinalAcnt VALUES (12,'唯一',5,1)");
  Open(12, [&](ui::Driver& d) {
    d.Select("sstItem", 2);
    auto& g = Flex(d, "msgAcnt");
    d.ClickCell("msgAcnt", 1, 1);
    d.Answer(ui::vbNo);
    ChooseListEdit(d, "msgAcnt", "删除财务情况(&D)");
    d.ExpectMessage("你确实要删除第“1”行的数据？");
    EXPECT_EQ(ui.messages.Shown().back().flags, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(g.Rows(), 2);
    d.Answer(ui::vbYes);
    ChooseListEdit(d, "msgAcnt", "删除财务情况(&D)");
    d.ExpectMessage("你确实要删除第“1”行的数据？");
    EXPECT_EQ(g.Rows(), 1);
    // With the header alone only inserting is offered; inserting brings a row back.
    d.RightClick("msgAcnt");
    EXPECT_EQ(ui.menus.Popups().back().captions, (Texts{"插入财务情况(&A)", "删除财务情况(&D)"}));
    EXPECT_EQ(ui.menus.Popups().back().enabled, (std::vector<bool>{true, false}));
    ChooseListEdit(d, "msgAcnt", "插入财务情况(&A)");
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.Row(), 1);
    Confirm(d);
  });
  EXPECT_EQ(Value("SELECT COUNT(*) FROM ProjFinalAcnt WHERE lngClassID2=12"), "0");
}

TEST_F(ItemCardTest, DeletingAMiddleRowMovesTheRowsBelowUp) {
  Open(11, [&](ui::Driver& d) {
    d.Select("sstItem", 2);
    auto& g = Flex(d, "msgAcnt");
    d.ClickCell("msgAcnt", 2, 1);
    d.Answer(ui::vbYes);
    ChooseListEdit(d, "msgAcnt", "删除财务情况(&D)");
    d.ExpectMessage("你确实要删除第“2”行的数据？");
    EXPECT_EQ(ColumnTexts(g, 1), (Texts{"A", "C"}));
    EXPECT_EQ(ColumnTexts(g, 2), (Texts{"1.00", "3.00"}));
    Confirm(d);
  });
  EXPECT_EQ(
      Rows("SELECT strItemName, dblAmount FROM ProjFinalAcnt WHERE lngClassID2=11 ORDER BY strItemName"),
      (Texts{"A|1", "C|3"}));
}

TEST_F(ItemCardTest, OnlyTheFirstOfTwoBlankRowsIsDropped) {
  Open(13, [&](ui::Driver& d) {
    d.Select("sstItem", 2);
    auto& g = Flex(d, "msgAcnt");
    EditTextCell(d, "msgAcnt", 1, 1, "txtAcnt", "A");
    ChooseListEdit(d, "msgAcnt", "插入财务情况(&A)");
    EditTextCell(d, "msgAcnt", 2, 1, "txtAcnt", "B");
    ChooseListEdit(d, "msgAcnt", "插入财务情况(&A)");
    EditTextCell(d, "msgAcnt", 2, 1, "txtAcnt", "");  // row 2 is blank again, and so is row 3
    ASSERT_EQ(ColumnTexts(g, 1), (Texts{"A", "", ""}));
    Confirm(d);
    d.ExpectMessage("每个财务情况的“项目”不能为空。");
    EXPECT_EQ(ColumnTexts(g, 1), (Texts{"A", ""}));
    EXPECT_EQ(g.Row(), 2);
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, AnEmptiedLoadedRowKeepsItsIDAndFailsTheKeyCheck) {
  Open(10, [&](ui::Driver& d) {
    d.Select("sstItem", 2);
    auto& g = Flex(d, "msgAcnt");
    EditTextCell(d, "msgAcnt", 1, 1, "txtAcnt", "");
    TypeInCell(d, "msgAcnt", 1, 2, "0\r");
    EXPECT_EQ(g.TextMatrix(1, 1), "");
    EXPECT_EQ(g.TextMatrix(1, 2), "");
    EXPECT_EQ(g.TextMatrix(1, 0), "10");
    Confirm(d);
    d.ExpectMessage("每个财务情况的“项目”不能为空。");
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(g.Row(), 1);
    CancelWithoutSaving(d);
  });
}

TEST_F(ItemCardTest, TheListEditMenuFollowsThePageAndTheProjectType) {
  struct Case {
    int item;
    int tab;
    const char* grid;
    Texts captions;
    std::vector<bool> enabled;
  };
  const Case cases[] = {
      {10, 1, "msgDesg", {"插入设计概算(&A)", "删除设计概算(&D)"}, {true, true}},
      {10, 2, "msgAcnt", {"插入财务情况(&A)", "删除财务情况(&D)"}, {true, true}},
      {10, 3, "msgTag", {"插入经济指标(&A)", "删除经济指标(&D)"}, {true, true}},
      {10, 4, "msgCost", {"更新成本概算(&A)", "删除成本概算(&D)"}, {true, true}},  // a total project
      {11, 4, "msgCost", {"更新成本概算(&A)", "删除成本概算(&D)"}, {false, false}},
      {30, 4, "msgCost", {"更新成本概算(&A)", "删除成本概算(&D)"}, {false, false}},  // finalized
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + " " + c.grid);
    Open(c.item, [&](ui::Driver& d) {
      d.Select("sstItem", c.tab);
      d.RightClick(c.grid);
      ASSERT_EQ(ui.menus.Popups().size(), 1u);
      EXPECT_EQ(ui.menus.Popups().back().menu, "mnuListEdit");
      EXPECT_EQ(ui.menus.Popups().back().captions, c.captions);
      EXPECT_EQ(ui.menus.Popups().back().enabled, c.enabled);
      // The context-menu key shows it as well.
      d.Key(c.grid, 93);
      EXPECT_EQ(ui.menus.Popups().size(), 2u);
      CancelWithoutSaving(d);
    });
    ui.menus = ui::ScriptedMenus();
  }
}

TEST_F(ItemCardTest, ChoosingAMenuItemMarksTheCardChanged) {
  Open(20, [&](ui::Driver& d) {
    d.Select("sstItem", 2);
    ChooseListEdit(d, "msgAcnt", "插入财务情况(&A)");
    CancelWithoutSaving(d);  // asks although nothing was typed
  });
}

}  // namespace
}  // namespace itemcard
