// The funds-allocated-in card: what it shows, the entry row, typing through its editors, the characters it
// refuses, deleting, saving in one transaction and the closing question.
#include "ContractsFixture.h"

namespace contracts {
namespace {

using C = FundCard;
constexpr const char* kAskSave = "您要保存拨入资金吗？";

TEST_F(ContractsTest, TheFundCardShowsTheProjectsAllocationsByDateAndAnEntryRow) {
  Fund(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    EXPECT_EQ(w.Caption(), "拨入资金");
    EXPECT_EQ(w.HelpContextID(), 94401);
    EXPECT_EQ(w.lblEnter.Caption(), "在建工程：01-01 土建工程");
    EXPECT_EQ(w.Label1.Left(), w.lblEnter.Left() + w.lblEnter.Width() + 100);
    EXPECT_EQ(w.Label1.Top(), w.lblEnter.Top());
    auto& g = w.msgEnter;
    ASSERT_EQ(g.Rows(), 4);
    ASSERT_EQ(g.Cols(), C::kColumns);
    EXPECT_EQ(RowText(w, 0, C::colDate), "日期|列账通知书编号|内容|金额|合同号");
    EXPECT_EQ(RowText(w, 1, C::colDate), "2024-01-10|LZ-1|一期|1,000.00|");
    EXPECT_EQ(RowText(w, 2, C::colDate), "2024-02-20|LZ-2|二期|2,500.50|HT-001");
    EXPECT_EQ(g.TextMatrix(1, C::colID), "1001");
    EXPECT_EQ(g.TextMatrix(2, C::colOrderID), "101");
    // The entry row: new, current at its date.
    EXPECT_EQ(RowText(w, 3, C::colDate), "||||");
    EXPECT_EQ(g.TextMatrix(3, C::colID), "0");
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), C::colDate);
    EXPECT_EQ(w.Label1.Caption(), "金额合计： 3,500.50");
    const int widths[] = {0, 0, 0, 1200, 1400, 1370, 1400, 1400};
    for (int c = 0; c < C::kColumns; ++c) EXPECT_EQ(g.ColWidth(c), widths[c]) << c;
    EXPECT_EQ(g.ColAlignment(C::colAmount), ui::flexAlignRightCenter);
    EXPECT_EQ(g.FixedAlignment(C::colDate), ui::flexAlignCenterCenter);
    EXPECT_FALSE(w.Dirty());
    d.Click("cmdOK", 1);
  });
}

// The entry row is the first row without a date or an amount, else a new one; rows of a project of
// another organization are not shown.
TEST_F(ContractsTest, TheFundCardAlwaysShowsAnEntryRow) {
  struct Case {
    const char* name;
    int project;
    const char* extra;  // a row added to the table first
    int rows;           // data rows shown
    int entryRow;
  };
  const Case cases[] = {
      {"complete rows: a new row", 20, nullptr, 2, 2},
      {"a row without amount is reused", 20, "INSERT INTO ProjectFundIn VALUES (1100,20,0,'2024-01-01',0,' ',' ')", 2,
       1},
      {"no rows: a new row", 10, nullptr, 1, 1},
      {"a project of another organization shows none of its rows", 30, nullptr, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.extra) db->Execute(c.extra);
    Fund(c.project, "x", [&](ui::Driver& d, C& w) {
      EXPECT_EQ(w.msgEnter.Rows() - 1, c.rows);
      EXPECT_EQ(w.msgEnter.Row(), c.entryRow);
      // The grid's first focus moves to the date column.
      EXPECT_EQ(w.msgEnter.Col(), C::colDate);
      EXPECT_FALSE(w.Dirty());
      d.Click("cmdOK", 0);
    });
    if (c.extra) db->Execute("DELETE FROM ProjectFundIn WHERE lngDetailID = 1100");
  }
}

