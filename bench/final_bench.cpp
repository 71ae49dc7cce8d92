// The final accounts on the demo data: a branch of `kp demo --scale 100` (100 total projects with their
// single-item projects, asset items and details) goes through the check before the wizard, the refresh of
// its cost amounts, the saving of the bases, the run, the transfer to fixed assets and the cancel of every
// total and single-item project, as the wizard, the item list and the cancel window do them. Prints the
// statements and the time of each step, and beside it the floor: the same statements, translated
// beforehand, replayed through SQLite's own API (one prepared statement per distinct text, bound values,
// every row stepped) on a copy of the demo database made before the run, each step in one transaction.
// Ends with one line "summary ..." of key=value figures for scripts/bench.
// Usage: final_bench [scale] (default 100).
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "db/Demo.h"
#include "db/SuiteDatabase.h"
#include "final/CancelFinal.h"
#include "final/FinalComputation.h"
#include "final/FixedTransfer.h"
#include "sql/Connection.h"
#include "sql/OracleFunctions.h"
#include "sql/Translator.h"
#include "suite/Session.h"
#include "ui/Services.h"

namespace {

// Answers every question with its default button and keeps what was shown.
class Answers : public ui::MessageBoxService {
 public:
  int MsgBox(ui::Handle, const std::string& text, int flags, const std::string&) override {
    shown.push_back(text);
    return ui::DefaultButtonOf(flags);
  }
  std::vector<std::string> shown;
};

struct Step {
  const char* name;
  long long statements;
  double ms;
  std::string note;
  std::vector<std::string> texts;  // the statements as the module wrote them
  double cpuMs = 0;                // the process's CPU time: steadier than ms on a loaded machine
  double floorMs = 0, floorCpuMs = 0;
};

// The CPU time of the process so far, in milliseconds.
double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One statement ready for the replay: its text in SQLite's dialect and its bound values.
struct Replayed {
  std::string text;
  std::vector<sql::Value> values;
};

void Check(sqlite3* db, int rc, const std::string& what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error("floor: " + what + ": " + sqlite3_errmsg(db));
}

// Replays the statements of each step on the database at `path`, as the engine alone would run them;
// returns the milliseconds (wall clock, CPU) of each step.
std::vector<std::pair<double, double>> ReplayFloor(const std::string& path, const std::vector<std::vector<std::string>>& steps) {
  // Translated before the clock starts: the floor is the engine's work, not the translator's.
  std::vector<std::vector<Replayed>> plan(steps.size());
  std::map<std::string, sql::Translation> translations;
  sql::Shape shape;
  for (size_t i = 0; i < steps.size(); ++i) {
    for (const std::string& text : steps[i]) {
      sql::ScanShape(text, shape);
      auto it = translations.find(shape.key);
      if (it == translations.end()) it = translations.emplace(shape.key, sql::Translate(text)).first;
      Replayed r;
      r.text = it->second.text;
      for (int slot : it->second.slots) r.values.push_back(shape.literals[static_cast<size_t>(slot)]);
      plan[i].push_back(std::move(r));
    }
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(db);
    throw std::runtime_error("floor: cannot open " + path);
  }
  std::map<std::string, sqlite3_stmt*> prepared;
  std::vector<std::pair<double, double>> ms;
  try {
    // The same engine settings as the data layer's connections.
    Check(db, sqlite3_exec(db, "PRAGMA case_sensitive_like=ON; PRAGMA foreign_keys=ON", nullptr, nullptr, nullptr),
          "settings");
    sql::RegisterOracleFunctions(db);
    for (const auto& stepPlan : plan) {
      const auto start = std::chrono::steady_clock::now();
      const double cpu = CpuMs();
      Check(db, sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), "begin");
      for (const Replayed& r : stepPlan) {
        sqlite3_stmt*& stmt = prepared[r.text];
        if (!stmt) Check(db, sqlite3_prepare_v3(db, r.text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr), r.text);
        for (size_t p = 0; p < r.values.size(); ++p) {
          const sql::Value& v = r.values[p];
          const int at = static_cast<int>(p + 1);
          switch (v.type()) {
            case sql::Type::Null: sqlite3_bind_null(stmt, at); break;
            case sql::Type::Integer: sqlite3_bind_int64(stmt, at, v.AsInt()); break;
            case sql::Type::Double: sqlite3_bind_double(stmt, at, v.AsDouble()); break;
            case sql::Type::Text:
              sqlite3_bind_text(stmt, at, v.Text().data(), static_cast<int>(v.Text().size()), SQLITE_STATIC);
              break;
          }
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
          for (int c = 0, n = sqlite3_column_count(stmt); c < n; ++c) (void)sqlite3_column_value(stmt, c);
        }
        // A statement the run refused (and handled) may fail here too; the floor goes on as the run did.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
      }
      Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), "commit");
      ms.push_back({std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                    CpuMs() - cpu});
    }
  } catch (...) {
    for (auto& [text, stmt] : prepared) sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    throw;
  }
  for (auto& [text, stmt] : prepared) sqlite3_finalize(stmt);
  sqlite3_close_v2(db);
  return ms;
}

