// The cancel window: the finalised projects, the tick rules, the cursor over the tick column, OK and cancel.
#include "WizardFixture.h"

namespace wizardtest {
namespace {

// Adds project 04 with two single-item projects and a level-3 item under 04-02, plus 040, whose
// code begins with "04" but which is its own total project; the tests use it to show that ticking
// 04 does not catch codes that merely start with the same characters.
class Cancel : public WizardTest {
 protected:
  void SetUp() override {
    WizardTest::SetUp();
    // Besides 03 and 03-01: 04 with two single-item projects, and 05 whose code starts like 04's.
    Item(40, "04", "丁总工程", 1, 0, 1, "2024-02-29", 300);
    Item(41, "04-01", "丁一", 2, 1, 2, "2024-02-29", 100);
    Item(42, "04-02", "丁二", 2, 1, 2, "2024-02-29", 200);
    // Item 43 is level 3, so it never appears as a grid row; it is still expected to lose its
    // final date when 04 is cancelled.
    Item(43, "04-02-01", "丁二资产", 3, 1, 3, "2024-02-29", 200);
    Item(50, "040", "戊总工程", 1, 1, 1, "2024-02-29", 0);
    // The amounts are 0, so Cost writes no AccountDaily balance for these items.
    for (int id : {40, 41, 42, 43, 50}) Cost(id, 0);
  }

  // The tick column, top to bottom.
  static std::string Ticks(const CancelWindow& w) {
    // One character per data row from row 1 down, skipping the header: "v" for a non-empty tick
    // cell, "." for an empty one. For example, "..vvv." means the third to fifth data rows are
    // ticked.
    std::string s;
    for (int r = 1; r < w.msgGrid.Rows(); ++r)
      s += w.msgGrid.TextMatrix(r, CancelWindow::colTick).empty() ? "." : "v";
    return s;
  }
  // Returns -1 for a code with no row, which the failure test uses to show that a cancelled
  // project has left the grid.
  static int RowOf(const CancelWindow& w, const std::string& code) {
    for (int r = 1; r < w.msgGrid.Rows(); ++r)
      if (w.msgGrid.TextMatrix(r, CancelWindow::colCode) == code) return r;
    return -1;
  }
};

TEST_F(Cancel, ListsTheFinalisedTotalAndSingleItemProjectsWithTheResultColumnsAsCaptions) {
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    EXPECT_EQ(w.Caption(), "取消决算");
    const ui::FlexGrid& g = w.msgGrid;
    ASSERT_EQ(g.Cols(), CancelWindow::kColumns);
    Texts captions;
    // Captions start at column 2 because columns 0 and 1 hold the id and the code, and both have
    // width 0.
    for (int c = 2; c < g.Cols(); ++c) captions.push_back(g.TextMatrix(0, c));
    EXPECT_EQ(captions, (Texts{"选择", "工程项目", "决算日期", "账面金额", "分摊基数", "摊入费用"}));
    Texts rows;
    for (int r = 1; r < g.Rows(); ++r) {
      std::string row;
      for (int c = 0; c < g.Cols(); ++c) row += (c ? "|" : "") + g.TextMatrix(r, c);
      rows.push_back(row);
    }
    EXPECT_EQ(rows, (Texts{
                        "30|03||03 丙总工程|2024-01-31|900.00|900.00|0.00",
                        "31|03-01||03-01 桥梁|2024-01-31|900.00|900.00|50.00",
                        "40|04||04 丁总工程|2024-02-29|300.00|300.00|0.00",
                        "41|04-01||04-01 丁一|2024-02-29|100.00|100.00|0.00",
                        "42|04-02||04-02 丁二|2024-02-29|200.00|200.00|0.00",
                        "50|040||040 戊总工程|2024-02-29|0.00|0.00|0.00",
                    }));
    EXPECT_EQ(g.ColWidth(0), 0);
    EXPECT_EQ(g.ColWidth(1), 0);
    EXPECT_EQ(g.ColWidth(CancelWindow::colTick), 420);
    EXPECT_EQ(g.ColWidth(CancelWindow::colDate), 1000);
    EXPECT_EQ(g.ColAlignment(CancelWindow::colAmount), ui::flexAlignRightCenter);
    EXPECT_EQ(w.HelpContextID(), 94002);
    EXPECT_NE(host.ControlOf(w), nullptr);
    d.Click("cmdButton", 1);
  });
}

