// The live budget approval table (report kind 1 of frmContractReport) on the demo database of size 10
// (three organizations; the head office sees all of them) with 100 payers, every one of them paying:
// one round is the window's reload as the host's refresh asks for it: the payer columns and the
// statement built, run and bound to the report grid, formatted, and the applied allocation rolled up.
// Goal: under 300 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "common/ModuleState.h"
#include "contracts/frmContractReport.h"
#include "db/Demo.h"
#include "db/Schema.h"
#include "host/MainControl.h"
#include "host/ReportGrid.h"
#include "sql/Connection.h"
#include "support/ScriptedHost.h"
#include "support/TestProject.h"
#include "ui/Scripted.h"

namespace {

constexpr int kPayers = 100;

std::unique_ptr<sql::Connection> MakeDatabase() {
  auto conn = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*conn);
  db::DemoOptions options;
  options.size = 10;
  options.year = 2024;
  db::CreateDemo(*conn, options);
  // The demo's three payers and as many more, and the payments spread over all of them.
  for (int id = 4; id <= kPayers; ++id)
    conn->ExecuteNative("INSERT INTO PayCustomer (lngPayCustomerID, strPayCustomerName) VALUES (" +
                        std::to_string(id) + ", '付款单位" + std::to_string(id) + "')");
  conn->ExecuteNative("UPDATE VoucherDetail SET lngPayCustomerID = 1 + lngVoucherID % " + std::to_string(kPayers));
  return conn;
}

void BM_LiveApprovalTable(benchmark::State& state) {
  auto conn = MakeDatabase();
  ui::Scripted ui;
  support::ScriptedHost host(*conn);
  support::TestProject project(host);
  project->MenuClick();
  common::Module& m = project.Module();
  auto* window = dynamic_cast<items::frmContractReport*>(m.Windows.at(std::to_string(m.ApprovalReportHandle)));
  if (!window || window->PayCount() != kPayers + 1 || window->Records() == 0) {
    state.SkipWithError("the approval table did not open with its payers");
    return;
  }
  window->detUse.SetDate("2024-12-31");
  host::MainControl& control = *host.ControlOf(*window);
  if (state.range(0) == 0) {
    for (auto _ : state) {
      control.ToolRefresh();
      benchmark::DoNotOptimize(window->Records());
    }
  }
  if (state.range(0) == 1) {
    // The statement alone, for seeing where the time goes.
    const std::string sql = window->LastSql();
    for (auto _ : state) benchmark::DoNotOptimize(conn->OpenResultset(sql).RowCount());
  }
  state.counters["rows"] = window->Records();
  state.counters["columns"] = window->Grid() ? window->Grid()->Cols() : 0;
  window->UnloadForm();
}
BENCHMARK(BM_LiveApprovalTable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
