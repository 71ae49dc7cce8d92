// The list grid over the seeded lists on a demo database: pages, the sort arrow, find, show-all, the
// layout kept in the list settings, the mouse and keys on the picture box, and the project list 1196.
#include "suite/ListGrid.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/Demo.h"
#include "db/Schema.h"
#include "sql/Connection.h"
#include "ui/Form.h"
#include "ui/Input.h"
#include "ui/Keys.h"
#include "ui/PictureBox.h"

namespace {

constexpr const char* kBuildCostLeading = "BuildCost.lngBuildCostID As ID,' ' As \"停用\"";
constexpr const char* kItemLeading =
    "ProjFinal.lngClassID2 As ID,Decode(nvl(Ltrim(ProjFinal.strFinalDate),'0'),'0',' ','√') As \"决算\"";

struct ListWindow : ui::Form {
  ListWindow() : ui::Form("frmList") { pctDataGrid.Move(0, 0, 9000, 5000); }
  ui::PictureBox pctDataGrid{this, "pctDataGrid"};
};

class ListGridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn = sql::Connection::OpenSQLite(":memory:", true);
    db::CreateSchema(*conn);
    db::CreateDemo(*conn);
    context = std::make_shared<suite::ListContext>();
    context->connection = conn.get();
    context->operatorID = 1;
    grid = std::make_unique<suite::ListGrid>(context);
    grid->AttachWindow(window.pctDataGrid);
    grid->ListSet().SetListMode(0);
  }

  // Page 0 of the item list window: the organization's construction-cost items, sorted by code.
  void LoadCostPage(int org = 1) {
    grid->ListSet().SetListID(1261);
    grid->SetSortColumn(1);
    grid->SetSortOrder(1);
    grid->SetPageQuery(0,
                       {kBuildCostLeading, "BuildCost.lngOrganizationID = " + std::to_string(org), "", ""});
    grid->LoadPage(0);
  }

  int64_t Count(const std::string& sql) { return conn->OpenResultset(sql).Get(0).AsInt(); }
  std::string Text(int row, int col) { return grid->View().CellText(row, col); }

  // Client coordinates (twips) of the middle of a grid cell as the grid is scrolled.
  int X(int col) { return grid->Grid().ColPos(col) + grid->Grid().ColWidth(col) / 2; }
  int Y(int row) { return grid->Grid().RowPos(row) + grid->Grid().RowHeight(row) / 2; }

  std::unique_ptr<sql::Connection> conn;
  suite::ListContextPtr context;
  ListWindow window;
  std::unique_ptr<suite::ListGrid> grid;
};

TEST_F(ListGridTest, LoadsAPageOfList1261) {
  LoadCostPage();
  int64_t count = Count("Select Count(*) From BuildCost Where lngOrganizationID = 1");
  ASSERT_GT(count, 5);
  EXPECT_EQ(grid->PageRowCount(0), count);
  EXPECT_EQ(grid->View().Rows(), count + 1);
  EXPECT_EQ(Text(0, 1), "停用");
  EXPECT_EQ(Text(0, 2), "项目编号↑");
  EXPECT_EQ(Text(0, 3), "项目名称");
  EXPECT_EQ(Text(1, 2), "01");
  EXPECT_EQ(Text(1, 3), "建筑安装工程投资");
  EXPECT_EQ(Text(2, 2), "01-01");
  EXPECT_EQ(Text(2, 4), "√");                 // 末级
  EXPECT_EQ(grid->View().ColumnWidth(0), 0);  // the ID column is hidden
  EXPECT_EQ(grid->Grid().ColWidth(3), 3000);
  EXPECT_EQ(grid->View().Row(), 1);
  // The ID column holds the key behind the row, also in the page's result set.
  EXPECT_EQ(
      grid->View().CellValue(1, 0).AsInt(),
      Count("Select lngBuildCostID From BuildCost Where lngOrganizationID = 1 And strBuildCostCode = '01'"));
  sql::Resultset& rs = grid->PageRecordset(0);
  rs.SetAbsolutePosition(2);
  EXPECT_EQ(rs.Get("项目编号").AsText(), "01-01");
  EXPECT_NE(grid->PageSql(0).find(" Order By 3 Asc"), std::string::npos);
}

