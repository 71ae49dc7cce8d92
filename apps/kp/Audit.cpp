// kp audit: the audit trail of the final accounts (runs, cancels, transfers), oldest first, tab-separated
// under a header line.
#include <charconv>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "common/Format.h"
#include "db/Schema.h"
#include "db/SuiteDatabase.h"
#include "final/AuditTrail.h"
#include "sql/Connection.h"

namespace kp {

const char* const kAuditUsage =
    "  kp audit DB [--org N] [--last K]\n"
    "                              the audit trail of final-accounts runs, cancels and transfers\n";

namespace {

// Parses the whole text as an int above 0. from_chars stops at the first non-digit, so "3x" leaves
// end short of the text's end and is refused. A leading '+', blanks, 0, negatives and values too
// large for int are refused too.
int Whole(const std::string& option, const std::string& text) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v <= 0)
    throw std::runtime_error(option + " wants a whole number above 0, not '" + text + "'");
  return v;
}

// Tabs and line breaks inside a value would split a column or a row of the tab-separated output,
// so each becomes a blank.
std::string Cell(std::string s) {
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

}  // namespace

int Audit(const std::vector<std::string>& args) {
  const char* usage = "usage: kp audit DB [--org N] [--last K]";
  std::string path;
  // Both stay 0 when their option is absent, because Whole never returns 0.
  int org = 0, last = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--org" || a == "--last") {
      if (i + 1 >= args.size()) throw std::runtime_error(a + " wants a value");
      (a == "--org" ? org : last) = Whole(a, args[++i]);
    } else if (a.rfind("--", 0) == 0) {
      // usage + 7 skips the 7 characters of "usage: ", so the hint shows only the command form.
      throw std::runtime_error("unknown option " + a + " (" + std::string(usage + 7) + ")");
    } else if (path.empty()) {
      path = a;
    } else {
      throw std::runtime_error(usage);
    }
  }
  if (path.empty()) throw std::runtime_error(usage);
  std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(path, db::Access::Read);
  std::string out = "时间\t操作员\t单位\t操作\t工程项目\t结果\t金额\t记录数\t信息\n";
  // A database of an earlier version has no audit trail yet: nothing to list.
  if (db::CheckReadableSchema(*conn) >= 3) {
    for (const items::AuditRow& r : items::ReadAudit(*conn, org, last)) {
      // Fields are joined in the header's order, and each text field passes through Cell.
      out += Cell(r.time) + "\t" + Cell(r.operatorName) + "\t" + std::to_string(r.organizationID) + "\t" +
             Cell(r.entry.action) + "\t" + Cell(r.entry.projects) + "\t" +
             (r.entry.success ? "成功" : "失败") + "\t" + common::Format(r.entry.amount, "#,##0.00") + "\t" +
             std::to_string(r.entry.records) + "\t" + Cell(r.entry.message) + "\n";
    }
  }
  // The whole listing is written at once, so a failure while reading prints nothing at all.
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

}  // namespace kp
