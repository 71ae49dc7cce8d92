// kp report: the apportionment report of finalised projects, read back from what their final-accounts run
// wrote, as one self-contained HTML page (final/ApportionReport.h).
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "ModuleSession.h"
#include "base/Text.h"
#include "db/SuiteDatabase.h"
#include "final/ApportionReport.h"

namespace kp {

// Printed by main's help with the other commands' usage lines.
const char* const kReportUsage =
    "  kp report DB --org N --projects CODE[,CODE...] FILE.html [--operator CODE]\n"
    "                              the apportionment report of finalised projects as an HTML page\n";

namespace {

// The host right of the menu entry "工程决算": whoever may run the final accounts may read their report.
constexpr std::int32_t kReportRight = 1613;

}  // namespace

// Splits on commas, trims each part and drops empty ones; because the loop also runs when start
// equals the size, the part after the last comma is read. Example: " A, ,B," gives {"A", "B"}.
// Duplicates are kept.
std::vector<std::string> SplitProjectCodes(const std::string& list) {
  std::vector<std::string> codes;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string code = base::Trim(list.substr(start, comma - start));
    if (!code.empty()) codes.push_back(code);
    start = comma + 1;
  }
  return codes;
}

// Report passes 0 for runAuditID.
void WriteApportionReport(common::Module& m, const std::vector<std::string>& codes, int runAuditID,
                          const std::string& file) {
  const items::ApportionReport report = items::ReadApportionReport(m, codes, runAuditID);
  items::WriteReportFile(file, items::ApportionReportHtml(report));
}

int Report(const std::vector<std::string>& args) {
  const char* usage = "usage: kp report DB --org N --projects CODE[,CODE...] FILE.html";
  SessionOptions options;
  std::vector<std::string> codes;
  std::string file;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (TakeSessionOption(args, i, options)) continue;
    if (a == "--projects") {
      if (i + 1 >= args.size()) throw std::runtime_error("--projects wants the projects' codes");
      // Each --projects adds to the list, so the option may be repeated.
      for (const std::string& c : SplitProjectCodes(args[++i])) codes.push_back(c);
    } else if (a.rfind("--", 0) == 0) {
      // usage + 7 skips "usage: ", whose seven characters would be out of place inside the
      // parentheses.
      throw std::runtime_error("unknown option " + a + " (" + std::string(usage + 7) + ")");
    } else if (options.database.empty()) {
      options.database = a;
    } else if (file.empty()) {
      file = a;
    } else {
      throw std::runtime_error(usage);
    }
  }
  if (options.database.empty() || file.empty()) throw std::runtime_error(usage);
  if (codes.empty()) throw std::runtime_error("--projects names no project (" + std::string(usage + 7) + ")");

  ModuleSession session(options, kReportRight, db::Access::Read);
  common::Module& m = session.Module();
  // Every code that is not finalised fails the command before any file is written.
  const std::vector<std::string> open = items::UnfinalisedProjects(m, codes);
  if (!open.empty()) {
    std::string list;
    for (const std::string& c : open) list += (list.empty() ? "" : ",") + c;
    throw std::runtime_error("not finalised: " + list +
                             " (the report covers finalised total and single-item projects; kp final runs them)");
  }
  WriteApportionReport(m, codes, 0, file);
  // Runs after the file is written, so a refusal the module swallowed still fails the command
  // before the path is printed.
  session.CheckRefusals();
  std::printf("%s\n", file.c_str());
  return 0;
}

}  // namespace kp
