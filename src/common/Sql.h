// SQL text the module builds in more than one place.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "host/Types.h"

namespace sql {
class Connection;
}

namespace common {

struct Module;

// Runs writes in one transaction on the connection: commits when they finish, rolls back (a failing
// rollback is ignored) and answers false when they throw. Nothing is half-written.
bool RunInTransaction(sql::Connection& conn, const std::function<void()>& writes);

// A text value made safe for concatenation between apostrophes: every "'" doubled.
// "Where strCode='" + SqlText(code) + "'".
std::string SqlText(std::string_view text);

// The condition on lngOrganizationID for the current organization: "= 5" for a leaf organization,
// otherwise "In " + the host's ID list ("In (1,4,5)").
std::string OrganizationFilter(const Module& m);

// A table expression that merges the shared table T with its per-organization table TEx: the rows of T
// count for the organization unless TEx holds a row of the organization with the same ID, which then
// replaces it. The expression keeps the name T as alias.
std::string OrgMergedTable(const Module& m, std::string_view table);
std::string OrgMergedTable(std::string_view table, std::int32_t organizationID);

// Stores a date condition for the current period in the operator's list (table ListCond) through
// clsBase.ExecuteSql; true when the statement ran. The list windows pass view field 9975.
bool AddPeriodCondition(const Module& m, std::int32_t listID, std::int32_t viewFieldID);
std::string PeriodConditionSql(std::int32_t listID, std::int32_t viewFieldID, const host::DateRange& period);

}  // namespace common
