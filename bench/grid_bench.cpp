// The grid engine on a full list: 15,000 rows read from a result set into a flex grid through the
// Grid's loading, the rows sorted by a text column, and one FindKey on the sorted column. The table
// lives in an in-memory database made natively, so the figure is the cost of opening the result set,
// filling the grid, sorting and searching. Goal: at most 30 ms for the whole round.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "grid/Grid.h"
#include "sql/Connection.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"

namespace {

constexpr int kRows = 15000;

// Items with scattered codes (so that the sort has work), names, amounts and dates.
std::unique_ptr<sql::Connection> MakeDatabase() {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  conn->ExecuteNative(
      "CREATE TABLE Item (lngItemID INTEGER PRIMARY KEY, strCode TEXT, strName TEXT, dblAmount REAL, "
      "strDate TEXT)");
  conn->ExecuteNative(
      "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < " + std::to_string(kRows) +
      ") INSERT INTO Item SELECT n, printf('%s%05d-%02d', char(65 + (n * 7919) % 26), (n * 104729) % 99991, n % 97), "
      "'工程项目 ' || n, (n * 37 % 100000) / 100.0, printf('2024-%02d-%02d', 1 + n % 12, 1 + n % 28) FROM c");
  return conn;
}

struct Window : ui::Form {
  Window() : ui::Form("frmBench") { msgGrid.Move(0, 0, 9000, 4800); }
  ui::FlexGrid msgGrid{this, "msgGrid"};
};

void BM_LoadSortFind(benchmark::State& state) {
  auto conn = MakeDatabase();
  const std::string key = "M";
  for (auto _ : state) {
    Window w;
    grid::Grid grid;
    grid.SetGrid(&w.msgGrid);
    w.msgGrid.SetRows(1);
    grid.SetRdo(conn->OpenResultset("SELECT lngItemID, strCode, strName, dblAmount, strDate FROM Item"));
    grid.SetupStyle();         // loads the first page
    grid.rdoLoadData(false);   // and the rest, up to 15,000 rows
    grid.SetColSort(1, true);
    grid.Sort(1, grid::sortAscending);
    bool found = grid.FindKey(key);
    if (w.msgGrid.Rows() != kRows + 1 || !found) state.SkipWithError("the grid does not hold what it should");
    benchmark::DoNotOptimize(w.msgGrid.Row());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadSortFind)->Unit(benchmark::kMillisecond);

// The parts on their own, for seeing where the time goes.
void BM_LoadOnly(benchmark::State& state) {
  auto conn = MakeDatabase();
  for (auto _ : state) {
    Window w;
    grid::Grid grid;
    grid.SetGrid(&w.msgGrid);
    w.msgGrid.SetRows(1);
    grid.SetRdo(conn->OpenResultset("SELECT lngItemID, strCode, strName, dblAmount, strDate FROM Item"));
    grid.SetupStyle();
    grid.rdoLoadData(false);
    benchmark::DoNotOptimize(w.msgGrid.Rows());
  }
}
BENCHMARK(BM_LoadOnly)->Unit(benchmark::kMillisecond);

void BM_SortAndFind(benchmark::State& state) {
  auto conn = MakeDatabase();
  Window w;
  grid::Grid grid;
  grid.SetGrid(&w.msgGrid);
  w.msgGrid.SetRows(1);
  grid.SetRdo(conn->OpenResultset("SELECT lngItemID, strCode, strName, dblAmount, strDate FROM Item"));
  grid.SetupStyle();
  grid.rdoLoadData(false);
  grid.SetColSort(1, true);
  grid.SetColSort(3, true);
  grid.SetColType(3, grid::colTypeNumber);
  for (auto _ : state) {
    grid.Sort(3, grid::sortAscending);  // scrambles the codes again: every round sorts the same work
    grid.Sort(1, grid::sortAscending);
    benchmark::DoNotOptimize(grid.FindKey("M"));
  }
}
// Two sorts (a number column, then the text column) and a FindKey per round.
BENCHMARK(BM_SortAndFind)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