TEST_F(Cancel, TickingATotalProjectTicksItsSingleItemProjectsAndClearingClearsThem) {
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    EXPECT_EQ(Ticks(w), "......");
    d.ClickCell("msgGrid", RowOf(w, "04"), CancelWindow::colTick);
    // Rows 3 to 5 are 04, 04-01 and 04-02; 040 in row 6 stays clear.
    EXPECT_EQ(Ticks(w), "..vvv.") << "040 does not lie under 04";
    EXPECT_EQ(w.msgGrid.TextMatrix(RowOf(w, "04"), CancelWindow::colTick), "√");
    // A single-item project alone.
    d.ClickCell("msgGrid", RowOf(w, "04-01"), CancelWindow::colTick);
    // Clearing 04-01 alone leaves 04 and 04-02 ticked.
    EXPECT_EQ(Ticks(w), "..v.v.");
    d.ClickCell("msgGrid", RowOf(w, "04"), CancelWindow::colTick);
    // Clearing the total clears every single-item project under it.
    EXPECT_EQ(Ticks(w), "......");
    d.ClickCell("msgGrid", RowOf(w, "03-01"), CancelWindow::colTick);
    d.ClickCell("msgGrid", RowOf(w, "03"), CancelWindow::colTick);
    // Ticking 03 after 03-01 leaves 03-01 ticked rather than toggling it off, so a total's tick
    // sets its single-item projects instead of flipping them.
    EXPECT_EQ(Ticks(w), "vv....");
    // A click outside the tick column or on the header ticks nothing.
    d.ClickCell("msgGrid", RowOf(w, "040"), CancelWindow::colProject);
    d.ClickCell("msgGrid", 0, CancelWindow::colTick);
    EXPECT_EQ(Ticks(w), "vv....");
    d.Click("cmdButton", 1);
  });
}

TEST_F(Cancel, TheTickCursorShowsOverTheTickColumnsDataRows) {
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    ui::FlexGrid& g = w.msgGrid;
    // The cases assume every row is as tall as the header. A point 10 below the header in the
    // 420-wide tick column gets the custom pointer; the header, x = 500 and a point below the last
    // row keep the default.
    const int h = g.RowHeight(0);
    struct Case {
      int x, y, pointer;
    };
    for (const Case& c : {Case{100, h + 10, ui::vbCustom}, Case{100, h / 2, ui::vbDefault},
                          Case{500, h + 10, ui::vbDefault}, Case{100, g.Rows() * h + 10, ui::vbDefault}}) {
      ui::Input::MouseMove(g, 0, 0, c.x, c.y);
      EXPECT_EQ(g.MousePointer(), c.pointer) << c.x << "," << c.y;
    }
    EXPECT_EQ(g.MouseIcon().id, 2001);
    EXPECT_EQ(g.MouseIcon().kind, 2);
    d.Click("cmdButton", 1);
  });
}

TEST_F(Cancel, OkCancelsTheTickedProjectsAndCloses) {
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    d.ClickCell("msgGrid", RowOf(w, "04"), CancelWindow::colTick);
    // Button 0 is OK; button 1 is cancel.
    d.Click("cmdButton", 0);
    EXPECT_FALSE(w.IsLoaded());
  });
  // 43 is cancelled with 04 even though it was never listed.
  for (int id : {40, 41, 42, 43}) EXPECT_EQ(FinalDate(id), " ") << id;
  for (int id : {30, 31, 50}) EXPECT_NE(FinalDate(id), " ") << id;
  // The next opening lists what is left.
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    // The header plus 03, 03-01 and 040.
    EXPECT_EQ(w.msgGrid.Rows(), 4);
    EXPECT_EQ(Ticks(w), "...");
    d.Click("cmdButton", 1);
  });
}