TEST_F(ContractsTest, AnAllocationTypedThroughTheEditorsIsSavedByOK) {
  Fund(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    auto& g = w.msgEnter;
    TypeDate(d, w, 3, C::colDate, "2024-4-1");
    EXPECT_FALSE(w.dtePaste.Visible());
    EXPECT_EQ(g.Col(), C::colBookNo) << "Enter moves one cell right";
    // Typed on the grid: the text editor opens with the key and takes the rest.
    d.Type("msgEnter", "LZ-9");
    EXPECT_TRUE(w.txtPaste.Visible());
    d.Key(ui::vbKeyReturn);
    EXPECT_FALSE(w.txtPaste.Visible());
    EXPECT_EQ(g.Col(), C::colRemark);
    d.Type("msgEnter", "三期拨款");
    d.Key(ui::vbKeyReturn);
    d.Type("msgEnter", "1234.5");
    EXPECT_EQ(g.TextMatrix(3, C::colAmount), "1234.5");
    d.Key(ui::vbKeyReturn);
    EXPECT_EQ(g.Col(), C::colOrderCode);
    // The amount is shown with the amount decimals once the editor is left, and the total follows.
    EXPECT_EQ(g.TextMatrix(3, C::colAmount), "1,234.50");
    EXPECT_EQ(w.Label1.Caption(), "金额合计： 4,735.00");
    // The contract list: typed on the grid it opens; choosing writes code and ID.
    d.Type("msgEnter", " ");
    ASSERT_TRUE(w.lstPaste.Visible());
    // A code typed as it stands is the contract, as one chosen from the list.
    d.TypeMore("HT-001");
    EXPECT_EQ(g.TextMatrix(3, C::colOrderID), "101");
    d.Select("lstPaste", "HT-002");
    EXPECT_EQ(g.TextMatrix(3, C::colOrderCode), "HT-002");
    EXPECT_EQ(g.TextMatrix(3, C::colOrderID), "102");
    EXPECT_EQ(g.TextMatrix(3, C::colState), "3");
    EXPECT_TRUE(w.Dirty());
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(Rows("SELECT * FROM ProjectFundIn WHERE lngDetailID = 5000"),
            (Texts{"5000|11|102|2024-04-01|1234.5|LZ-9|三期拨款"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ProjectFundIn"), (Texts{"7"}));
}

TEST_F(ContractsTest, TheFundCardsEditorsEditTheCellUnderThem) {
  Fund(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    auto& g = w.msgEnter;
    // A double click opens the editor with the cell's text; the amount without its separators.
    OpenCell(d, w, 2, C::colAmount);
    ASSERT_TRUE(w.txtPaste.Visible());
    EXPECT_EQ(w.txtPaste.Text(), "2500.50");
    EXPECT_EQ(w.txtPaste.Left(), g.Left() + g.CellLeft() - 10);
    EXPECT_EQ(w.txtPaste.Top(), g.Top() + g.CellTop() - 10);
    EXPECT_FALSE(w.Dirty()) << "opening changes nothing";
    d.Key(ui::vbKeyReturn);
    EXPECT_EQ(g.TextMatrix(2, C::colAmount), "2,500.50");
    EXPECT_EQ(g.TextMatrix(2, C::colState), "");
    // Backspace typed on a cell opens the editor without the cell's last character.
    d.ClickCell("msgEnter", 1, C::colRemark);
    d.Key(ui::vbKeyBack);
    EXPECT_EQ(w.txtPaste.Text(), "一");
    EXPECT_EQ(g.TextMatrix(1, C::colRemark), "一");
    EXPECT_EQ(g.TextMatrix(1, C::colState), "3");
    d.Key(ui::vbKeyReturn);
    // Emptying the contract clears it.
    OpenCell(d, w, 2, C::colOrderCode);
    ASSERT_TRUE(w.lstPaste.Visible());
    EXPECT_EQ(w.lstPaste.Text(), "HT-001");
    d.Type("lstPaste", "");
    d.Key(ui::vbKeyDelete);
    EXPECT_EQ(g.TextMatrix(2, C::colOrderCode), "");
    EXPECT_EQ(g.TextMatrix(2, C::colOrderID), "0");
    // Enter in the list goes to the date of the next row.
    d.Key(ui::vbKeyReturn);
    EXPECT_EQ(g.TextMatrix(2, C::colOrderID), "0");
    EXPECT_FALSE(w.lstPaste.Visible());
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), C::colDate);
    // A date typed in the picker is written as YYYY-MM-DD.
    TypeDate(d, w, 1, C::colDate, "20240115");
    EXPECT_EQ(g.TextMatrix(1, C::colDate), "2024-01-15");
    // Scrolling hides the editors.
    OpenCell(d, w, 1, C::colBookNo);
    ASSERT_TRUE(w.txtPaste.Visible());
    g.Scroll();
    EXPECT_FALSE(w.txtPaste.Visible());
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(Rows("SELECT lngDetailID, lngOrderID, strDate, strRemark FROM ProjectFundIn WHERE lngProjectID = 11 "
                 "ORDER BY lngDetailID"),
            (Texts{"1001|0|2024-01-15|一", "1002|0|2024-02-20|二期"}));
}

// The quote characters cannot be entered in a text column; the amount takes a number with at most two
// decimals.
TEST_F(ContractsTest, TheFundCardRefusesTheQuoteCharacters) {
  struct Case {
    int col;
    const char* typed;
    const char* cell;
  };
  const Case cases[] = {
      {C::colBookNo, "a'b\"c|d`e~f", "abcdef"},
      {C::colRemark, "拨'入\"资|金`~", "拨入资金"},
      {C::colBookNo, "12345678901234567890123", "12345678901234567890"},
      {C::colAmount, "12a.3b", "12.3"},
      {C::colAmount, "1.234", "1.23"},
      {C::colAmount, "05", "0"},
      {C::colAmount, "7-1", "71"},
  };
  Fund(20, "02 二号工程", [&](ui::Driver& d, C& w) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      OpenCell(d, w, 1, c.col);
      d.Type("txtPaste", "");
      d.Key(ui::vbKeyDelete);
      d.TypeMore(c.typed);
      EXPECT_EQ(w.txtPaste.Text(), c.cell);
      EXPECT_EQ(w.msgEnter.TextMatrix(1, c.col), c.cell);
      d.Key(ui::vbKeyReturn);
    }
    // A quote typed on the grid is dropped too.
    d.ClickCell("msgEnter", 1, C::colRemark);
    d.TypeMore("'");
    EXPECT_EQ(w.txtPaste.Text(), "拨入资金");
    d.Key(ui::vbKeyReturn);
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(Rows("SELECT strBookNo, strRemark, dblAmount FROM ProjectFundIn WHERE lngDetailID = 1004"),
            (Texts{"12345678901234567890|拨入资金|71"}));
}

// What a save writes, row by row: a changed row is updated, a saved row changed to 0 deleted, a deleted
// saved row deleted, a new row inserted; an unchanged row, a new row without amount and any row without a
// date are not written.
TEST_F(ContractsTest, TheFundSaveWritesEachKindOfRowAsItStands) {
  Fund(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    TypeCell(d, w, 1, C::colAmount, "0");
    EXPECT_EQ(w.msgEnter.TextMatrix(1, C::colAmount), "");
    TypeCell(d, w, 3, C::colAmount, "10");  // new, without a date
    EXPECT_EQ(w.Label1.Caption(), "金额合计： 2,510.50");
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(Rows("SELECT lngDetailID, dblAmount FROM ProjectFundIn WHERE lngProjectID = 11 ORDER BY 1"),
            (Texts{"1002|2500.5"}));

  Fund(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    ASSERT_EQ(w.msgEnter.Rows(), 3);
    TypeDate(d, w, 2, C::colDate, "2024-05-05");  // a date but no amount
    TypeCell(d, w, 1, C::colBookNo, "LZ-2A");
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(Rows("SELECT * FROM ProjectFundIn WHERE lngProjectID = 11 ORDER BY 1"),
            (Texts{"1002|11|101|2024-02-20|2500.5|LZ-2A|二期"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ProjectFundIn"), (Texts{"5"}));
}

TEST_F(ContractsTest, ASavedAllocationChangedToZeroIsDeleted) {
  Fund(20, "02 二号工程", [&](ui::Driver& d, C& w) {
    TypeCell(d, w, 1, C::colAmount, "0.00");
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM ProjectFundIn WHERE lngDetailID = 1004"), (Texts{"0"}));
}

TEST_F(ContractsTest, DeletingRowsAsksAndANeverSavedRowLeavesTheDatabaseUntouched) {
  const Texts before = AllFunds();
  Fund(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    auto& g = w.msgEnter;
    TypeDate(d, w, 3, C::colDate, "2024-06-01");
    TypeCell(d, w, 3, C::colAmount, "99");
    // No keeps the row.
    d.ClickCell("msgEnter", 3, C::colBookNo);
    d.Answer(ui::vbNo).Key('D', ui::vbCtrlMask);
    const ui::ShownMessage& asked = ui.messages.Expect("你确实要删除该笔拨入资金吗？");
    EXPECT_EQ(asked.flags, ui::vbYesNo | ui::vbQuestion);
    EXPECT_EQ(asked.caption, "拨入资金");
    EXPECT_EQ(g.RowHeight(3), g.DefaultRowHeight());
    // Yes through the pop-up menu.
    ui.menus.Choose("删除拨入资金(&D)");
    d.Answer(ui::vbYes).RightClick("msgEnter");
    ui.messages.Expect("你确实要删除该笔拨入资金吗？");
    EXPECT_EQ(ui.menus.Popups().back().captions, (std::vector<std::string>{"增加拨入资金(&A)", "删除拨入资金(&D)"}));
    EXPECT_EQ(g.RowHeight(3), 0);
    EXPECT_EQ(g.TextMatrix(3, C::colState), "-5");
    EXPECT_FALSE(w.IsVisibleDataRow(3));
    EXPECT_EQ(w.Label1.Caption(), "金额合计： 3,500.50");
    // The deleted row is current: nothing more to delete there.
    ui.menus.Dismiss();
    d.RightClick("msgEnter");
    EXPECT_EQ(ui.menus.Popups().back().enabled, (std::vector<bool>{true, false}));
    d.Key('D', ui::vbCtrlMask);
    d.Click("cmdOK", 0);
  });
  EXPECT_EQ(AllFunds(), before);
  EXPECT_TRUE(host.State.ExecutedSql.empty()) << host.State.ExecutedSql.front();
}

TEST_F(ContractsTest, ADeletedSavedAllocationIsDeletedAndAddingReusesTheEntryRow) {
  Fund(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    auto& g = w.msgEnter;
    d.ClickCell("msgEnter", 1, C::colBookNo);
    d.Answer(ui::vbYes).Key('D', ui::vbCtrlMask);
    ui.messages.Expect("你确实要删除该笔拨入资金吗？");
    // Ctrl+A reuses the entry row (no date) and opens its date picker.
    d.Key("msgEnter", 'A', ui::vbCtrlMask);
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_TRUE(w.dtePaste.Visible());
    d.Type("dtePaste", "2024-07-01");
    d.Key(ui::vbKeyReturn);
    // With a date but no amount it is still the entry row: the amount becomes current.
    ui.menus.Choose("增加拨入资金(&A)");
    d.RightClick("msgEnter");
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.Col(), C::colAmount);
    d.Type("msgEnter", "5");
    d.Key(ui::vbKeyReturn);
    // Now a row is appended.
    d.Key("msgEnter", 'A', ui::vbCtrlMask);
    EXPECT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(4, C::colID), "0");
    EXPECT_TRUE(w.dtePaste.Visible());
    d.Key(ui::vbKeyReturn, ui::vbCtrlMask);  // Ctrl+Enter: OK
  });
  EXPECT_EQ(Rows("SELECT lngDetailID, strDate, dblAmount FROM ProjectFundIn WHERE lngProjectID = 11 ORDER BY 1"),
            (Texts{"1002|2024-02-20|2500.5", "5000|2024-07-01|5"}));
}

TEST_F(ContractsTest, AFailingFundSaveRollsBackEveryRowOfThatSave) {
  const Texts before = AllFunds();
  // The insert, the last statement of this save, fails.
  db->ExecuteNative(
      "CREATE TRIGGER refuse_fund BEFORE INSERT ON ProjectFundIn BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Fund(11, "01-01 土建工程", [&](ui::Driver& d, C& w) {
    TypeCell(d, w, 1, C::colAmount, "1500");  // update
    d.ClickCell("msgEnter", 2, C::colBookNo);
    d.Answer(ui::vbYes).Key('D', ui::vbCtrlMask);  // delete
    ui.messages.Expect("你确实要删除该笔拨入资金吗？");
    TypeDate(d, w, 3, C::colDate, "2024-08-08");
    TypeCell(d, w, 3, C::colAmount, "8");  // insert
    d.Click("cmdOK", 0);
    EXPECT_TRUE(w.IsLoaded()) << "a failed save leaves the card open";
    EXPECT_TRUE(w.Dirty());
    EXPECT_EQ(w.msgEnter.TextMatrix(1, C::colAmount), "1,500.00") << "with the user's input";
    EXPECT_EQ(AllFunds(), before);
    // Cancel closes without asking.
    d.Click("cmdOK", 1);
  });
  EXPECT_EQ(AllFunds(), before);
  EXPECT_EQ(host.State.ExecutedSql.size(), 3u);
  db->ExecuteNative("DROP TRIGGER refuse_fund");
}

// The close box asks while something is unsaved: Yes saves (and stays open when that fails), No drops,
// Cancel stays.
TEST_F(ContractsTest, TheCloseBoxAsksWhetherToSaveTheFunds) {
  struct Case {
    const char* name;
    int answer;
    bool failing;
    bool closes;
    const char* saved;
  };
  const Case cases[] = {
      {"yes saves", ui::vbYes, false, true, "600"},
      {"no drops", ui::vbNo, false, true, "300"},
      {"cancel stays", ui::vbCancel, false, false, "300"},
      {"yes with a failing save stays", ui::vbYes, true, false, "300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.failing)
      db->ExecuteNative(
          "CREATE TRIGGER refuse_fund BEFORE UPDATE ON ProjectFundIn BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Fund(20, "02 二号工程", [&](ui::Driver& d, C& w) {
      TypeCell(d, w, 1, C::colAmount, "600");
      d.Answer(c.answer).Close();
      const ui::ShownMessage& asked = ui.messages.Expect(kAskSave);
      EXPECT_EQ(asked.flags, ui::vbYesNoCancel | ui::vbQuestion);
      EXPECT_EQ(asked.caption, "拨入资金");
      EXPECT_EQ(w.IsLoaded(), !c.closes);
      if (w.IsLoaded()) d.Click("cmdOK", 1);
    });
    EXPECT_EQ(Rows("SELECT dblAmount FROM ProjectFundIn WHERE lngDetailID = 1004"), (Texts{c.saved}));
    if (c.failing) db->ExecuteNative("DROP TRIGGER refuse_fund");
    db->Execute("UPDATE ProjectFundIn SET dblAmount = 300 WHERE lngDetailID = 1004");
  }
  // Nothing changed: the close box closes without a question.
  Fund(20, "02 二号工程", [&](ui::Driver& d, C&) { d.Close(); });
}

}  // namespace
}  // namespace contracts
