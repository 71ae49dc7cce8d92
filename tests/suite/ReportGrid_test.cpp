// The report grid: binding, two header rows with merged cells, hidden columns, number formats, widths in
// pixels, hit test, and its events.
#include "suite/ReportGrid.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "sql/Connection.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/PictureBox.h"

namespace {

struct ReportWindow : ui::Form {
  ReportWindow() : ui::Form("frmReport") { picBook.Move(0, 0, 9000, 5000); }
  ui::PictureBox picBook{this, "picBook"};
};

class ReportGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn = sql::Connection::OpenSQLite(":memory:", true);
    conn->ExecuteNative(
        "CREATE TABLE Pay (strCode TEXT, strName TEXT, dblPlan REAL, dblPaid REAL, lngID INTEGER)");
    conn->ExecuteNative(
        "INSERT INTO Pay VALUES ('01', '科研楼', 1234567.5, 0, 11), ('01-01', '土建', 1000, -250.125, 12), "
        "('02', '仓库', NULL, 99.5, 13)");
    rs = conn->OpenResultset(
        "Select strCode As 在建工程编号, strName As 在建工程名称, dblPlan As 合同金额, dblPaid As 实际支付, "
        "lngID "
        "As ID1 From Pay Order By strCode");
    grid.AttachWindow(window.picBook);
  }

  // Two header rows, one data row per record, as the budget approval report lays out.
  void BindTwoHeaderRows() {
    grid.SetFixedRows(2);
    grid.Bind(rs, rs.RowCount() + 2, rs.ColumnCount());
  }

  int X(int col) { return grid.Grid().ColPos(col) + grid.Grid().ColWidth(col) / 2; }
  int Y(int row) { return grid.Grid().RowPos(row) + grid.Grid().RowHeight(row) / 2; }

  std::unique_ptr<sql::Connection> conn;
  sql::Resultset rs;
  ReportWindow window;
  suite::ReportGrid grid;
};

TEST_F(ReportGridTest, BindShowsTheRecordsUnderTheColumnNames) {
  grid.Bind(rs, rs.RowCount() + 1, rs.ColumnCount());
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Cols(), 5);
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.CellText(0, 0), "在建工程编号");
  EXPECT_EQ(grid.CellText(1, 0), "01");
  EXPECT_EQ(grid.CellText(2, 3), "-250.125");
  EXPECT_EQ(grid.CellText(3, 2), "");  // null
  EXPECT_EQ(grid.CellValue(1, 4).AsInt(), 11);
  EXPECT_TRUE(grid.CellValue(3, 2).IsNull());
  EXPECT_EQ(grid.Row(), 1);
  // The values were read at binding: the window may close its result set.
  rs.Close();
  EXPECT_EQ(grid.CellValue(2, 2).AsDouble(), 1000);
  grid.Unbind();
  EXPECT_FALSE(grid.IsBound());
  EXPECT_EQ(grid.Rows(), 1);
  EXPECT_EQ(grid.CellText(0, 0), "");
}

TEST_F(ReportGridTest, BindLeavesTheResultSetWhereItWas) {
  rs.SetAbsolutePosition(2);
  grid.Bind(rs, rs.RowCount() + 1, rs.ColumnCount());
  EXPECT_EQ(rs.AbsolutePosition(), 2);
}

TEST_F(ReportGridTest, TwoHeaderRowsWithMergedCells) {
  BindTwoHeaderRows();
  EXPECT_EQ(grid.CellText(1, 1), "在建工程名称");  // every header row names the column
  EXPECT_EQ(grid.CellText(2, 0), "01");
  // Each column's header merged over both rows; a group heading over two columns in the first row.
  grid.MergeHeaderCells(0, 0, 1, 0);
  grid.SetCellText(0, 2, "支付情况");
  grid.MergeHeaderCells(0, 2, 0, 3);
  EXPECT_EQ(grid.CellText(0, 3), "支付情况");
  EXPECT_EQ(grid.CellText(1, 3), "实际支付");
  grid.SetCellText(1, 0, "工程编号");  // any cell of a merge sets the whole
  EXPECT_EQ(grid.CellText(0, 0), "工程编号");
  ASSERT_EQ(grid.Merges().size(), 2u);
  // A merge over cells already merged replaces the old one.
  grid.MergeHeaderCells(0, 3, 1, 3);
  ASSERT_EQ(grid.Merges().size(), 2u);
  EXPECT_EQ(grid.Merges()[1], (suite::MergedCells{0, 3, 1, 3}));
  EXPECT_THROW(grid.MergeHeaderCells(1, 0, 2, 0), std::out_of_range);  // row 2 holds data
  EXPECT_THROW(grid.MergeHeaderCells(0, 4, 0, 5), std::out_of_range);
}