TEST_F(ListGridTest, SortArrowFollowsTheSortColumnAndOrder) {
  LoadCostPage();
  grid->SetSortOrder(2);
  EXPECT_EQ(Text(0, 2), "项目编号↓");
  grid->LoadPage(0);
  EXPECT_EQ(Text(1, 2), "04");
  EXPECT_EQ(Text(0, 2), "项目编号↓");
  grid->SetSortColumn(2);
  grid->SetSortOrder(1);
  grid->LoadPage(0);
  EXPECT_EQ(Text(0, 2), "项目编号");
  EXPECT_EQ(Text(0, 3), "项目名称↑");
  EXPECT_THROW(grid->SetSortOrder(0), std::out_of_range);
  // The window removes the arrow for printing and puts it back; a refresh keeps the sort column's.
  grid->View().SetCellText(0, 3, "项目名称");
  grid->Refresh();
  EXPECT_EQ(Text(0, 3), "项目名称↑");
  EXPECT_EQ(suite::WithoutArrow("名称↓"), "名称");
  EXPECT_EQ(suite::WithoutArrow("名称"), "名称");
}

TEST_F(ListGridTest, FindTextMovesToTheFirstMatchInTheSortColumn) {
  LoadCostPage();
  grid->FindText("03");
  EXPECT_EQ(Text(grid->View().Row(), 2), "03");
  grid->FindText("03-0");
  EXPECT_EQ(Text(grid->View().Row(), 2), "03-01");
  int row = grid->View().Row();
  grid->FindText("99");  // no match: the row stays
  EXPECT_EQ(grid->View().Row(), row);
  grid->SetSortColumn(2);
  grid->FindText("设备");
  EXPECT_EQ(Text(grid->View().Row(), 3), "设备投资");
}

TEST_F(ListGridTest, ShowAllLiftsThePagesActiveOnlyCondition) {
  conn->Execute(
      "Update ProjFinal Set strFinalDate = '2024-06-30' Where lngClassID2 = 2 And lngOrganizationID = 1");
  grid->SetPageCount(2);
  grid->ListSet().SetListID(1262);
  grid->SetSortColumn(1);
  grid->SetPageQuery(
      1, {kItemLeading, "ProjFinal.lngOrganizationID = 1", "' '||Ltrim(ProjFinal.strFinalDate)=' '", ""});
  int64_t all = Count("Select Count(*) From ProjFinal Where lngOrganizationID = 1");
  EXPECT_FALSE(grid->ShowAll());
  grid->LoadPage(1);
  EXPECT_EQ(grid->CurrentPage(), 1);
  EXPECT_EQ(grid->PageRowCount(1), all - 1);
  for (int r = 1; r < grid->View().Rows(); ++r) EXPECT_NE(grid->View().CellValue(r, 0).AsInt(), 2);
  grid->SetShowAll(true);
  grid->LoadPage(1);
  EXPECT_EQ(grid->PageRowCount(1), all);
  EXPECT_EQ(Text(0, 1), "决算");
  bool marked = false;
  for (int r = 1; r < grid->View().Rows(); ++r) {
    bool finalised = grid->View().CellValue(r, 0).AsInt() == 2;
    EXPECT_EQ(Text(r, 1), finalised ? "√" : " ");
    marked = marked || finalised;
  }
  EXPECT_TRUE(marked);
}

