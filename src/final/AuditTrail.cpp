// The audit trail of final-accounts runs, cancels and transfers (table FinalAudit).
#include "final/AuditTrail.h"

#include <chrono>
#include <ctime>
#include <exception>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "final/ExactAmount.h"
#include "host/BaseService.h"
#include "host/Operator.h"
#include "sql/Connection.h"
#include "sql/Resultset.h"

namespace items {
namespace {

// Local wall-clock time as "YYYY-MM-DD HH:MM:SS" (19 characters, well inside the buffer);
// localtime_r fills a caller-owned tm rather than a shared one.
std::string Now() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// A text column: never empty (the system stores a blank as " ").
std::string Text(const std::string& text) {
  // Wraps the text as an SQL literal after common::SqlText; an empty text is stored as " ", which
  // ReadAudit's Trim turns back into an empty string.
  return "'" + common::SqlText(text.empty() ? std::string(" ") : text) + "'";
}

void Insert(common::Module& m, const AuditEntry& e) {
  sql::Connection& conn = common::Conn(m);
  std::int64_t id = 1;
  {
    // The next ID is one past the largest stored, so an empty table (NVL gives 0) starts at 1.
    sql::Resultset rs = conn.OpenResultset("SELECT NVL(MAX(lngAuditID), 0) FROM FinalAudit");
    if (!rs.Eof()) id = rs.Get(0).AsInt() + 1;
  }
  host::Operator& op = m.clsBase->Operator();
  // The operator is the host's current one, not part of the entry; the amount goes through
  // ExactAmount::Text, so it is written as plain decimal digits without an exponent.
  conn.Execute(
      "INSERT INTO FinalAudit (lngAuditID, strTime, lngOperatorID, strOperatorName, lngOrganizationID, "
      "strAction, "
      "strProjects, blnSuccess, strMessage, dblAmount, lngRecords) VALUES (" +
      std::to_string(id) + ", " + Text(Now()) + ", " + std::to_string(op.OperatorID()) + ", " +
      Text(op.OperatorName()) + ", " + std::to_string(common::OrganizationID(m)) + ", " + Text(e.action) +
      ", " + Text(e.projects) + ", " + (e.success ? "1" : "0") + ", " + Text(e.message) + ", " +
      ExactAmount::Of(e.amount).Text() + ", " + std::to_string(e.records) + ")");
}

}  // namespace

void AppendAudit(common::Module& module, const AuditEntry& entry) {
  try {
    sql::Connection& conn = common::Conn(module);
    // Inside a caller's transaction the row commits or rolls back with the caller's work;
    // otherwise it gets a transaction of its own.
    if (conn.InTransaction())
      Insert(module, entry);
    else
      common::RunInTransaction(conn, [&] { Insert(module, entry); });
  } catch (const std::exception&) {
  }
}

std::vector<AuditRow> ReadAudit(sql::Connection& conn, std::int32_t organizationID, int last) {
  // 0 means every organization: no WHERE clause at all.
  std::string where = organizationID ? " WHERE lngOrganizationID = " + std::to_string(organizationID) : "";
  sql::Resultset rs = conn.OpenResultset(
      "SELECT lngAuditID, strTime, lngOperatorID, strOperatorName, lngOrganizationID, strAction, "
      "strProjects, "
      "blnSuccess, strMessage, dblAmount, lngRecords FROM FinalAudit" +
      where + " ORDER BY lngAuditID");
  std::vector<AuditRow> rows;
  for (; !rs.Eof(); rs.MoveNext()) {
    AuditRow r;
    r.id = static_cast<std::int32_t>(rs.Get(0).AsInt());
    r.time = base::Trim(rs.Get(1).AsText());
    r.operatorID = static_cast<std::int32_t>(rs.Get(2).AsInt());
    r.operatorName = base::Trim(rs.Get(3).AsText());
    r.organizationID = static_cast<std::int32_t>(rs.Get(4).AsInt());
    r.entry.action = base::Trim(rs.Get(5).AsText());
    r.entry.projects = base::Trim(rs.Get(6).AsText());
    r.entry.success = rs.Get(7).AsInt() != 0;
    r.entry.message = base::Trim(rs.Get(8).AsText());
    r.entry.amount = rs.Get(9).AsDouble();
    r.entry.records = static_cast<std::int32_t>(rs.Get(10).AsInt());
    rows.push_back(std::move(r));
  }
  // All rows are read, then the oldest are trimmed: with 10 rows and last 3, the first 7 in ID
  // order are erased and the three highest IDs remain.
  if (last > 0 && static_cast<int>(rows.size()) > last) rows.erase(rows.begin(), rows.end() - last);
  return rows;
}

}  // namespace items