// Rows of a table, for the summary.
long long CountRows(sql::Connection& conn, const std::string& table, const std::string& where = "") {
  sql::Resultset rs = conn.OpenResultset("SELECT COUNT(*) FROM " + table + where);
  return rs.Eof() ? 0 : rs.Get(0).AsInt();
}

}  // namespace

int main(int argc, char** argv) {
  const int scale = argc > 1 ? std::atoi(argv[1]) : 100;
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("final_bench_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string path = (dir / "demo.kpdb").string();
  try {
    auto t0 = std::chrono::steady_clock::now();
    db::DemoOptions options;
    options.size = scale;
    options.year = 2024;
    db::CreateSuiteDatabase(path, [&](sql::Connection& conn) { db::CreateDemo(conn, options); });
    const double demoMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // The floor's copy, as the run finds the database.
    const std::string floorPath = (dir / "floor.kpdb").string();
    fs::copy_file(path, floorPath);
    if (fs::exists(path + "-wal")) fs::copy_file(path + "-wal", floorPath + "-wal");

    Answers answers;
    ui::ServicesScope scope(ui::Services{nullptr, nullptr, &answers});
    suite::LoginRequest login;
    login.OperatorCode = "001";
    login.OrganizationCode = "01-01";
    login.LoginDate = "2024-12-31";
    std::unique_ptr<suite::Session> session =
        suite::Session::Login(db::OpenSuiteDatabase(path, db::Access::Write), login);
    const suite::HostServices services = session->Services();
    common::Module m;
#define KP_COPY_SERVICE(property, interface) m.property = services.property;
    KP_HOST_SERVICES(KP_COPY_SERVICE)
#undef KP_COPY_SERVICE
    sql::Connection& conn = session->Connection();
    const std::string org = std::to_string(common::OrganizationID(m));

    // Every statement is kept for the floor's replay. KP_PROFILE=1: the statement shapes that took
    // longest (the time up to the next statement).
    std::vector<Step> steps;
    std::vector<std::string> texts;
    const bool profile = std::getenv("KP_PROFILE") != nullptr;
    std::map<std::string, std::pair<double, long>> shapes;
    std::string lastShape;
    auto lastTime = std::chrono::steady_clock::now();
    conn.SetObserver([&](std::string_view s) {
      texts.emplace_back(s);
      if (!profile) return;
      const auto now = std::chrono::steady_clock::now();
      if (!lastShape.empty()) {
        auto& e = shapes[lastShape];
        e.first += std::chrono::duration<double, std::milli>(now - lastTime).count();
        ++e.second;
      }
      std::string shape;
      for (char c : s.substr(0, 160)) shape += (c >= '0' && c <= '9') ? '#' : c;
      lastShape = shape;
      lastTime = now;
    });
    auto measure = [&](const char* name, const std::function<std::string()>& step) {
      const long long before = conn.Statistics().statements;
      texts.clear();
      const auto start = std::chrono::steady_clock::now();
      const double cpu = CpuMs();
      std::string note = step();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      steps.push_back({name, conn.Statistics().statements - before, ms, note, std::move(texts), CpuMs() - cpu});
      texts.clear();
    };

    items::FinalComputation fc(m);
    std::vector<items::FinalChoice> chosen;
    measure("check before the wizard", [&] {
      const bool ok = fc.CheckBeforeOpening();
      return std::string(ok ? "opens" : "refused");
    });
    // Every available project, as ">>" chooses them.
    {
      sql::Resultset rs = conn.OpenResultset(
          "SELECT Class2.lngClassID, Class2.strClassCode FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 "
          "= "
          "Class2.lngClassID AND ProjFinal.bytProjectType < 3 AND RTrim(ProjFinal.strFinalDate) IS NULL And "
          "ProjFinal.lngOrganizationID = " +
          org + " ORDER BY Class2.strClassCode ");
      for (; !rs.Eof(); rs.MoveNext())
        chosen.push_back({static_cast<std::int32_t>(rs.Get(0).AsInt()), rs.Get(1).AsText()});
    }
    int totals = 0;
    for (const auto& c : chosen) totals += c.code.find('-') == std::string::npos;
    measure("refresh cost amounts",
            [&] { return std::string(fc.RefreshCostAmounts(chosen) ? "" : "failed"); });
    // The step-2 grid (the wizard's part, not timed): every item of the organization, its book amount as
    // base.
    std::vector<items::FinalBaseRow> rows;
    {
      sql::Resultset rs = conn.OpenResultset(
          "SELECT ProjFinal.lngClassID2, (SELECT NVL(SUM(ProjFinalCost.dblAmount), 0) FROM ProjFinalCost, "
          "Class2 C, "
          "BuildCost WHERE ProjFinalCost.lngClassID2 = C.lngClassID AND C.blnIsDetail = 1 AND "
          "ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID AND BuildCost.lngOrganizationID = " +
          org +
          " AND C.strClassCode LIKE Class2.strClassCode || '%') FROM ProjFinal, Class2 WHERE "
          "ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
          org + " ORDER BY Class2.strClassCode");
      for (; !rs.Eof(); rs.MoveNext()) {
        const double amount = rs.Get(1).AsDouble();
        rows.push_back({static_cast<std::int32_t>(rs.Get(0).AsInt()), amount, amount, ""});
      }
    }
    measure("save the bases", [&] {
      return std::string(fc.SaveFinalBases(rows) ? "" : "failed") + std::to_string(rows.size()) + " rows";
    });
    measure("run the final accounts", [&] {
      const bool ok = fc.RunFinal(chosen, "2024-12-31");
      char note[96];
      std::snprintf(note, sizeof note, "%s, %zu projects, %.2f apportioned", ok ? "done" : "FAILED",
                    fc.LastResult().ids.size(), fc.LastResult().apportioned);
      return std::string(note) + (ok ? "" : ": " + (answers.shown.empty() ? "" : answers.shown.back()));
    });
    measure("transfer to fixed assets", [&] {
      const items::FixedTransferResult r = items::FinishToFixed(m);
      return std::to_string(r.records) + " records of " + std::to_string(r.details) + " details" +
             (r.written ? "" : ": " + r.message);
    });
    measure("cancel every project", [&] {
      // As the cancel window: every finalised total and single-item project ticked, in code order.
      std::vector<items::FinalChoice> finalised;
      sql::Resultset rs = conn.OpenResultset(
          "SELECT Class2.lngClassID, Class2.strClassCode FROM ProjFinal, Class2 WHERE "
          "ProjFinal.lngOrganizationID = " +
          org +
          " And ProjFinal.lngClassID2 = Class2.lngClassID AND ProjFinal.bytProjectType < 3 AND NOT "
          "LTRIM(ProjFinal.strFinalDate) IS NULL ORDER BY Class2.strClassCode ");
      for (; !rs.Eof(); rs.MoveNext())
        finalised.push_back({static_cast<std::int32_t>(rs.Get(0).AsInt()), rs.Get(1).AsText()});
      for (const auto& f : finalised) items::CancelFinal(m, f.id, f.code);
      return std::to_string(finalised.size()) + " projects";
    });

    // The data's size.
    const long long items = CountRows(conn, "Class2");
    const long long costLines = CountRows(conn, "ProjFinalCost");
    const long long details = CountRows(conn, "ProjFinalFixed");
    const long long ledger = CountRows(conn, "AccountDaily");
    const long long orgDetails = CountRows(conn, "ProjFinalFixed", " WHERE lngOrganizationID = " + org);
    conn.SetObserver(nullptr);

    std::vector<std::vector<std::string>> sequence;
    for (const Step& s : steps) sequence.push_back(s.texts);
    const auto floorMs = ReplayFloor(floorPath, sequence);
    for (size_t i = 0; i < steps.size(); ++i) std::tie(steps[i].floorMs, steps[i].floorCpuMs) = floorMs[i];

    std::printf(
        "final_bench: demo scale %d (%.0f ms to make: %lld items, %lld cost lines, %lld asset details, %lld "
        "ledger rows), organization 01-01: %d total projects, %zu chosen, %lld asset details\n",
        scale, demoMs, items, costLines, details, ledger, totals, chosen.size(), orgDetails);
    std::printf("%-26s %10s %10s %10s %10s %10s %7s  %s\n", "step", "statements", "ms", "cpu ms",
                "floor ms", "floor cpu", "x floor", "(cpu)");
    long long statements = 0;
    double totalMs = 0, totalCpu = 0, totalFloor = 0, totalFloorCpu = 0, runMs = 0, runCpu = 0;
    for (const Step& s : steps) {
      std::printf("%-26s %10lld %10.1f %10.1f %10.1f %10.1f %7.2f  %s\n", s.name, s.statements, s.ms, s.cpuMs,
                  s.floorMs, s.floorCpuMs, s.floorCpuMs > 0 ? s.cpuMs / s.floorCpuMs : 0.0, s.note.c_str());
      statements += s.statements;
      totalMs += s.ms;
      totalCpu += s.cpuMs;
      totalFloor += s.floorMs;
      totalFloorCpu += s.floorCpuMs;
      if (std::string(s.name) != "transfer to fixed assets" && std::string(s.name) != "cancel every project") {
        runMs += s.ms;
        runCpu += s.cpuMs;
      }
    }
    std::printf("%-26s %10lld %10.1f %10.1f %10.1f %10.1f %7.2f\n", "total", statements, totalMs, totalCpu,
                totalFloor, totalFloorCpu, totalFloorCpu > 0 ? totalCpu / totalFloorCpu : 0.0);
    std::vector<std::pair<double, std::string>> slow;
    for (const auto& [shape, e] : shapes) slow.push_back({e.first, std::to_string(e.second) + "x " + shape});
    std::sort(slow.rbegin(), slow.rend());
    for (size_t i = 0; i < slow.size() && i < 12; ++i)
      std::printf("%10.1f ms  %s\n", slow[i].first, slow[i].second.c_str());
    for (const std::string& shown : answers.shown) std::printf("message: %s\n", shown.c_str());
    std::printf(
        "summary scale=%d demo_ms=%.1f items=%lld cost_lines=%lld details=%lld ledger=%lld org_details=%lld "
        "statements=%lld ms=%.1f floor_ms=%.1f final_ms=%.1f cpu_ms=%.1f floor_cpu_ms=%.1f final_cpu_ms=%.1f\n",
        scale, demoMs, items, costLines, details, ledger, orgDetails, statements, totalMs, totalFloor, runMs,
        totalCpu, totalFloorCpu, runCpu);
    fs::remove_all(dir);
    // Closing the session crashes in the Release build (~MainForm disconnecting from a form already
    // gone); the figures are out, so the program ends without running destructors.
    std::fflush(stdout);
    std::_Exit(0);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "final_bench: %s\n", e.what());
    fs::remove_all(dir);
    return 1;
  }
}