TEST_F(ReportGridTest, HeaderRowsAddedAfterBindingMoveTheDataDown) {
  grid.Bind(rs, rs.RowCount() + 2, rs.ColumnCount());
  grid.SetCellText(2, 1, "改过");
  grid.SetFixedRows(2);
  EXPECT_EQ(grid.CellText(1, 0), "在建工程编号");
  EXPECT_EQ(grid.CellText(2, 0), "01");
  EXPECT_EQ(grid.CellText(3, 1), "改过");  // an edited cell moves with its record
  EXPECT_EQ(grid.CellText(4, 0), "02");
}

TEST_F(ReportGridTest, HiddenColumnsKeepTheirWidthAndAreNotPrinted) {
  grid.Bind(rs, rs.RowCount() + 1, rs.ColumnCount());
  grid.SetColumnWidth(4, 80);
  grid.SetColumnHidden(4, true);
  EXPECT_TRUE(grid.ColumnHidden(4));
  EXPECT_EQ(grid.Grid().ColWidth(4), 0);
  EXPECT_EQ(grid.ColumnWidth(4), 80);
  EXPECT_EQ(grid.CellValue(1, 4).AsInt(), 11);  // the drill-down still reads it
  auto& layout = dynamic_cast<const suite::GridPrintLayout&>(grid.PrintLayout());
  suite::PrintTable table = layout.Table(nullptr);
  ASSERT_EQ(table.columns.size(), 4u);
  EXPECT_EQ(table.header[0].back(), "实际支付");
  grid.SetColumnHidden(4, false);
  EXPECT_EQ(grid.Grid().ColWidth(4), 1200);
  EXPECT_FALSE(grid.ColumnHidden(9));
}

TEST_F(ReportGridTest, WidthsAreInPixels) {
  grid.Bind(rs, rs.RowCount() + 1, rs.ColumnCount());
  grid.SetColumnWidth(1, 100);
  EXPECT_EQ(grid.ColumnWidth(1), 100);
  EXPECT_EQ(grid.Grid().ColWidth(1), 1500);
  grid.SetColumnWidth(-1, 100);  // no such column: ignored
  EXPECT_EQ(grid.ColumnWidth(7), 0);
}

TEST_F(ReportGridTest, NumberFormatsOfColumns) {
  grid.Bind(rs, rs.RowCount() + 1, rs.ColumnCount());
  grid.SetColumnFormat(2, "#,##0.00");
  grid.SetColumnFormat(3, "#,##0.00;-#,##0.00;");
  EXPECT_EQ(grid.CellText(1, 2), "1,234,567.50");
  EXPECT_EQ(grid.CellText(3, 2), "");  // null stays empty
  EXPECT_EQ(grid.CellText(1, 3), "");  // zero shows nothing in this format
  EXPECT_EQ(grid.CellText(2, 3), "-250.13");
  EXPECT_EQ(grid.CellValue(2, 3).AsDouble(), -250.125);  // the value is not rounded
  EXPECT_EQ(grid.ColumnFormat(2), "#,##0.00");
  // A text set on a formatted cell is shown in the format and read back as a number.
  grid.SetCellText(1, 2, "2000");
  EXPECT_EQ(grid.CellText(1, 2), "2,000.00");
  EXPECT_EQ(grid.CellValue(1, 2).AsDouble(), 2000);
  grid.SetColumnFormat(2, "");
  EXPECT_EQ(grid.CellText(3, 2), "");
  EXPECT_EQ(grid.CellText(2, 2), "1000");
}

TEST_F(ReportGridTest, HitTestAndRowChanges) {
  BindTwoHeaderRows();
  std::vector<int> changes;
  grid.AfterRowChange.Connect([&](int row) { changes.push_back(row); });
  host::HitInfo hit = grid.HitTest(float(X(1)), float(Y(1)));
  EXPECT_EQ(hit.Area, host::HitArea::Header);
  EXPECT_EQ(hit.Row, 1);
  hit = grid.HitTest(float(X(3)), float(Y(3)));
  EXPECT_EQ(hit.Area, host::HitArea::Cell);
  EXPECT_EQ(hit.Row, 3);
  EXPECT_EQ(hit.Col, 3);
  EXPECT_EQ(grid.HitTest(99999, 10).Area, host::HitArea::Nothing);

  EXPECT_EQ(grid.Row(), 2);
  grid.SetRow(4);
  grid.SetRow(4);  // no change, no event
  ui::Input::MouseClick(window.picBook, ui::vbLeftButton, 0, X(1), Y(3));
  ui::Input::PressKey(window.picBook, ui::vbKeyUp);
  ui::Input::PressKey(window.picBook, ui::vbKeyUp);  // already on the first data row
  EXPECT_EQ(changes, (std::vector<int>{4, 3, 2}));
  EXPECT_EQ(grid.Row(), 2);
}

