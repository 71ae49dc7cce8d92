// kp: the command line of the construction-project module.
//
//   kp init DB [--organization NAME] [--year Y] [--decimals N]
//                               create a suite database one can log in to (Init.cpp; refuses an existing
//                               file)
//   kp demo DB [--scale N] [--seed S] [--year Y]
//                               create a database filled with a demo organization
//   kp info DB                  show the tables and their row counts
//   kp upgrade DB               bring a database of the earlier schema version to this one
//   kp sql DB "STATEMENT"       run one Oracle-dialect statement
//   kp translate "STATEMENT"    print the statement as translated for SQLite
//   kp check DB --org N [--accounts|--assets]
//                               the balance checks of the final accounts (Check.cpp)
//   kp transfer DB --org N [--yes] [--preview]
//                               the transfer to fixed assets (Transfer.cpp)
//   kp cancel DB --org N --projects CODE[,CODE...]
//                               cancel final accounts (Cancel.cpp)
//   kp audit DB [--org N] [--last K]
//                               the audit trail of the final accounts (Audit.cpp)
//   kp final DB --org N --projects CODE[,CODE...] [--base CODE=AMOUNT]... [--note CODE=TEXT]... [--yes]
//            [--preview] [--report FILE.html]
//                               the final accounts, as the wizard runs them (Final.cpp)
//   kp report DB --org N --projects CODE[,CODE...] FILE.html
//                               the apportionment report of finalised projects (Report.cpp)
//
// The batch commands (check, final, report, transfer, cancel) run the module's own code on a headless session
// (ModuleSession.h) and take the session options (--org, --operator, --date, --answer); they exit with
// their own statuses.
// Any failure prints one line "kp: ..." on stderr and exits with status 1; the database is left as it was,
// and init and demo leave no file behind. Every database is opened and created through the data layer
// (db/SuiteDatabase.h).
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "ModuleSession.h"
#include "db/Demo.h"
#include "db/Schema.h"
#include "db/SuiteDatabase.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"
#include "sql/Translator.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  kp init DB [--organization NAME] [--year Y] [--decimals N]\n"
    "                              create a suite database one can log in to\n"
    "  kp demo DB [--scale N] [--seed S] [--year Y]\n"
    "                              create a database filled with a demo organization\n"
    "  kp info DB                  show the tables and their row counts\n"
    "  kp upgrade DB               bring a database of the earlier schema version to this one\n"
    "  kp sql DB \"STATEMENT\"       run one Oracle-dialect statement (a query prints tab-separated rows)\n"
    "  kp translate \"STATEMENT\"    print the statement as translated for SQLite\n";

// A failure with the message the user sees after "kp: ".
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One line: line breaks and tabs of engine messages become blanks.
std::string OneLine(std::string s) {
  for (char& c : s) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  return s;
}

int64_t ParseNumber(const std::string& option, const std::string& text, int64_t lo, int64_t hi) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size() || v < lo || v > hi) {
    throw Failure(option + " wants a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                  ", not '" + text + "'");
  }
  return v;
}

void PrintValue(const sql::Value& v, std::string& out) {
  if (v.IsNull()) {
    out += "NULL";
  } else {
    out += v.AsText();
  }
}

int Demo(const std::vector<std::string>& args) {
  db::DemoOptions options;
  std::string path;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--size" || a == "--scale" || a == "--seed" || a == "--year") {
      if (i + 1 >= args.size()) throw Failure(a + " wants a value");
      const std::string& v = args[++i];
      if (a == "--size" || a == "--scale") options.size = int(ParseNumber(a, v, 1, 10000));
      if (a == "--seed") options.seed = uint64_t(ParseNumber(a, v, 0, INT64_MAX));
      if (a == "--year") options.year = int(ParseNumber(a, v, 1901, 9998));
    } else if (a.rfind("--", 0) == 0) {
      throw Failure("unknown option " + a + " (kp demo DB [--scale N] [--seed S] [--year Y])");
    } else if (path.empty()) {
      path = a;
    } else {
      throw Failure("usage: kp demo DB [--scale N] [--seed S] [--year Y]");
    }
  }
  if (path.empty()) throw Failure("usage: kp demo DB [--scale N] [--seed S] [--year Y]");
  db::CreateSuiteDatabase(path, [&](sql::Connection& conn) { db::CreateDemo(conn, options); });
  std::printf("%s: created with demo data (size %d)\n", path.c_str(), options.size);
  return 0;
}

