// Paged loading of rows from a result set.
#include <memory>

#include "GridFixture.h"
#include "sql/Connection.h"

using gridtest::GridTest;

namespace {

class GridLoadTest : public GridTest {
 protected:
  // A table of n items: lngItemID, strName (null for every 7th), dblAmount.
  void MakeItems(int n) {
    conn = sql::Connection::OpenSQLite(":memory:", true);
    conn->ExecuteNative("CREATE TABLE Item (lngItemID INTEGER, strName TEXT, dblAmount REAL)");
    conn->ExecuteNative(
        "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < " + std::to_string(n) +
        ") INSERT INTO Item SELECT n, CASE WHEN n % 7 = 0 THEN NULL ELSE 'item ' || n END, n * 1.5 FROM c");
  }
  sql::Resultset Items() {
    return conn->OpenResultset("SELECT lngItemID, strName, dblAmount FROM Item ORDER BY lngItemID");
  }
  // Binds the grid and attaches the result set the way the windows do, then sets the look.
  void Bind() {
    grid.SetGrid(&w.msgGrid);
    w.msgGrid.Move(0, 0, 7200, 3000);
    w.msgGrid.SetRows(1);
    grid.SetRdo(Items());
  }
  std::unique_ptr<sql::Connection> conn;
  int changed = 0;
};

}  // namespace

TEST_F(GridLoadTest, NothingLoadsBeforeSetupStyle) {
  MakeItems(50);
  Bind();
  grid.rdoLoadData(true);
  EXPECT_EQ(grid.LoadedRows(), 0);
  EXPECT_EQ(w.msgGrid.Rows(), 1);
}

TEST_F(GridLoadTest, SetupStyleLoadsTheFirstPageWithCaptionsAndNulls) {
  MakeItems(50);
  Bind();
  grid.DataChanged.Connect([this] { ++changed; });
  grid.SetupStyle();
  ui::FlexGrid& g = w.msgGrid;
  EXPECT_EQ(g.Cols(), 3);
  EXPECT_EQ(Text(0, 1), "strName");
  EXPECT_EQ(g.Rows(), 1 + grid.PageSize());
  EXPECT_EQ(grid.LoadedRows(), 1 + grid.PageSize());
  EXPECT_EQ(Text(1, 0), "1");
  EXPECT_EQ(Text(1, 1), "item 1");
  EXPECT_EQ(Text(1, 2), "1.5");
  EXPECT_EQ(Text(7, 1), "");  // null
  EXPECT_EQ(changed, 1);
}

TEST_F(GridLoadTest, MorePagesComeWhenTheLastRowShows) {
  MakeItems(50);
  Bind();
  grid.SetupStyle();
  ui::FlexGrid& g = w.msgGrid;
  const int page = grid.PageSize();
  // The first page fills the grid: the last row is below the visible area, nothing more loads.
  if (!g.RowIsVisible(g.Rows() - 1)) {
    grid.RefreshGridData();
    EXPECT_EQ(g.Rows(), 1 + page);
  }
  ui::Input::Scroll(g, true, g.Rows() - 1);  // the user scrolls to the end
  EXPECT_EQ(g.Rows(), 1 + 2 * page);
  EXPECT_EQ(Text(2 * page, 0), std::to_string(2 * page));
}

TEST_F(GridLoadTest, LoadingStopsAt15000RowsHoweverLargeTheResultSet) {
  MakeItems(15100);
  Bind();
  grid.SetupStyle();
  grid.rdoLoadData(false);
  ui::FlexGrid& g = w.msgGrid;
  EXPECT_EQ(g.Rows(), 15001);
  EXPECT_EQ(Text(15000, 0), "15000");
  EXPECT_EQ(grid.LoadedRows(), 15001);
  grid.rdoLoadData(false);
  grid.rdoLoadData(true);
  EXPECT_EQ(g.Rows(), 15001);
}

TEST_F(GridLoadTest, ANextResultSetContinuesAfterTheWholeCurrentOne) {
  MakeItems(30);
  Bind();
  grid.SetupStyle();
  grid.SetRdoNext(conn->OpenResultset("SELECT lngItemID, strName, dblAmount FROM Item WHERE lngItemID <= 3"));
  ui::FlexGrid& g = w.msgGrid;
  EXPECT_EQ(Text(30, 0), "30");  // the rest of the first set was loaded first
  ui::Input::Scroll(g, true, g.Rows() - 1);
  EXPECT_EQ(g.Rows(), 34);
  EXPECT_EQ(Text(33, 0), "3");
}

TEST_F(GridLoadTest, ANewResultSetStartsAgainAtTheCaptions) {
  MakeItems(30);
  Bind();
  grid.SetupStyle();
  grid.rdoLoadData(false);
  w.msgGrid.SetRowData(2, 1);
  grid.SetRdo(conn->OpenResultset("SELECT strName AS 名称 FROM Item WHERE lngItemID IN (2, 3)"));
  grid.rdoLoadData(false);
  EXPECT_EQ(w.msgGrid.Cols(), 1);
  EXPECT_EQ(w.msgGrid.Rows(), 3);
  EXPECT_EQ(Text(0, 0), "名称");
  EXPECT_EQ(Text(2, 0), "item 3");
  EXPECT_EQ(w.msgGrid.RowData(2), 0);  // new rows are formatted anew
}
