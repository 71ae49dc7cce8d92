// The wizard's step 2: the grid of the chosen projects, the "参加决算" rules, group rows, editing of bases
// (ApplyBaseChange up the tree) and notes, and the keys of the two editors.
#include "WizardFixture.h"

namespace wizardtest {
namespace {

using Step2 = WizardTest;

TEST_F(Step2, ShowsEveryItemBelowTheChosenProjectWithAmountsBasesAndGroupRows) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    ToStep2(d, w, {"01"});
    EXPECT_EQ(GridTexts(w), (Texts{
                                "01|甲总工程|总工程|是|2,100.00|2,100.00|| ",
                                "01-01|主厂房|单项工程|否|1,000.00|1,000.00|| ",
                                "01-01-01|厂房土建|资产|否|600.00|600.00|| ",
                                "01-01-02|厂房设备|资产|否|400.00|400.00|| ",
                                "01-02|仓库|单项工程|否|1,000.00|1,000.00|| ",
                                "01-03|建管费|综合费用|是|100.00|100.00|| ",
                            }));
    EXPECT_EQ(w.msgGrid.TextMatrix(0, Wizard::colBase), "分摊基数");
    EXPECT_EQ(w.msgGrid.ColWidth(Wizard::colID), 0);
    EXPECT_EQ(w.msgGrid.TextMatrix(1, Wizard::colID), "10");
    // 01 and 01-01 head groups: coloured, RowData 2.
    for (int r = 1; r < w.msgGrid.Rows(); ++r) {
      const bool group = r <= 2;
      EXPECT_EQ(w.msgGrid.RowData(r), group ? Wizard::kGroupRow : 0) << r;
      EXPECT_EQ(w.msgGrid.CellBackColorAt(r, Wizard::colNote), group ? 0xC0FFFFu : 0u) << r;
    }
    EXPECT_FALSE(w.Loading());
  });
}

// Which items take part ("参加决算") for a choice of projects.
TEST_F(Step2, AnAssetOrExpenseItemTakesPartUnderAChosenProjectOrAChosenSingleItemProjectsGroup) {
  struct Case {
    std::vector<std::string> chosen;
    Texts takesPart;  // "code=是/否" of every row
  };
  const std::vector<Case> cases = {
      {{"01"}, {"01=是", "01-01=否", "01-01-01=否", "01-01-02=否", "01-02=否", "01-03=是"}},
      // 01-01 chosen: its assets lie directly under it.
      {{"01", "01-01"}, {"01=是", "01-01=是", "01-01-01=是", "01-01-02=是", "01-02=否", "01-03=是"}},
      // 01-02 chosen: the group 01 it was reached in lets every asset below 01 take part.
      {{"01", "01-02"}, {"01=是", "01-01=否", "01-01-01=是", "01-01-02=是", "01-02=是", "01-03=是"}},
      {{"02"}, {"02=是", "02-01=否"}},
  };
  for (const Case& c : cases) {
    RunWizard([&](ui::Driver& d, Wizard& w) {
      ToStep2(d, w, c.chosen);
      Texts got;
      for (int r = 1; r < w.msgGrid.Rows(); ++r)
        got.push_back(w.msgGrid.TextMatrix(r, Wizard::colCode) + "=" +
                      w.msgGrid.TextMatrix(r, Wizard::colTakesPart));
      EXPECT_EQ(got, c.takesPart) << c.chosen.back();
      d.Click("cmdButton", kCancel);
    });
  }
}

TEST_F(Step2, AnItemAlreadyFinalisedTakesPartWithItsStoredBase) {
  db->Execute("UPDATE ProjFinal SET strFinalDate = '2024-01-31', dblAppoBase = 350 WHERE lngClassID2 = 112");
  RunWizard([&](ui::Driver& d, Wizard& w) {
    ToStep2(d, w, {"01"});
    EXPECT_EQ(GridRowText(w, GridRow(w, "01-01-02")), "01-01-02|厂房设备|资产|是|400.00|350.00|| ");
  });
}

