// kp transfer: the transfer of completed works to fixed assets ("完工转固") as the item list runs it
// (FixedTransfer.h). Its messages go to stderr; its question is answered by --yes. Prints the records
// written, tab-separated under a header line. --preview runs it on a private copy of the database.
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "ModuleSession.h"
#include "Preview.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "db/SuiteDatabase.h"
#include "final/FixedTransfer.h"
#include "sql/Connection.h"
#include "suite/Session.h"
#include "ui/Services.h"

namespace kp {

// Printed by main's help with the other commands' usage lines.
const char* const kTransferUsage =
    "  kp transfer DB --org N [--operator CODE] [--yes] [--preview]\n"
    "                              transfer the finalised projects' fixed assets to fixed-asset records;\n"
    "                              --yes goes on past projects without asset details\n";

namespace {

// The host right of the item list's command "完工转固".
constexpr std::int32_t kTransferRight = 1614;

}  // namespace

int Transfer(const std::vector<std::string>& args) {
  const char* usage = "usage: kp transfer DB --org N [--operator CODE] [--yes] [--preview]";
  SessionOptions options;
  bool preview = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeSessionOption(args, i, options)) continue;
    if (a == "--yes") {
      // --yes and --answer both set options.answer, so whichever comes later on the command line
      // wins.
      options.answer = ui::vbYes;
    } else if (a == "--preview") {
      preview = true;
    } else if (a.rfind("--", 0) == 0) {
      throw std::runtime_error("unknown option " + a + " (" + std::string(usage + 7) + ")");
    } else if (options.database.empty()) {
      options.database = a;
    } else {
      throw std::runtime_error(usage);
    }
  }
  if (options.database.empty()) throw std::runtime_error(usage);
  std::unique_ptr<PreviewCopy> copy;
  if (preview) {
    // The copy is made before the session and the session is pointed at it. Declared first, copy
    // outlives session, so the database is closed before the copy's folder is removed.
    copy = std::make_unique<PreviewCopy>(options.database);
    options.database = copy->Path();
  }

  ModuleSession session(options, kTransferRight, db::Access::Write);
  sql::Connection& conn = session.Host().Connection();
  const std::string org = std::to_string(common::OrganizationID(session.Module()));
  std::int64_t last = 0;
  {
    // Marks the highest existing record id before the run, so the listing below shows only rows
    // this run adds; NVL gives 0 for an empty table.
    sql::Resultset rs = conn.OpenResultset("SELECT NVL(MAX(lngProjFinalFixedID), 0) FROM ProjFinalFixed");
    if (!rs.Eof()) last = rs.Get(0).AsInt();
  }
  const items::FixedTransferResult result = items::FinishToFixed(session.Module());
  // Checked before the result, so a swallowed refusal fails the command even when records were
  // written.
  session.CheckRefusals();
  // A run that wrote nothing fails unless its message is exactly the text compared here; in that
  // case only the header and the totals line are printed.
  if (!result.written && result.message != "没有完工工程的资产可以转换成固定资产")
    throw std::runtime_error("完工转固: " + result.message + " (nothing was transferred)");

  std::string out = "工程项目\t资产名称\t卡片编号\t原值\n";
  // One zero per amount decimal: 2 decimals give "#,##0.00".
  const std::string format =
      "#,##0." + std::string(static_cast<size_t>(common::AmountDecimals(session.Module())), '0');
  // Lists only this organization's fixed-asset rows with ids above the mark, joined to Class2 for
  // the project's code and name, in the order they were written.
  sql::Resultset rs = conn.OpenResultset(
      "SELECT Class2.strClassCode || ' ' || Class2.strClassName, ProjFinalFixed.strFixedName, "
      "ProjFinalFixed.strFixedCode, ProjFinalFixed.dblAmount FROM ProjFinalFixed, Class2 WHERE "
      "ProjFinalFixed.lngClassID2 = Class2.lngClassID AND ProjFinalFixed.blnIsFixed = 1 AND "
      "ProjFinalFixed.lngOrganizationID = " +
      org + " AND ProjFinalFixed.lngProjFinalFixedID > " + std::to_string(last) +
      " ORDER BY ProjFinalFixed.lngProjFinalFixedID");
  for (; !rs.Eof(); rs.MoveNext())
    out += rs.Get(0).AsText() + "\t" + rs.Get(1).AsText() + "\t" + rs.Get(2).AsText() + "\t" +
           common::Format(rs.Get(3).AsDouble(), format) + "\n";
  // The totals come from FinishToFixed's result, not from the rows listed above.
  out += std::to_string(result.records) + " records of " + std::to_string(result.details) +
         " asset details, " + common::Format(result.amount, format) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace kp