TEST_F(ListGridTest, ShowsAmountsWithTheHostsDecimals) {
  conn->Execute("Update ProjFinal Set dblAmount = 1234567.5 Where lngClassID2 = 1 And lngOrganizationID = 1");
  conn->Execute("Update ProjFinal Set dblAmount = 0 Where lngClassID2 = 2 And lngOrganizationID = 1");
  context->amountDecimals = 3;
  grid->ListSet().SetListID(1262);
  grid->SetSortColumn(1);
  grid->SetShowAll(true);
  grid->SetPageQuery(0, {kItemLeading, "ProjFinal.lngOrganizationID = 1", "", ""});
  grid->LoadPage(0);
  ASSERT_EQ(Text(0, 7), "账面金额");
  EXPECT_EQ(grid->Grid().ColAlignment(7), ui::flexAlignRightCenter);
  int seen = 0;
  for (int r = 1; r < grid->View().Rows(); ++r) {
    int64_t id = grid->View().CellValue(r, 0).AsInt();
    if (id == 1) {
      EXPECT_EQ(Text(r, 7), "1,234,567.500");
      ++seen;
    } else if (id == 2) {
      EXPECT_EQ(Text(r, 7), "");  // zero shows nothing
      ++seen;
    }
  }
  EXPECT_EQ(seen, 2);
}

TEST_F(ListGridTest, TakesTheResultSetAWindowBuilt) {
  grid->ListSet().SetListID(1261);
  host::ListSet& ls = grid->ListSet();
  std::string conditions, tables;
  ls.QueryParts(conditions, tables);
  std::string sql = std::string("Select ") + kBuildCostLeading + "," + ls.FieldList() + " " + tables +
                    " WHERE BuildCost.lngOrganizationID = 2 Order By 4 Desc ";
  grid->SetPageRecordset(0, conn->OpenResultset(sql));
  grid->SetPageRowCount(0, 12);
  grid->PreparePage(0);
  EXPECT_EQ(grid->PageRowCount(0), 12);
  EXPECT_EQ(grid->View().Rows(), 1 + Count("Select Count(*) From BuildCost Where lngOrganizationID = 2"));
  EXPECT_EQ(Text(0, 2), "项目编号");  // no sort column set
  // The cursor the window moves is the page's, and laying out did not move it.
  sql::Resultset& rs = grid->PageRecordset(0);
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  rs.MoveLast();
  grid->PreparePage(0);
  EXPECT_TRUE(grid->PageRecordset(0).AbsolutePosition() == rs.RowCount());
}

TEST_F(ListGridTest, ReloadPageRerunsThePagesQuery) {
  LoadCostPage(3);
  int rows = grid->View().Rows();
  conn->Execute(
      "Insert Into BuildCost (lngBuildCostID, strBuildCostCode, strBuildCostName, blnIsDetail, "
      "blnIsInActive, "
      "lngOrganizationID, intLevel) Values (9001, '05', '其他费用', 1, 0, 3, 1)");
  grid->View().Clear();
  EXPECT_EQ(grid->View().Rows(), 1);
  grid->ReloadPage(0);
  EXPECT_EQ(grid->View().Rows(), rows + 1);
  EXPECT_EQ(Text(rows, 2), "05");
}

// ReloadPage reruns a window's own query, so rows added since it was loaded appear.
TEST_F(ListGridTest, ReloadPageRerunsTheQueryOfAWindowsResultSet) {
  grid->ListSet().SetListID(1261);
  std::string sql = std::string("Select ") + kBuildCostLeading + "," + grid->ListSet().FieldList() +
                    " From BuildCost WHERE BuildCost.lngOrganizationID = 3 Order By 3 Asc";
  grid->SetPageRecordset(0, conn->OpenResultset(sql));
  grid->PreparePage(0);
  int rows = grid->View().Rows();
  conn->Execute(
      "Insert Into BuildCost (lngBuildCostID, strBuildCostCode, strBuildCostName, blnIsDetail, "
      "blnIsInActive, "
      "lngOrganizationID, intLevel) Values (9001, '05', '其他费用', 1, 0, 3, 1)");
  grid->View().Clear();
  grid->ReloadPage(0);
  EXPECT_EQ(grid->View().Rows(), rows + 1);
  EXPECT_EQ(grid->PageRowCount(0), rows);
}