TEST_F(ReportGridTest, EditsPassBeforeEditAndBeforeChange) {
  BindTwoHeaderRows();
  grid.SetColumnFormat(3, "#,##0.00");
  std::vector<std::string> log;
  grid.BeforeEdit.Connect([&](int row, int col, bool& cancel) {
    log.push_back("edit " + std::to_string(row) + "," + std::to_string(col));
    cancel = col != 3;  // only the adjustment column
  });
  grid.BeforeChange.Connect([&](const std::string& value, bool& cancel) {
    log.push_back("change " + value + " at row " + std::to_string(grid.Row()));
    double v = 0;
    cancel = !value.empty() && !suite::ParseNumber(value, v);
  });
  EXPECT_FALSE(grid.EditCell(2, 1, "x"));
  EXPECT_EQ(grid.CellText(2, 1), "科研楼");
  EXPECT_FALSE(grid.EditCell(3, 3, "12a"));
  EXPECT_EQ(grid.CellText(3, 3), "-250.13");
  EXPECT_TRUE(grid.EditCell(3, 3, "300"));
  EXPECT_EQ(grid.CellText(3, 3), "300.00");
  EXPECT_EQ(grid.CellValue(3, 3).AsDouble(), 300);
  EXPECT_FALSE(grid.EditCell(0, 3, "1"));  // header cells are not edited
  EXPECT_EQ(log, (std::vector<std::string>{"edit 2,1", "edit 3,3", "change 12a at row 3", "edit 3,3",
                                           "change 300 at row 3"}));
}

// Typed on the clicked cell: a character begins the edit, Backspace takes one off, Enter ends it through
// BeforeChange, Esc drops it, a refused cell does not open.
TEST_F(ReportGridTest, TheUserTypesIntoTheClickedCell) {
  BindTwoHeaderRows();
  grid.SetColumnFormat(3, "#,##0.00");
  std::vector<std::string> log;
  grid.BeforeEdit.Connect([&](int row, int col, bool& cancel) { cancel = col != 3; });
  grid.BeforeChange.Connect([&](const std::string& value, bool& cancel) {
    log.push_back(value);
    cancel = value == "9";
  });
  ui::Input::MouseClick(window.picBook, ui::vbLeftButton, 0, X(1), Y(3));
  ui::Input::TypeText(window.picBook, "5");
  EXPECT_FALSE(grid.Editing()) << "refused by BeforeEdit";
  ui::Input::MouseClick(window.picBook, ui::vbLeftButton, 0, X(3), Y(3));
  ui::Input::TypeText(window.picBook, "-124");
  EXPECT_TRUE(grid.Editing());
  EXPECT_EQ(grid.Grid().TextMatrix(3, 3), "-124");
  EXPECT_EQ(grid.Grid().HighLight(), ui::flexHighlightNever);
  ui::Input::PressKey(window.picBook, ui::vbKeyBack);
  EXPECT_EQ(grid.EditText(), "-12");
  ui::Input::PressKey(window.picBook, ui::vbKeyReturn);
  EXPECT_FALSE(grid.Editing());
  EXPECT_EQ(grid.CellText(3, 3), "-12.00");
  EXPECT_EQ(grid.Grid().HighLight(), ui::flexHighlightAlways);
  // Esc drops the edit; a refused change shows the value it had.
  ui::Input::TypeText(window.picBook, "7");
  ui::Input::PressKey(window.picBook, ui::vbKeyEscape);
  EXPECT_EQ(grid.CellText(3, 3), "-12.00");
  ui::Input::TypeText(window.picBook, "9\n");
  EXPECT_EQ(grid.CellText(3, 3), "-12.00");
  // A click elsewhere ends the edit as Enter does.
  ui::Input::PressKey(window.picBook, ui::vbKeyF2);
  EXPECT_EQ(grid.EditText(), "-12.00");
  ui::Input::PressKey(window.picBook, ui::vbKeyBack);
  ui::Input::PressKey(window.picBook, ui::vbKeyBack);
  ui::Input::PressKey(window.picBook, ui::vbKeyBack);
  ui::Input::MouseClick(window.picBook, ui::vbLeftButton, 0, X(1), Y(2));
  EXPECT_EQ(grid.CellText(3, 3), "-12.00");
  EXPECT_EQ(log, (std::vector<std::string>{"-12", "9", "-12"}));
  EXPECT_EQ(grid.Row(), 2);
}

TEST_F(ReportGridTest, FilledByHandWithoutAResultSet) {
  grid.SetCols(3);
  grid.SetRows(3);
  grid.SetCellText(0, 0, "名称");
  grid.SetCellText(1, 0, "甲");
  grid.SetCellText(2, 2, "12.5");
  grid.SetColumnFormat(2, "#0.00");
  EXPECT_EQ(grid.CellText(2, 2), "12.50");
  EXPECT_EQ(grid.CellValue(1, 0).AsText(), "甲");
  grid.SetFont("黑体", 10.5f);
  EXPECT_EQ(grid.Grid().FontName(), "黑体");
  EXPECT_EQ(suite::SurfaceOf(window.picBook.hWnd()), &grid);
}

}  // namespace
