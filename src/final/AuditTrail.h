// AuditTrail: one row per final-accounts run, cancel and transfer in table FinalAudit (time, operator,
// organization, action, projects, result or message, amount, records), whoever started it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace common {
struct Module;
}
namespace sql {
class Connection;
}

namespace items {

// The actions.
inline constexpr const char* kAuditFinal = "决算";
inline constexpr const char* kAuditCancel = "取消决算";
inline constexpr const char* kAuditTransfer = "完工转固";

struct AuditEntry {
  std::string action;    // kAuditFinal, kAuditCancel, kAuditTransfer
  std::string projects;  // project codes, "," between
  bool success = false;
  std::string message;  // the message shown, or the error
  double amount = 0;    // amounts apportioned or the value of the records written
  std::int32_t records = 0;
};

// Appends the row: inside the transaction open on the module's connection, else in one of its own. Never
// throws; an audit row that cannot be written is dropped.
void AppendAudit(common::Module& module, const AuditEntry& entry);

// A stored row, as `kp audit` lists them.
struct AuditRow {
  std::int32_t id = 0;
  std::string time;  // "YYYY-MM-DD HH:MM:SS", local time
  std::int32_t operatorID = 0;
  std::string operatorName;
  std::int32_t organizationID = 0;
  AuditEntry entry;
};

// The rows, newest last; organizationID 0 = all; last > 0 = only the last that many.
std::vector<AuditRow> ReadAudit(sql::Connection& conn, std::int32_t organizationID, int last);

}  // namespace items
