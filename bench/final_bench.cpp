// The final accounts on the demo data: a branch of `kp demo --scale 100` (100 total projects with their
// single-item projects, asset items and details) goes through the check before the wizard, the refresh of
// its cost amounts, the saving of the bases, the run, the transfer to fixed assets and the cancel of every
// total and single-item project, as the wizard, the item list and the cancel window do them. Prints the
// statements and the time of each step. Usage: final_bench [scale] (default 100).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "db/Demo.h"
#include "db/SuiteDatabase.h"
#include "final/CancelFinal.h"
#include "final/FinalComputation.h"
#include "final/FixedTransfer.h"
#include "sql/Connection.h"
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
};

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

    // KP_PROFILE=1: the statement shapes that took longest (the time up to the next statement).
    std::map<std::string, std::pair<double, long>> shapes;
    std::string lastShape;
    auto lastTime = std::chrono::steady_clock::now();
    if (std::getenv("KP_PROFILE")) {
      conn.SetObserver([&](std::string_view s) {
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
    }
    std::vector<Step> steps;
    auto measure = [&](const char* name, const std::function<std::string()>& step) {
      const long long before = conn.Statistics().statements;
      const auto start = std::chrono::steady_clock::now();
      std::string note = step();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      steps.push_back({name, conn.Statistics().statements - before, ms, note});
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

    std::printf(
        "final_bench: demo scale %d (%.0f ms to make), organization 01-01: %d total projects, %zu chosen\n",
        scale, demoMs, totals, chosen.size());
    std::printf("%-26s %12s %12s  %s\n", "step", "statements", "ms", "");
    for (const Step& s : steps)
      std::printf("%-26s %12lld %12.1f  %s\n", s.name, s.statements, s.ms, s.note.c_str());
    std::vector<std::pair<double, std::string>> slow;
    for (const auto& [shape, e] : shapes) slow.push_back({e.first, std::to_string(e.second) + "x " + shape});
    std::sort(slow.rbegin(), slow.rend());
    for (size_t i = 0; i < slow.size() && i < 12; ++i)
      std::printf("%10.1f ms  %s\n", slow[i].first, slow[i].second.c_str());
    for (const std::string& shown : answers.shown) std::printf("message: %s\n", shown.c_str());
    session.reset();
    fs::remove_all(dir);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "final_bench: %s\n", e.what());
    fs::remove_all(dir);
    return 1;
  }
}
