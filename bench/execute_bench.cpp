// The cost of the SQL layer on the hot path: 100,000 cost-line updates that differ only in their
// literals (each adds an amount, in decimal), run through Connection::Execute (scan, cache hit, bind,
// step) and, for comparison, through one prepared SQLite statement with bound values and SQLite's binary
// +. Both run in one transaction on an in-memory database of 1000 x 100 cost lines, so the figures show
// the layer's cost rather than the disk's.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "sql/Connection.h"
#include "sql/Value.h"

namespace {

constexpr int kStatements = 100000;
constexpr int kClasses = 1000;
constexpr int kCostItems = 100;

constexpr const char* kCreate =
    "CREATE TABLE ProjFinalCost (lngClassID2 INTEGER NOT NULL, lngBuildCostID INTEGER NOT NULL, "
    "dblBudgetaryAmount REAL DEFAULT 0, blnIsBuild INTEGER DEFAULT 0, blnIsAccount INTEGER DEFAULT 0, "
    "bytType INTEGER DEFAULT 0, dblAmount REAL DEFAULT 0, dblAppoAmount REAL DEFAULT 0, "
    "dblAppoBuildAmount REAL DEFAULT 0, PRIMARY KEY (lngClassID2, lngBuildCostID))";

constexpr const char* kFill =
    "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 1000), "
    "b(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM b WHERE m < 100) "
    "INSERT INTO ProjFinalCost (lngClassID2, lngBuildCostID, dblBudgetaryAmount, dblAmount) "
    "SELECT n, m, n * 10.5, m * 2.25 FROM c, b";

struct Update {
  int classId, costId;
  double amount;
  std::string text;
};

// The same statements for both runs, in a scattered order, with varying amounts.
const std::vector<Update>& Updates() {
  static const std::vector<Update> updates = [] {
    std::vector<Update> v;
    v.reserve(kStatements);
    uint32_t x = 12345;
    for (int i = 0; i < kStatements; ++i) {
      x = x * 1664525u + 1013904223u;
      Update u;
      u.classId = 1 + static_cast<int>((x >> 8) % kClasses);
      u.costId = 1 + static_cast<int>((x >> 20) % kCostItems);
      std::string amount = sql::FormatNumber(static_cast<double>(x % 100000 + 1) / 100.0);  // 0.01 to 1000.00
      u.amount = std::strtod(amount.c_str(), nullptr);
      u.text = "UPDATE ProjFinalCost SET dblAppoAmount = dblAppoAmount + " + amount +
               " WHERE lngClassID2 = " + std::to_string(u.classId) +
               " AND lngBuildCostID = " + std::to_string(u.costId);
      v.push_back(std::move(u));
    }
    return v;
  }();
  return updates;
}

void Execute(benchmark::State& state) {
  const auto& updates = Updates();
  auto conn = sql::Connection::OpenSQLite(":memory:");
  conn->ExecuteNative(kCreate);
  conn->ExecuteNative(kFill);
  for (auto _ : state) {
    conn->BeginTrans();
    int64_t changed = 0;
    for (const Update& u : updates) changed += conn->Execute(u.text);
    conn->CommitTrans();
    if (changed != kStatements) state.SkipWithError("an update missed its row");
  }
  const auto& s = conn->Statistics();
  state.counters["translations"] = static_cast<double>(s.translations);
  state.counters["prepares"] = static_cast<double>(s.prepares);
  state.SetItemsProcessed(state.iterations() * kStatements);
}

void RawSqlite(benchmark::State& state) {
  const auto& updates = Updates();
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
  sqlite3_exec(db, kFill, nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v3(db,
                     "UPDATE ProjFinalCost SET dblAppoAmount = dblAppoAmount + ? WHERE lngClassID2 = ? AND "
                     "lngBuildCostID = ?",
                     -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    int64_t changed = 0;
    for (const Update& u : updates) {
      sqlite3_bind_double(stmt, 1, u.amount);
      sqlite3_bind_int64(stmt, 2, u.classId);
      sqlite3_bind_int64(stmt, 3, u.costId);
      if (sqlite3_step(stmt) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
      sqlite3_reset(stmt);
      changed += sqlite3_changes64(db);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (changed != kStatements) state.SkipWithError("an update missed its row");
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations() * kStatements);
}

// What building the texts costs a caller, outside the layer (for reference).
void BuildTexts(benchmark::State& state) {
  const auto& updates = Updates();
  for (auto _ : state) {
    size_t total = 0;
    for (const Update& u : updates) {
      std::string t = "UPDATE ProjFinalCost SET dblAppoAmount = dblAppoAmount + " +
                      sql::FormatNumber(u.amount) + " WHERE lngClassID2 = " + std::to_string(u.classId) +
                      " AND lngBuildCostID = " + std::to_string(u.costId);
      total += t.size();
    }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kStatements);
}

// SUM over 100,000 amounts of two decimals: the layer's decimal sum (the statement as the windows write
// it) against SQLite's own binary sum of the same column. The label gives each result.
constexpr const char* kAmountsCreate =
    "CREATE TABLE ProjectFundIn (lngDetailID INTEGER PRIMARY KEY, dblAmount REAL DEFAULT 0)";
constexpr const char* kAmountsFill =
    "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 100000) "
    "INSERT INTO ProjectFundIn SELECT n, ((n * 7919) % 1000003) / 100.0 FROM c";

void SumAmounts(benchmark::State& state) {
  auto conn = sql::Connection::OpenSQLite(":memory:");
  conn->ExecuteNative(kAmountsCreate);
  conn->ExecuteNative(kAmountsFill);
  double sum = 0;
  for (auto _ : state) {
    sql::Resultset rs = conn->OpenResultset("SELECT SUM(ProjectFundIn.dblAmount) FROM ProjectFundIn");
    sum = rs.Get(0).AsDouble();
  }
  state.SetLabel("sum " + sql::FormatNumber(sum));
  state.SetItemsProcessed(state.iterations() * 100000);
}

void RawSqliteSum(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  sqlite3_exec(db, kAmountsCreate, nullptr, nullptr, nullptr);
  sqlite3_exec(db, kAmountsFill, nullptr, nullptr, nullptr);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v3(db, "SELECT sum(dblAmount) FROM ProjectFundIn", -1, SQLITE_PREPARE_PERSISTENT, &stmt,
                     nullptr);
  double sum = 0;
  for (auto _ : state) {
    if (sqlite3_step(stmt) != SQLITE_ROW) state.SkipWithError(sqlite3_errmsg(db));
    sum = sqlite3_column_double(stmt, 0);
    sqlite3_reset(stmt);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  state.SetLabel("sum " + sql::FormatNumber(sum));
  state.SetItemsProcessed(state.iterations() * 100000);
}

}  // namespace

BENCHMARK(RawSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(Execute)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(RawSqliteSum)->Unit(benchmark::kMillisecond);
BENCHMARK(SumAmounts)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