TEST_F(Step2, EditingASingleItemProjectsBaseLowersItsTotalProjectAndShowsTheDifference) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    ToStep2(d, w, {"01", "02"});
    TypeBase(d, w, "01-02", "800");
    EXPECT_EQ(GridRowText(w, GridRow(w, "01-02")), "01-02|仓库|单项工程|否|1,000.00|800.00|200.00| ");
    EXPECT_EQ(GridRowText(w, GridRow(w, "01")), "01|甲总工程|总工程|是|2,100.00|1,900.00|200.00| ");
    // Rows beside the path keep their bases; the other total project is not reached.
    EXPECT_EQ(GridRowText(w, GridRow(w, "01-01")), "01-01|主厂房|单项工程|否|1,000.00|1,000.00|| ");
    EXPECT_EQ(GridRowText(w, GridRow(w, "02")), "02|乙总工程|总工程|是|500.00|500.00|| ");

    // An asset two levels down changes both rows above it; the walk passes over 01-01's other asset.
    TypeBase(d, w, "01-01-02", "450.5");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01-01-02"), Wizard::colBase), "450.50");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01-01-02"), Wizard::colDiff), "-50.50");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01-01"), Wizard::colBase), "1,050.50");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01-01-01"), Wizard::colBase), "600.00");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01"), Wizard::colBase), "1,950.50");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01"), Wizard::colDiff), "149.50");

    // In the second project the walk stops at the first project.
    TypeBase(d, w, "02-01", "0");
    EXPECT_EQ(GridRowText(w, GridRow(w, "02-01")), "02-01|道路|单项工程|否|500.00||500.00| ");
    EXPECT_EQ(GridRowText(w, GridRow(w, "02")), "02|乙总工程|总工程|是|500.00||500.00| ");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01"), Wizard::colBase), "1,950.50");
  });
}

TEST_F(Step2, ApplyBaseChangeRoundsToTheAmountDecimals) {
  host.State.AmountDecimals = 0;
  RunWizard([&](ui::Driver& d, Wizard& w) {
    ToStep2(d, w, {"01"});
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01-02"), Wizard::colBase), "1,000.");
    TypeBase(d, w, "01-02", "800.6");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01-02"), Wizard::colBase), "801.");
    EXPECT_EQ(w.msgGrid.TextMatrix(GridRow(w, "01"), Wizard::colBase), "1,901.");
  });
}

TEST_F(Step2, AGroupRowsBaseAndTheHiddenColumnOpenNoEditor) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    ToStep2(d, w, {"01"});
    d.ClickCell("msgGrid", GridRow(w, "01-01"), Wizard::colBase);
    EXPECT_FALSE(w.cleEdit.Visible());
    d.DblClickCell("msgGrid", GridRow(w, "01-01"), Wizard::colBase);
    EXPECT_FALSE(w.cleEdit.Visible());
    // The note of a group row can be edited.
    d.ClickCell("msgGrid", GridRow(w, "01-01"), Wizard::colNote);
    EXPECT_TRUE(w.txtEdit.Visible());
    d.ClickCell("msgGrid", GridRow(w, "01-01"), Wizard::colName);
    EXPECT_FALSE(w.txtEdit.Visible());
    // A double-click on the hidden ID column does nothing.
    w.msgGrid.SetRow(GridRow(w, "01-02"));
    w.msgGrid.SetCol(Wizard::colID);
    w.msgGrid.DblClick();
    EXPECT_FALSE(w.cleEdit.Visible());
    EXPECT_FALSE(w.txtEdit.Visible());
  });
}

