// The list printer: jobs made from a list grid, a report grid and a flex grid, titles split at Chr(1)
// and Chr(2), print rights, and the HTML the command line writes.
#include "suite/ListPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "db/Demo.h"
#include "db/Schema.h"
#include "sql/Connection.h"
#include "suite/ListFactory.h"
#include "suite/ListGrid.h"
#include "suite/ListPrinterHtml.h"
#include "suite/ReportGrid.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/PictureBox.h"

namespace {

namespace fs = std::filesystem;

struct RecordingSink : suite::PrintSink {
  std::vector<suite::PrintJob> jobs, setups;
  void Print(const suite::PrintJob& job) override { jobs.push_back(job); }
  void PrintSetup(const suite::PrintJob& job) override { setups.push_back(job); }
};

struct ListWindow : ui::Form {
  ListWindow() : ui::Form("frmList") { pctDataGrid.Move(0, 0, 9000, 5000); }
  ui::PictureBox pctDataGrid{this, "pctDataGrid"};
  ui::FlexGrid msgAccount{this, "msgAccount"};
};

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ListPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn = sql::Connection::OpenSQLite(":memory:", true);
    db::CreateSchema(*conn);
    db::CreateDemo(*conn);
    suite::ListContext c;
    c.connection = conn.get();
    c.operatorID = 1;
    c.printSink = sink;
    factory = std::make_unique<suite::ListFactory>(c);
    dir = fs::temp_directory_path() /
          ("kp-lists-print-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The item list's page 0, laid out as the window does it, with the sort arrow on the code.
  std::unique_ptr<host::ListGrid> CostList() {
    auto grid = factory->NewListGrid();
    grid->AttachWindow(window.pctDataGrid);
    auto& g = dynamic_cast<suite::ListGrid&>(*grid);
    g.ListSet().SetListID(1261);
    g.SetSortColumn(1);
    g.SetPageQuery(
        0, {"BuildCost.lngBuildCostID As ID,' ' As \"停用\"", "BuildCost.lngOrganizationID = 1", "", ""});
    g.LoadPage(0);
    return grid;
  }

  std::unique_ptr<sql::Connection> conn;
  std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
  std::unique_ptr<suite::ListFactory> factory;
  ListWindow window;
  fs::path dir;
};

TEST_F(ListPrinterTest, PrintsAListAsLaidOut) {
  auto grid = CostList();
  host::ListView& view = grid->View();
  std::string caption = view.CellText(0, 2);
  view.SetCellText(0, 2, suite::WithoutArrow(caption));  // the window takes the arrow off for printing
  auto printer = factory->NewListPrinter();
  printer->Init(1);
  std::int32_t report = 3471;
  printer->Print(*conn, grid->PageRecordset(0), view.PrintLayout(), report,
                 "建设成本项目列表\x01华建实业集团总部\x01系统管理员", "");
  view.SetCellText(0, 2, caption);
  ASSERT_EQ(sink->jobs.size(), 1u);
  const suite::PrintJob& job = sink->jobs[0];
  EXPECT_EQ(job.reportNumber, 3471);
  EXPECT_EQ(job.printRights, 1);
  EXPECT_EQ(job.titlePieces,
            (std::vector<std::string>{"建设成本项目列表", "华建实业集团总部", "系统管理员"}));
  EXPECT_TRUE(job.subtitlePieces.empty());
  // The hidden ID column is left out; the mark column and the list's fields are printed.
  ASSERT_EQ(job.table.header.size(), 1u);
  EXPECT_EQ(job.table.header[0],
            (std::vector<std::string>{"停用", "项目编号", "项目名称", "末级", "已停用"}));
  EXPECT_EQ(int(job.table.rows.size()), view.Rows() - 1);
  EXPECT_EQ(job.table.rows[0][1], "01");
  EXPECT_EQ(job.table.columns[2].width, 3000);
}

TEST_F(ListPrinterTest, PrintsAnotherResultSetInTheListsLayout) {
  auto grid = CostList();
  sql::Resultset other = conn->OpenResultset(
      "Select lngBuildCostID As ID,' ' As 停用, strBuildCostCode, strBuildCostName, ' ', blnIsInActive From "
      "BuildCost Where lngOrganizationID = 2 And strBuildCostCode Like '03%' Order By strBuildCostCode");
  auto printer = factory->NewListPrinter();
  std::int32_t report = 3471;
  printer->Print(*conn, other, grid->View().PrintLayout(), report, "建设成本项目列表", "");
  ASSERT_EQ(sink->jobs.size(), 1u);
  ASSERT_EQ(sink->jobs[0].table.rows.size(), size_t(other.RowCount()));
  EXPECT_EQ(sink->jobs[0].table.rows[0][1], "03");
  EXPECT_EQ(sink->jobs[0].table.header[0][1], "项目编号↑");
}

TEST_F(ListPrinterTest, PrintRightsZeroPrintsNothing) {
  auto grid = CostList();
  auto printer = factory->NewListPrinter();
  printer->Init(0);
  std::int32_t report = 99;
  printer->Print(*conn, grid->PageRecordset(0), grid->View().PrintLayout(), report, "在建工程合同列表", "");
  printer->PrintSetup(*conn, grid->View().PrintLayout(), report, "在建工程合同列表");
  EXPECT_TRUE(sink->jobs.empty());
  EXPECT_TRUE(sink->setups.empty());
}

TEST_F(ListPrinterTest, PrintSetupHandsTheReportWithoutRows) {
  auto grid = CostList();
  auto printer = factory->NewListPrinter();
  printer->PrintSetup(*conn, grid->View().PrintLayout(), 3472, "工程决算项目列表\x01单位\x01张会计");
  ASSERT_EQ(sink->setups.size(), 1u);
  EXPECT_TRUE(sink->setups[0].setupOnly);
  EXPECT_EQ(sink->setups[0].reportNumber, 3472);
  EXPECT_TRUE(sink->setups[0].table.rows.empty());
  EXPECT_EQ(sink->setups[0].table.header[0].size(), 5u);
}

TEST_F(ListPrinterTest, PrintsAFlexGridAsShown) {
  ui::FlexGrid& g = window.msgAccount;
  g.SetRows(3);
  g.SetCols(3);
  g.SetColWidth(0, 0);
  g.SetTextMatrix(0, 1, "科目");
  g.SetTextMatrix(0, 2, "金额");
  g.SetTextMatrix(1, 1, "在建工程");
  g.SetTextMatrix(1, 2, "1,000.00");
  g.SetColAlignment(2, ui::flexAlignRightCenter);
  auto printer = factory->NewListPrinter();
  printer->PrintGrid(*conn, g, 23, "资产投资平衡检查\x01华建\x01系统管理员", "");
  ASSERT_EQ(sink->jobs.size(), 1u);
  const suite::PrintJob& job = sink->jobs[0];
  EXPECT_EQ(job.printKind, 23);
  EXPECT_EQ(job.table.header, (std::vector<std::vector<std::string>>{{"科目", "金额"}}));
  EXPECT_EQ(job.table.rows[0], (std::vector<std::string>{"在建工程", "1,000.00"}));
  EXPECT_TRUE(job.table.columns[1].alignRight);
}

TEST_F(ListPrinterTest, WithoutAPrintSinkPrintingFails) {
  factory->Context().printSink.reset();
  auto grid = CostList();
  auto printer = factory->NewListPrinter();
  std::int32_t report = 1;
  EXPECT_THROW(printer->Print(*conn, grid->PageRecordset(0), grid->View().PrintLayout(), report, "t", ""),
               std::runtime_error);
}

TEST(PrintTitles, SplitAtChr1AndChr2) {
  suite::PrintJob job;
  job.title =
      "工程合同付款汇总查询\x01华建\x01系统管理员\x01截止日期：2024-12-"
      "31\x02工程项目：所有\x02合同单位：所有";
  job.subtitle = "第二部分\x02";
  suite::SplitTitles(job);
  EXPECT_EQ(job.titlePieces.size(), 4u);
  EXPECT_EQ(job.titlePieces[2], "系统管理员");
  EXPECT_EQ(job.subtitlePieces, (std::vector<std::string>{"截止日期：2024-12-31", "工程项目：所有",
                                                          "合同单位：所有", "第二部分"}));
}

TEST_F(ListPrinterTest, TheCommandLineWritesAnHtmlPage) {
  auto html = std::make_shared<suite::HtmlPrintSink>(dir);
  factory->Context().printSink = html;
  ui::Form form("frmRatify");
  ui::PictureBox picBook(&form, "picBook");
  picBook.Move(0, 0, 9000, 5000);
  auto report = factory->NewReportGrid();
  report->AttachWindow(picBook);
  sql::Resultset rs = conn->OpenResultset(
      "Select strProjectCode As 在建工程编号, strProjectName As 在建工程名称, lngProjectID As ID1 From "
      "Project "
      "Where lngOrganizationID = 1 Order By strProjectCode");
  report->SetFixedRows(2);
  report->Bind(rs, rs.RowCount() + 2, rs.ColumnCount());
  report->MergeHeaderCells(0, 0, 1, 0);
  report->SetCellText(0, 1, "工程<名称> & 说明");
  report->MergeHeaderCells(0, 1, 1, 1);
  report->SetColumnHidden(2, true);
  auto printer = factory->NewListPrinter();
  printer->Init(-1);
  std::int32_t number = 77;
  std::string title =
      "预算审批表\x01华建实业集团总部\x01系统管理员\x01截止日期：2024-12-31\x02预计用款日期：2025-01-31";
  printer->Print(*conn, rs, report->PrintLayout(), number, title, "");
  printer->Print(*conn, rs, report->PrintLayout(), number, title, "");
  ASSERT_EQ(html->Written().size(), 2u);
  EXPECT_EQ(html->Written()[0].filename(), "print-77-1.html");
  EXPECT_EQ(html->Written()[1].filename(), "print-77-2.html");
  std::string page = ReadFile(html->Written()[0]);
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<h1>预算审批表</h1>"), std::string::npos);
  EXPECT_NE(page.find("<span>截止日期：2024-12-31</span><span>预计用款日期：2025-01-31</span>"),
            std::string::npos);
  EXPECT_NE(page.find("单位：华建实业集团总部"), std::string::npos);
  EXPECT_NE(page.find("制表人：系统管理员"), std::string::npos);
  EXPECT_NE(
      page.find("<th rowspan=\"2\">在建工程编号</th><th rowspan=\"2\">工程&lt;名称&gt; &amp; 说明</th>"),
      std::string::npos);
  EXPECT_EQ(page.find("ID1"), std::string::npos);  // hidden column
  EXPECT_NE(page.find("<td>01-01</td>"), std::string::npos);
  EXPECT_EQ(page.find('\x01'), std::string::npos);
  EXPECT_EQ(page.find('\x02'), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "print-77-1.html.partial"));
}

}  // namespace