TEST_F(Cancel, CancelAndEscCloseWithoutChanges) {
  const Texts before = Rows("SELECT * FROM ProjFinal ORDER BY lngClassID2");
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    d.ClickCell("msgGrid", RowOf(w, "03"), CancelWindow::colTick);
    d.Click("cmdButton", 1);
    EXPECT_FALSE(w.IsLoaded());
  });
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    d.ClickCell("msgGrid", RowOf(w, "03"), CancelWindow::colTick);
    // Esc pressed in the grid closes the window like the cancel button.
    d.Key("msgGrid", ui::vbKeyEscape);
    EXPECT_FALSE(w.IsLoaded());
  });
  EXPECT_EQ(Rows("SELECT * FROM ProjFinal ORDER BY lngClassID2"), before);
}

TEST_F(Cancel, WithoutFinalisedProjectsTheGridHasOnlyItsHeaderAndOkClosesWithoutEffect) {
  db->Execute("UPDATE ProjFinal SET strFinalDate = ' '");
  const Texts before = Rows("SELECT * FROM ProjFinal ORDER BY lngClassID2");
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    EXPECT_EQ(w.msgGrid.Rows(), 1);
    EXPECT_EQ(w.msgGrid.TextMatrix(0, CancelWindow::colTick), "选择");
    // Called directly, since the header-only grid has no data row for ClickCell to hit.
    w.msgGrid.Click();  // a click with no data row does nothing
    d.Click("cmdButton", 0);
    EXPECT_FALSE(w.IsLoaded());
  });
  EXPECT_EQ(Rows("SELECT * FROM ProjFinal ORDER BY lngClassID2"), before);
}

// A project whose cancel fails stops the rest: the message shows and the grid shows what is still final.
TEST_F(Cancel, AProjectThatCannotBeCancelledStopsTheRestWithTheWriteErrorMessage) {
  // The trigger makes only item 41's final-date update fail.
  db->ExecuteNative(
      "CREATE TRIGGER refuse BEFORE UPDATE OF strFinalDate ON ProjFinal WHEN NEW.lngClassID2 = 41 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  RunCancelWindow([&](ui::Driver& d, CancelWindow& w) {
    // Ticking 03 also ticks 03-01. In grid order, 03 and 03-01 are cancelled, 04-01 then fails,
    // and 040 is never reached.
    d.ClickCell("msgGrid", RowOf(w, "03"), CancelWindow::colTick);
    d.ClickCell("msgGrid", RowOf(w, "04-01"), CancelWindow::colTick);
    d.ClickCell("msgGrid", RowOf(w, "040"), CancelWindow::colTick);
    d.Click("cmdButton", 0);
    d.ExpectMessage("写数据库发生错误。");
    EXPECT_TRUE(w.IsLoaded());
    EXPECT_EQ(RowOf(w, "03"), -1) << "03 was cancelled";
    EXPECT_NE(RowOf(w, "04-01"), -1);
    EXPECT_EQ(RowOf(w, "03-01"), -1) << "ticked with 03";
    // After the refresh, the four rows left are 04, 04-01, 04-02 and 040, all of them unticked.
    EXPECT_EQ(Ticks(w), "....");
    d.Click("cmdButton", 1);
  });
  EXPECT_EQ(FinalDate(30), " ");
  EXPECT_EQ(FinalDate(31), " ");
  EXPECT_EQ(FinalDate(41), "2024-02-29");
  EXPECT_EQ(FinalDate(50), "2024-02-29") << "the projects after the failure are left alone";
}

}  // namespace
}  // namespace wizardtest
