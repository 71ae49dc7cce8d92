// kp: the command line of the construction-project module.
//
//   kp init DB                  create an empty suite database (refuses an existing file)
//   kp demo DB [--scale N] [--seed S] [--year Y]
//                               create a database filled with a demo organization
//   kp info DB                  show the tables and their row counts
//   kp sql DB "STATEMENT"       run one Oracle-dialect statement
//   kp translate "STATEMENT"    print the statement as translated for SQLite
//
// Any failure prints one line "kp: ..." on stderr and exits with status 1; the database is left as it was.
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "db/Demo.h"
#include "db/Schema.h"
#include "db/Tables.h"
#include "sql/Connection.h"
#include "sql/Error.h"
#include "sql/Translator.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  kp init DB                  create an empty suite database\n"
    "  kp demo DB [--scale N] [--seed S] [--year Y]\n"
    "                              create a database filled with a demo organization\n"
    "  kp info DB                  show the tables and their row counts\n"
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

// Looks, reading only, for the suite's version table. Opening a file through the data layer prepares it
// for writing (write-ahead logging), which would change an SQLite file of another program, so such a file
// is refused before that.
void ProbeSuiteFile(const std::string& path) {
  sqlite3* probe = nullptr;
  std::string problem;
  bool foreign = false;
  if (sqlite3_open_v2(path.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    problem = probe ? sqlite3_errmsg(probe) : "cannot be opened";
  } else {
    sqlite3_stmt* st = nullptr;
    std::string sql = std::string("SELECT intVersion FROM ") + db::kVersionTable;
    if (sqlite3_prepare_v2(probe, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
      problem = sqlite3_errmsg(probe);
      int code = sqlite3_errcode(probe);
      foreign = code == SQLITE_ERROR || code == SQLITE_NOTADB;  // no version table, or no database
    }
    sqlite3_finalize(st);
  }
  sqlite3_close_v2(probe);
  if (foreign) throw Failure(path + ": not a database of this suite (" + problem + ")");
  if (!problem.empty()) throw Failure(path + ": cannot be read (" + problem + ")");
}

// Opens an existing suite database; never creates a file. A file that is not an SQLite database is
// refused before the engine touches it.
std::unique_ptr<sql::Connection> OpenExisting(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) throw Failure(path + ": no such file");
  if (!fs::is_regular_file(path, ec)) throw Failure(path + ": not a file");
  char header[16] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in) throw Failure(path + ": cannot be read");
  in.read(header, sizeof header);
  if (in.gcount() != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) {
    throw Failure(path + ": not a database of this suite (not an SQLite database file)");
  }
  ProbeSuiteFile(path);
  std::unique_ptr<sql::Connection> conn = sql::Connection::OpenSQLite(path, false);
  db::CheckSchema(*conn);
  return conn;
}

void RemoveDatabaseFiles(const std::string& path) {
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(path + suffix, ec);
}

// Creates a new database at path, filled by fill, without ever showing a half-made file there: the
// database is built under a temporary name next to it and linked into place only when complete.
template <class Fill>
void CreateNew(const std::string& path, Fill fill) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) throw Failure(path + ": file exists; choose a new file name");
  std::string temp = path + ".partial-" + std::to_string(getpid());
  RemoveDatabaseFiles(temp);
  try {
    {
      std::unique_ptr<sql::Connection> conn = sql::Connection::OpenSQLite(temp, true);
      db::CreateSchema(*conn);
      fill(*conn);
    }
    if (link(temp.c_str(), path.c_str()) != 0) {
      int err = errno;
      if (err == EEXIST) throw Failure(path + ": file exists; choose a new file name");
      // A file system without hard links: move it, having checked above that the name is free.
      fs::rename(temp, path);
    }
    RemoveDatabaseFiles(temp);
  } catch (const std::exception& e) {
    RemoveDatabaseFiles(temp);
    // The user knows the file by the name given, not by the temporary one.
    std::string message = e.what();
    for (size_t p; (p = message.find(temp)) != std::string::npos;) message.replace(p, temp.size(), path);
    throw Failure(message);
  }
}

void PrintValue(const sql::Value& v, std::string& out) {
  if (v.IsNull()) {
    out += "NULL";
  } else {
    out += v.AsText();
  }
}

int Init(const std::vector<std::string>& args) {
  if (args.size() != 1) throw Failure("usage: kp init DB");
  CreateNew(args[0], [](sql::Connection&) {});
  std::printf("%s: created an empty suite database (schema version %d)\n", args[0].c_str(),
              db::kSchemaVersion);
  return 0;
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
  CreateNew(path, [&](sql::Connection& conn) { db::CreateDemo(conn, options); });
  std::printf("%s: created with demo data (size %d)\n", path.c_str(), options.size);
  return 0;
}

int Info(const std::vector<std::string>& args) {
  if (args.size() != 1) throw Failure("usage: kp info DB");
  std::unique_ptr<sql::Connection> conn = OpenExisting(args[0]);
  std::printf("%s: suite database, schema version %d\n", args[0].c_str(), db::kSchemaVersion);
  size_t width = 0;
  for (const db::Table& t : db::Tables()) width = std::max(width, t.name.size());
  for (const db::Table& t : db::Tables()) {
    sql::Resultset rs = conn->OpenResultset("SELECT COUNT(*) AS n FROM " + t.name);
    std::printf("%-*s %lld\n", int(width), t.name.c_str(),
                static_cast<long long>(rs.Eof() ? 0 : rs.Get(0).AsInt()));
  }
  return 0;
}

int Sql(const std::vector<std::string>& args) {
  if (args.size() != 2) throw Failure("usage: kp sql DB \"STATEMENT\"");
  const std::string& statement = args[1];
  std::unique_ptr<sql::Connection> conn = OpenExisting(args[0]);
  sql::StatementKind kind = sql::Translate(statement, conn->Dialect()).kind;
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
      return 0;
    }
    if (command == "init") return Init(args);
    if (command == "demo") return Demo(args);
    if (command == "info") return Info(args);
    if (command == "sql") return Sql(args);
    if (command == "translate") return Translate(args);
    throw Failure("unknown command '" + command + "' (kp help shows the commands)");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kp: %s\n", OneLine(e.what()).c_str());
    return 1;
  }
}
