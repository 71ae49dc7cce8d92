#include "final/AuditTrail.h"

namespace items {

void AppendAudit(common::Module&, const AuditEntry&) {}
std::vector<AuditRow> ReadAudit(sql::Connection&, std::int32_t, int) { return {}; }

}  // namespace items
