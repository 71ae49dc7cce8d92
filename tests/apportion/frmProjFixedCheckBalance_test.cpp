// The asset-investment check: what it compares and how, its grid, sorting, printing and life cycle.
#include "CheckBalanceFixture.h"

#include <algorithm>

#include "apportion/BalanceChecks.h"
#include "grid/Grid.h"
#include "ui/CommandButton.h"
#include "ui/Keys.h"

namespace checkbalance {
namespace {

const std::string kRow17 = "01-00|资产零|02|设备投资||||平衡";
const std::string kRow11a = "01-01|单项一|01-01|建筑工程|100.00|100.00||平衡";
const std::string kRow11b = "01-01|单项一|02|设备投资|250.50||250.50|不平衡";
const std::string kRow11c = "01-01|单项一|03|待摊投资|90.00|95.00|-5.00|不平衡";
const std::string kRow12 = "01-02|资产二|01-01|建筑工程|500.00|500.00||平衡";

TEST_F(CheckBalanceTest, AssetCheckComparesBookAndAssetAmountsOfEachDetailProjectAndCostItem) {
  OpenAssets([&](AssetWindow& w, ui::Driver&) {
    EXPECT_EQ(w.Caption(), "工程决算项目资产投资平衡检查");
    EXPECT_EQ(w.HelpContextID(), 94010);
    EXPECT_TRUE(w.IsModal());
    // Only leaf projects of types 2 and 3 of the organization, with their leaf cost items, ordered by
    // project code although 17 comes last by ID:
    // - 100.004 booked against 100 of assets formats alike with two decimals: balanced;
    // - a cost item without details is unbalanced by its whole book amount;
    // - two accounts of one cost item add up; other organizations' and other projects' bookings do not;
    // - a transferred detail still counts (200 + 300 against 500);
    // - nothing booked and no details is balanced, both amounts blank.
    EXPECT_EQ(GridRows(w.msgAccount), (Texts{kRow17, kRow11a, kRow11b, kRow11c, kRow12}));
    // Column 0 holds the project's ID.
    EXPECT_EQ(w.msgAccount.TextMatrix(1, 0), "17");
    EXPECT_EQ(w.msgAccount.TextMatrix(5, 0), "12");
    EXPECT_TRUE(w.cmdPrint.Enabled());
  });
}

TEST_F(CheckBalanceTest, AssetCheckComparesTheTextsOfTheAmountFormat) {
  // With three decimals the same 100.004 no longer matches 100.
  host.State.AmountDecimals = 3;
  OpenAssets([&](AssetWindow& w, ui::Driver&) {
    EXPECT_EQ(GridRows(w.msgAccount)[1], "01-01|单项一|01-01|建筑工程|100.004|100.000|0.004|不平衡");
    EXPECT_EQ(GridRows(w.msgAccount)[3], "01-01|单项一|03|待摊投资|90.000|95.000|-5.000|不平衡");
  });
  // With none the amount format still shows two.
  host.State.AmountDecimals = 0;
  OpenAssets([&](AssetWindow& w, ui::Driver&) { EXPECT_EQ(GridRows(w.msgAccount)[1], kRow11a); });
}

TEST_F(CheckBalanceTest, AssetCheckGridLooksAsSpecified) {
  OpenAssets([&](AssetWindow& w, ui::Driver&) {
    const ui::FlexGrid& g = w.msgAccount;
    EXPECT_EQ(Captions(g), (Texts{"ID", "工程编码↑", "工程名称", "建设成本编码", "建设成本名称", "账面金额",
                                  "资产金额", "差额", "检查结果"}));
    const int widths[] = {0, 1200, 1200, 1200, 1400, 1200, 1200, 1200, 1200};
    for (int c = 0; c < 9; ++c) {
      EXPECT_EQ(g.ColWidth(c), widths[c]) << c;
      const bool right = c >= 5 && c <= 7;
      EXPECT_EQ(g.ColAlignment(c), right ? ui::flexAlignRightCenter : ui::flexAlignLeftCenter) << c;
      EXPECT_EQ(w.CheckGrid()->ColType(c), right ? grid::colTypeNumber : grid::colTypeText) << c;
    }
    EXPECT_EQ(g.SelectionMode(), ui::flexSelectionByRow);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(w.CheckGrid()->ListSet().ListNumber(), grid::kNoStoredList);
    EXPECT_EQ(w.CheckGrid()->ListSet().FieldCount(), 8);
    EXPECT_EQ(w.CheckGrid()->SortedCol(), 1);
    EXPECT_EQ(w.cmdPrint.Tag(), "1012");
    EXPECT_EQ(w.cmdCancel.Tag(), "1022");
    EXPECT_TRUE(w.cmdCancel.Cancel());
    // Layout: the grid at 60, 60; the two buttons side by side 90 twips below it.
    EXPECT_EQ(g.Left(), 60);
    EXPECT_EQ(g.Top(), 60);
    EXPECT_EQ(g.Width(), w.Width() - 250);
    EXPECT_EQ(g.Height(), w.Height() - w.cmdPrint.Height() - 600);
    EXPECT_EQ(w.cmdPrint.Top(), g.Top() + g.Height() + 90);
    EXPECT_EQ(w.cmdPrint.Left(), (g.Width() - 2 * w.cmdPrint.Width() + 120) / 2);
    EXPECT_EQ(w.cmdCancel.Left(), w.cmdPrint.Left() + w.cmdPrint.Width());
    EXPECT_EQ(w.cmdCancel.Top(), w.cmdPrint.Top());
    // Never smaller than 6000 x 3000.
    w.Move(w.Left(), w.Top(), 3000, 1000);
    EXPECT_EQ(w.Width(), 6000);
    EXPECT_EQ(w.Height(), 3000);
    EXPECT_EQ(g.Width(), 6000 - 250);
  });
}

TEST_F(CheckBalanceTest, HeaderClicksSortTheAmountColumnsAsNumbers) {
  OpenAssets([&](AssetWindow& w, ui::Driver&) {
    ui::FlexGrid& g = w.msgAccount;
    auto column = [&](int c) {
      Texts out;
      for (int r = 1; r < g.Rows(); ++r) out.push_back(g.TextMatrix(r, c));
      return out;
    };
    // As text, "90.00" would come after "500.00" and the blank differences before "-5.00".
    ClickHeader(g, 5);
    EXPECT_EQ(column(5), (Texts{"", "90.00", "100.00", "250.50", "500.00"}));
    EXPECT_EQ(Captions(g)[5], "账面金额↑");
    EXPECT_EQ(Captions(g)[1], "工程编码");
    ClickHeader(g, 5);
    EXPECT_EQ(column(5), (Texts{"500.00", "250.50", "100.00", "90.00", ""}));
    EXPECT_EQ(Captions(g)[5], "账面金额↓");
    ClickHeader(g, 5);
    EXPECT_EQ(column(5), (Texts{"", "90.00", "100.00", "250.50", "500.00"}));
    ClickHeader(g, 7);
    EXPECT_EQ(column(7), (Texts{"-5.00", "", "", "", "250.50"}));
    EXPECT_EQ(Captions(g)[7], "差额↑");
    ClickHeader(g, 6);
    EXPECT_EQ(column(6), (Texts{"", "", "95.00", "100.00", "500.00"}));
    // A text column sorts as text, ignoring case; the sort runs in the grid's present direction.
    ClickHeader(g, 6);
    EXPECT_EQ(w.CheckGrid()->SortedType(), grid::sortDescending);
    ClickHeader(g, 8);
    EXPECT_EQ(column(8), (Texts{"平衡", "平衡", "平衡", "不平衡", "不平衡"}));
    EXPECT_EQ(Captions(g)[8], "检查结果↓");
    EXPECT_EQ(w.CheckGrid()->SortedType(), grid::sortDescending);
    // The whole row moves with its cells.
    EXPECT_EQ(GridRows(g).back().rfind("01-01|单项一|", 0), 0u) << GridRows(g).back();
  });
}

struct RecordingSink : suite::PrintSink {
  std::vector<suite::PrintJob> jobs;
  void Print(const suite::PrintJob& job) override { jobs.push_back(job); }
};

TEST_F(CheckBalanceTest, PrintsTheGridWithoutTheSortMark) {
  auto sink = std::make_shared<RecordingSink>();
  host.Session().SetPrintSink(sink);
  OpenAssets([&](AssetWindow& w, ui::Driver& d) {
    ClickHeader(w.msgAccount, 7);
    ClickHeader(w.msgAccount, 7);
    ASSERT_EQ(Captions(w.msgAccount)[7], "差额↓");
    d.Click("cmdPrint");
    ASSERT_EQ(sink->jobs.size(), 1u);
    const suite::PrintJob& job = sink->jobs.back();
    EXPECT_EQ(job.printKind, 23);
    EXPECT_EQ(job.printRights, host.State.PrintRightsValue.Get());
    ASSERT_EQ(job.titlePieces.size(), 3u);
    EXPECT_EQ(job.titlePieces[0], "工程决算项目资产投资平衡检查");
    EXPECT_EQ(job.titlePieces[1], host.Module().clsBase->UnitName());
    EXPECT_EQ(job.titlePieces[2], "测试员");
    EXPECT_EQ(job.subtitle, "");
    ASSERT_FALSE(job.table.header.empty());
    const Texts& header = job.table.header[0];
    EXPECT_NE(std::find(header.begin(), header.end(), "差额"), header.end());
    for (const std::string& h : header) EXPECT_EQ(h.find("↓"), std::string::npos) << h;
    EXPECT_EQ(job.table.rows.size(), 5u);
    // The mark is back, and the grid as it was.
    EXPECT_EQ(Captions(w.msgAccount)[7], "差额↓");
  });
}

TEST_F(CheckBalanceTest, AssetCheckRegistersWhileOpenAndEscClosesIt) {
  OpenAssets([&](AssetWindow& w, ui::Driver& d) {
    ASSERT_EQ(host.State.Registered.size(), 1u);
    EXPECT_EQ(host.State.Registered[0], &w);
    EXPECT_NE(host.ControlOf(w), nullptr);
    ASSERT_FALSE(host.State.Activated.empty());
    EXPECT_EQ(host.State.Activated.back(), std::to_string(w.hWnd()));
    EXPECT_EQ(project.Module().HelpFile, "Zuv41.chm");
    d.Key("msgAccount", ui::vbKeyEscape);
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(w.CheckGrid(), nullptr);
  });
  ASSERT_EQ(host.State.Unregistered.size(), 1u);
  // Each showing fills the grid afresh.
  db->Execute("UPDATE ProjFinalFixed SET dblAmount = 250.5 WHERE lngProjFinalFixedID = 1002");
  Book(1, 1003, 11, "2024-04-01", 5, 0, 0, 0);
  OpenAssets([&](AssetWindow& w, ui::Driver&) {
    EXPECT_EQ(GridRows(w.msgAccount)[3], "01-01|单项一|03|待摊投资|95.00|250.50|-155.50|不平衡");
  });
}

TEST_F(CheckBalanceTest, AFailingQueryClosesTheWindowAndReachesTheCaller) {
  db->ExecuteNative("DROP TABLE AccountDaily");
  bool shown = false;
  ui.OnModal("frmProjFixedCheckBalance", [&](ui::Driver&) { shown = true; });
  EXPECT_ANY_THROW(project->frmProjFixedCheckBalance_ShowMe());
  EXPECT_FALSE(shown);
  for (ui::Form* f : ui::Forms()) EXPECT_NE(f->Name(), "frmProjFixedCheckBalance") << "left loaded";
  EXPECT_EQ(host.State.Registered.size(), host.State.Unregistered.size());
}

TEST_F(CheckBalanceTest, SortAsOpenedOrdersRowsAsTheWindowDoes) {
  std::vector<items::CheckRow> rows = items::AssetCheckRows(host.Module());
  EXPECT_EQ(rows.front()[1], "01-01") << "the query orders by project ID";
  items::SortAsOpened(rows);
  OpenAssets([&](AssetWindow& w, ui::Driver&) {
    ASSERT_EQ(static_cast<int>(rows.size()), w.msgAccount.Rows() - 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < w.msgAccount.Cols(); ++c)
        EXPECT_EQ(rows[r][c], w.msgAccount.TextMatrix(static_cast<int>(r) + 1, c)) << r << "," << c;
  });
}

}  // namespace
}  // namespace checkbalance