int Info(const std::vector<std::string>& args) {
  if (args.size() != 1) throw Failure("usage: kp info DB");
  std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(args[0], db::Access::Read);
  // A database of the earlier version is read as it is: say which it is.
  const int version = db::CheckReadableSchema(*conn);
  std::printf("%s: suite database, schema version %d\n", args[0].c_str(), version);
  size_t width = 0;
  for (const db::Table& t : db::Tables()) width = std::max(width, t.name.size());
  for (const db::Table& t : db::Tables()) {
    if (t.since > version) continue;  // a table the version predates
    sql::Resultset rs = conn->OpenResultset("SELECT COUNT(*) AS n FROM " + t.name);
    std::printf("%-*s %lld\n", int(width), t.name.c_str(),
                static_cast<long long>(rs.Eof() ? 0 : rs.Get(0).AsInt()));
  }
  return 0;
}

int Upgrade(const std::vector<std::string>& args) {
  if (args.size() != 1) throw Failure("usage: kp upgrade DB");
  int from = 0;
  if (db::UpgradeSuiteDatabase(args[0], &from)) {
    std::printf("%s: upgraded from schema version %d to %d\n", args[0].c_str(), from, db::kSchemaVersion);
  } else {
    std::printf("%s: already at schema version %d\n", args[0].c_str(), db::kSchemaVersion);
  }
  return 0;
}

int Sql(const std::vector<std::string>& args) {
  if (args.size() != 2) throw Failure("usage: kp sql DB \"STATEMENT\"");
  const std::string& statement = args[1];
  // A query opens the database for reading only; a statement that cannot be translated is reported
  // after the file's own problems.
  sql::StatementKind kind = sql::StatementKind::Select;
  std::exception_ptr untranslatable;
  try {
    kind = sql::Translate(statement, sql::Dialect::SQLite).kind;
  } catch (const std::exception&) {
    untranslatable = std::current_exception();
  }
  std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(
      args[0], kind == sql::StatementKind::Select ? db::Access::Read : db::Access::Write);
  if (untranslatable) std::rethrow_exception(untranslatable);
  std::string out;
  if (kind == sql::StatementKind::Select) {
    sql::Resultset rs = conn->OpenResultset(statement);
    for (int c = 0; c < rs.ColumnCount(); ++c) {
      if (c) out += '\t';
      out += rs.ColumnName(c);
    }
    out += '\n';
    for (; !rs.Eof(); rs.MoveNext()) {
      for (int c = 0; c < rs.ColumnCount(); ++c) {
        if (c) out += '\t';
        PrintValue(rs.Get(c), out);
      }
      out += '\n';
    }
  } else {
    // A changing statement runs in a transaction: it is either applied whole or not at all.
    conn->BeginTrans();
    try {
      int64_t changed = conn->Execute(statement);
      conn->CommitTrans();
      out = std::to_string(changed) + "\n";
    } catch (...) {
      if (conn->InTransaction()) conn->RollbackTrans();
      throw;
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}

int Translate(const std::vector<std::string>& args) {
  if (args.size() != 1) throw Failure("usage: kp translate \"STATEMENT\"");
  std::printf("%s\n", sql::Translate(args[0]).text.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::fputs("kp: no command given (kp help shows the commands)\n", stderr);
    return 1;
  }
  std::string command = args.front();
  args.erase(args.begin());
  try {
    if (command == "help" || command == "--help" || command == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(kp::kCheckUsage, stdout);
      std::fputs(kp::kTransferUsage, stdout);
      std::fputs(kp::kCancelUsage, stdout);
      std::fputs(kp::kAuditUsage, stdout);
      std::fputs(kp::kFinalUsage, stdout);
      std::fputs(kp::kReportUsage, stdout);
      std::fputs("the batch commands' session options:\n", stdout);
      std::fputs(kp::kSessionUsage, stdout);
      return 0;
    }
    if (command == "init") return kp::Init(args);
    if (command == "demo") return Demo(args);
    if (command == "info") return Info(args);
    if (command == "upgrade") return Upgrade(args);
    if (command == "sql") return Sql(args);
    if (command == "translate") return Translate(args);
    if (command == "check") return kp::Check(args);
    if (command == "transfer") return kp::Transfer(args);
    if (command == "cancel") return kp::Cancel(args);
    if (command == "audit") return kp::Audit(args);
    if (command == "final") return kp::Final(args);
    if (command == "report") return kp::Report(args);
    throw Failure("unknown command '" + command + "' (kp help shows the commands)");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kp: %s\n", OneLine(e.what()).c_str());
    return 1;
  }
}
