// kp check: the two balance checks an accountant runs before the final accounts, as a command. The rows
// are those the check windows show (BalanceChecks.h, in the order the windows open with), tab-separated
// under a header line of the grid's visible captions; the account check first, then, after an empty line,
// the asset-investment check. A cell's tabs and line breaks are printed as blanks.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "ModuleSession.h"
#include "apportion/BalanceChecks.h"
#include "db/SuiteDatabase.h"

namespace kp {

const char* const kCheckUsage =
    "  kp check DB --org N [--accounts|--assets] [--operator CODE] [--date YYYY-MM-DD]\n"
    "                              the account check and the asset-investment check (default both);\n"
    "                              exit status 0: everything balances, 3: something does not\n";

namespace {

// The host right of the menu entries of both checks.
constexpr std::int32_t kCheckRight = 1611;
constexpr int kUnbalancedStatus = 3;

std::string Cell(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

// The grid's visible columns (1 on; column 0 is the hidden ID): the header line, then the rows.
void Print(const std::vector<items::CheckColumn>& columns, const std::vector<items::CheckRow>& rows,
           std::string& out) {
  for (std::size_t c = 1; c < columns.size(); ++c) out += std::string(c > 1 ? "\t" : "") + columns[c].title;
  out += '\n';
  for (const items::CheckRow& row : rows) {
    for (std::size_t c = 1; c < row.size(); ++c) out += (c > 1 ? "\t" : "") + Cell(row[c]);
    out += '\n';
  }
}

}  // namespace

int Check(const std::vector<std::string>& args) {
  SessionOptions options;
  bool accounts = false, assets = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeSessionOption(args, i, options)) continue;
    if (a == "--accounts") {
      accounts = true;
    } else if (a == "--assets") {
      assets = true;
    } else if (a.rfind("--", 0) == 0) {
      throw std::runtime_error("unknown option " + a + " (kp check DB --org N [--accounts|--assets])");
    } else if (options.database.empty()) {
      options.database = a;
    } else {
      throw std::runtime_error("usage: kp check DB --org N [--accounts|--assets]");
    }
  }
  if (options.database.empty()) throw std::runtime_error("usage: kp check DB --org N [--accounts|--assets]");
  if (!accounts && !assets) accounts = assets = true;

  ModuleSession session(options, kCheckRight, db::Access::Read);
  bool balanced = true;
  std::string out;
  if (accounts) {
    std::vector<items::CheckRow> rows = items::AccountCheckRows(session.Module());
    items::SortAsOpened(rows);
    // Every account listed is one no cost item links to.
    if (!rows.empty()) balanced = false;
    Print(items::kAccountCheckColumns, rows, out);
  }
  if (assets) {
    std::vector<items::CheckRow> rows = items::AssetCheckRows(session.Module());
    items::SortAsOpened(rows);
    for (const items::CheckRow& row : rows)
      if (row[items::kResultColumn] != items::kBalanced) balanced = false;
    if (accounts) out += '\n';
    Print(items::kAssetCheckColumns, rows, out);
  }
  session.CheckRefusals();
  std::fwrite(out.data(), 1, out.size(), stdout);
  return balanced ? 0 : kUnbalancedStatus;
}

}  // namespace kp