TEST_F(Step2, TheCalculatorBoxSitsOnTheCellAndTheKeysMoveThroughTheGrid) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    ToStep2(d, w, {"01"});
    const int row = GridRow(w, "01-01-01");
    d.ClickCell("msgGrid", row, Wizard::colBase);
    ASSERT_TRUE(w.cleEdit.Visible());
    EXPECT_EQ(w.cleEdit.Text(), "600.00");
    EXPECT_EQ(w.cleEdit.Left(), w.msgGrid.Left() + w.msgGrid.CellLeft());
    EXPECT_EQ(w.cleEdit.Top(), w.msgGrid.Top() + w.msgGrid.CellTop());
    EXPECT_EQ(w.cleEdit.Width(), w.msgGrid.CellWidth() - 30);
    EXPECT_EQ(w.cleEdit.Height(), w.msgGrid.CellHeight() - 30);

    // Enter: the next row's base, its box open.
    d.Type("cleEdit", "500");
    d.Key(ui::vbKeyReturn);
    EXPECT_EQ(w.msgGrid.Row(), row + 1);
    EXPECT_TRUE(w.cleEdit.Visible());
    EXPECT_EQ(w.cleEdit.Text(), "400.00");
    EXPECT_EQ(w.msgGrid.TextMatrix(row, Wizard::colBase), "500.00");
    // Up: back.
    d.Key(ui::vbKeyUp);
    EXPECT_EQ(w.msgGrid.Row(), row);
    EXPECT_EQ(w.cleEdit.Text(), "500.00");
    // Down from there, then Right at the end of the text: the difference column, no box.
    d.Key(ui::vbKeyDown);
    EXPECT_EQ(w.msgGrid.Row(), row + 1);
    d.Key(ui::vbKeyEnd);
    d.Key(ui::vbKeyRight);
    EXPECT_EQ(w.msgGrid.Col(), Wizard::colDiff);
    EXPECT_FALSE(w.cleEdit.Visible());

    // Left inside the text moves the caret; at position 0 it moves to the book amount.
    d.ClickCell("msgGrid", row, Wizard::colBase);
    d.Key(ui::vbKeyHome);
    d.Key(ui::vbKeyRight);
    EXPECT_TRUE(w.cleEdit.Visible());
    d.Key(ui::vbKeyLeft);
    EXPECT_TRUE(w.cleEdit.Visible());
    d.Key(ui::vbKeyLeft);
    EXPECT_EQ(w.msgGrid.Col(), Wizard::colAmount);
    EXPECT_FALSE(w.cleEdit.Visible());

    // Enter on the last row ends the edit there.
    const int last = w.msgGrid.Rows() - 1;
    d.ClickCell("msgGrid", last, Wizard::colBase);
    d.Type("cleEdit", "90");
    d.Key(ui::vbKeyReturn);
    EXPECT_FALSE(w.cleEdit.Visible());
    EXPECT_EQ(w.msgGrid.Row(), last);
    EXPECT_EQ(w.msgGrid.TextMatrix(last, Wizard::colBase), "90.00");
    EXPECT_EQ(w.msgGrid.TextMatrix(last, Wizard::colDiff), "10.00");
  });
}

TEST_F(Step2, NotesAreEditedInTheTextBoxWithoutForbiddenCharacters) {
  RunWizard([&](ui::Driver& d, Wizard& w) {
    ToStep2(d, w, {"01"});
    const int row = GridRow(w, "01-02");
    d.ClickCell("msgGrid", row, Wizard::colNote);
    ASSERT_TRUE(w.txtEdit.Visible());
    d.Type("txtEdit", "a'b|c");
    EXPECT_EQ(w.txtEdit.Text(), "abc");
    d.Key(ui::vbKeyReturn);  // moves down and opens the next note
    EXPECT_EQ(w.msgGrid.TextMatrix(row, Wizard::colNote), "abc");
    EXPECT_EQ(w.msgGrid.Row(), row + 1);
    EXPECT_TRUE(w.txtEdit.Visible());
    d.Type("txtEdit", "费用");
    // A click elsewhere in the grid ends the edit first.
    d.ClickCell("msgGrid", 1, Wizard::colName);
    EXPECT_FALSE(w.txtEdit.Visible());
    EXPECT_EQ(w.msgGrid.TextMatrix(row + 1, Wizard::colNote), "费用");
    // A button ends it too.
    d.ClickCell("msgGrid", row, Wizard::colNote);
    d.Type("txtEdit", "改");
    d.Click("cmdButton", kBack);
    EXPECT_EQ(w.msgGrid.TextMatrix(row, Wizard::colNote), "改");
    EXPECT_EQ(w.SSTab1.Tab(), 0);
  });
}

}  // namespace
}  // namespace wizardtest