TEST_F(ListGridTest, TheCurrentRowSurvivesReloadsAndPageSwitches) {
  grid->SetPageCount(2);
  LoadCostPage();
  grid->View().SetRow(5);
  grid->View().Clear();
  grid->LoadPage(0);
  EXPECT_EQ(grid->View().Row(), 5);
  grid->View().SetRow(500);  // beyond the rows: ignored
  EXPECT_EQ(grid->View().Row(), 5);
  grid->SetPageQuery(1, {kBuildCostLeading, "BuildCost.lngOrganizationID = 2", "", ""});
  grid->LoadPage(1);
  EXPECT_EQ(grid->View().Row(), 1);
  grid->View().SetRow(3);
  grid->SetCurrentPage(0);
  EXPECT_EQ(grid->View().Row(), 5);
  EXPECT_EQ(Text(1, 2), "01");
  grid->SetCurrentPage(1);
  EXPECT_EQ(grid->View().Row(), 3);
  EXPECT_THROW(grid->SetCurrentPage(2), std::out_of_range);
  EXPECT_THROW(grid->PageRecordset(-1), std::out_of_range);
}

TEST_F(ListGridTest, AnEmptyPageHasOnlyTheCaptionRow) {
  LoadCostPage(99);
  EXPECT_EQ(grid->PageRowCount(0), 0);
  EXPECT_EQ(grid->View().Rows(), 1);
  EXPECT_EQ(grid->View().Row(), 0);
  EXPECT_EQ(Text(0, 3), "项目名称");
  grid->FindText("0");
  EXPECT_EQ(grid->View().Row(), 0);
  EXPECT_TRUE(grid->PageRecordset(0).Eof());
}

TEST_F(ListGridTest, SaveLayoutKeepsWidthsAndStoresThemOnceTheOperatorHasAList) {
  LoadCostPage();
  grid->View().SetColumnWidth(3, 150);  // pixels
  grid->SaveLayout();
  EXPECT_EQ(grid->ListSet().FieldWidth(2), 2250);
  EXPECT_EQ(Count("Select Count(*) From List"), 0);  // nothing stored before the operator has a list
  grid->LoadPage(0);
  EXPECT_EQ(grid->Grid().ColWidth(3), 2250);  // kept across the reload

  grid->ListSet().Save();
  grid->View().SetColumnWidth(2, 100);
  grid->SaveLayout();
  suite::ListSet stored(context);
  stored.SetListID(1261);
  EXPECT_EQ(stored.FieldWidth(1), 1500);
  EXPECT_EQ(stored.FieldWidth(2), 2250);
}

TEST_F(ListGridTest, SaveLayoutFollowsFieldsMovedSinceTheLayout) {
  LoadCostPage();
  grid->View().SetColumnWidth(3, 200);  // 项目名称
  grid->ListSet().MoveField(1, 2);      // the column dialog moved it meanwhile
  grid->SaveLayout();
  EXPECT_EQ(grid->ListSet().FieldCaption(1), "项目名称");
  EXPECT_EQ(grid->ListSet().FieldWidth(1), 3000);
  EXPECT_EQ(grid->ListSet().FieldWidth(2), 1600);
  grid->LoadPage(0);
  grid->View().SetColumnWidth(2, 200);
  grid->SaveLayout();
  EXPECT_EQ(grid->ListSet().FieldWidth(1), 3000);
}

TEST_F(ListGridTest, MouseAndKeysOnThePictureBoxMoveTheCurrentRow) {
  LoadCostPage();
  int rowSeenByWindow = -1;
  window.pctDataGrid.MouseDown.Connect([&](int, int, int, int) { rowSeenByWindow = grid->View().Row(); });
  ui::Input::MouseClick(window.pctDataGrid, ui::vbLeftButton, 0, X(3), Y(4));
  EXPECT_EQ(grid->View().Row(), 4);
  EXPECT_EQ(rowSeenByWindow, 4);  // the grid moved before the window's handler ran
  ui::Input::PressKey(window.pctDataGrid, ui::vbKeyDown);
  EXPECT_EQ(grid->View().Row(), 5);
  ui::Input::PressKey(window.pctDataGrid, ui::vbKeyUp);
  ui::Input::PressKey(window.pctDataGrid, ui::vbKeyUp);
  EXPECT_EQ(grid->View().Row(), 3);
  ui::Input::PressKey(window.pctDataGrid, ui::vbKeyEnd, ui::vbCtrlMask);
  EXPECT_EQ(grid->View().Row(), grid->View().Rows() - 1);
  ui::Input::MouseClick(window.pctDataGrid, ui::vbRightButton, 0, X(2), Y(2));
  EXPECT_EQ(grid->View().Row(), 2);
  ui::Input::MouseClick(window.pctDataGrid, ui::vbLeftButton, 0, X(2), Y(0));  // caption: no move
  EXPECT_EQ(grid->View().Row(), 2);
}

TEST_F(ListGridTest, DraggingACaptionEdgeResizesTheColumn) {
  LoadCostPage();
  int edge = grid->Grid().ColPos(3) + grid->Grid().ColWidth(3);
  ui::Input::MouseDown(window.pctDataGrid, ui::vbLeftButton, 0, edge, Y(0));
  ui::Input::MouseMove(window.pctDataGrid, ui::vbLeftButton, 0, edge + 600, Y(0));
  ui::Input::MouseUp(window.pctDataGrid, ui::vbLeftButton, 0, edge + 600, Y(0));
  EXPECT_EQ(grid->Grid().ColWidth(3), 3600);
  ui::Input::MouseMove(window.pctDataGrid, ui::vbLeftButton, 0, edge + 900, Y(0));
  EXPECT_EQ(grid->Grid().ColWidth(3), 3600);
}

TEST_F(ListGridTest, HitTestTellsCaptionsTheMarkColumnAndCells) {
  LoadCostPage();
  host::HitInfo hit = grid->View().HitTest(float(X(3)), float(Y(2)));
  EXPECT_EQ(hit.Row, 2);
  EXPECT_EQ(hit.Col, 3);
  EXPECT_EQ(hit.Area, host::HitArea::Cell);
  EXPECT_EQ(grid->View().HitTest(float(X(1)), float(Y(2))).Area, host::HitArea::MarkColumn);
  EXPECT_EQ(grid->View().HitTest(float(X(1)), float(Y(0))).Area, host::HitArea::Header);
  hit = grid->View().HitTest(-5, 10);
  EXPECT_EQ(hit.Area, host::HitArea::Nothing);
  EXPECT_EQ(hit.Row, -1);
}

TEST_F(ListGridTest, TheGridIsFoundByItsPictureBoxUntilReleased) {
  ASSERT_EQ(suite::SurfaceOf(window.pctDataGrid.hWnd()), grid.get());
  EXPECT_EQ(&suite::SurfaceOf(window.pctDataGrid.hWnd())->SurfaceGrid(), &grid->Grid());
  window.pctDataGrid.Move(0, 0, 6000, 3000);
  EXPECT_EQ(grid->Grid().Width(), window.pctDataGrid.ScaleWidth());
  grid.reset();
  EXPECT_EQ(suite::SurfaceOf(window.pctDataGrid.hWnd()), nullptr);
  EXPECT_FALSE(window.pctDataGrid.HasInputFilters());
}

TEST_F(ListGridTest, AGridMayOutliveItsPictureBox) {
  auto other = std::make_unique<ListWindow>();
  suite::ListGrid g(context);
  g.AttachWindow(other->pctDataGrid);
  ui::Handle box = other->pctDataGrid.hWnd();
  other.reset();
  EXPECT_EQ(suite::SurfaceOf(box), &g);
  g.AttachWindow(window.pctDataGrid);  // moving to another box forgets the old one
  EXPECT_EQ(suite::SurfaceOf(box), nullptr);
}

TEST_F(ListGridTest, ProjectListShowsContractsUnderTheirProjects) {
  grid->ListSet().SetListID(1196);
  grid->SetSortColumn(1);
  grid->SetPageQuery(0,
                     {"ProjectName.lngProjectID As id,decode(ProjectName.blnIsInActive,1,'√','') As \"停用\"",
                      "ProjectName.lngOrganizationId = 3", "ProjectName.blnIsInActive=0",
                      " ORDER BY ProjectName.strProjectCodeSort Asc "});
  grid->LoadPage(0);
  host::ListView& v = grid->View();
  ASSERT_EQ(v.CellText(0, 2), "在建工程编号↑");
  ASSERT_EQ(v.CellText(0, 4), "合同号");
  int projects = 0, contracts = 0;
  std::string lastCode;
  int64_t lastProject = 0;
  for (int r = 1; r < v.Rows(); ++r) {
    std::string code = v.CellText(r, 2);
    if (!code.empty()) {
      ++projects;
      EXPECT_GT(code, lastCode);
      lastCode = code;
      lastProject = v.CellValue(r, 0).AsInt();
      EXPECT_NE(code, "06-02");  // the inactive project is left out
    } else {
      ++contracts;
      EXPECT_EQ(v.CellValue(r, 0).AsInt(), lastProject);  // under its own project
      EXPECT_FALSE(v.CellText(r, 4).empty());
    }
  }
  EXPECT_EQ(projects,
            int(Count("Select Count(*) From Project Where lngOrganizationID = 3 And blnIsInActive = 0")));
  EXPECT_EQ(contracts,
            int(Count("Select Count(*) From ProjectOrder, Project Where ProjectOrder.lngProjectID = "
                      "Project.lngProjectID And lngOrganizationID = 3 And blnIsInActive = 0")));
  grid->SetShowAll(true);
  grid->LoadPage(0);
  bool inactiveShown = false;
  for (int r = 1; r < v.Rows(); ++r) {
    if (v.CellText(r, 2) == "06-02") inactiveShown = v.CellText(r, 1) == "√";
  }
  EXPECT_TRUE(inactiveShown);
}

TEST(ListGridFormat, NumberFormats) {
  struct Case {
    double value;
    const char* format;
    const char* expected;
  } cases[] = {
      {1234.5, "#,##0.00", "1,234.50"},
      {2.675, "#0.00", "2.68"},
      {1.005, "0.00", "1.01"},
      {-1.005, "0.00", "-1.01"},
      {999.995, "#,##0.00", "1,000.00"},
      {-0.004, "#0.00", "0.00"},
      {0.5, "0%", "50%"},
      {1234567.891, "#,##0", "1,234,568"},
      {12.3, "#0.0##", "12.3"},
      {12.34567, "#0.0##", "12.346"},
      {0.25, "#.00", ".25"},
      {1e16, "#,##0.00", "10,000,000,000,000,000.00"},
      {0, "#,##0.00;-#,##0.00;", ""},
      {-5, "#,##0.00;(#,##0.00)", "(5.00)"},
      {5, "#,##0.00;(#,##0.00)", "5.00"},
      {1234.5, "￥#,##0.00", "￥1,234.50"},
      {42, "", "42"},
  };
  for (const auto& c : cases) EXPECT_EQ(suite::FormatNumber(c.value, c.format), c.expected) << c.format;
  EXPECT_EQ(suite::NumberFormatOf(2), "#,##0.00");
  EXPECT_EQ(suite::NumberFormatOf(0, false), "#0");
  double v = 0;
  EXPECT_TRUE(suite::ParseNumber(" 1,234.50 ", v));
  EXPECT_DOUBLE_EQ(v, 1234.5);
  EXPECT_TRUE(suite::ParseNumber("-3", v));
  EXPECT_FALSE(suite::ParseNumber("12a", v));
  EXPECT_FALSE(suite::ParseNumber("", v));
}

}  // namespace
