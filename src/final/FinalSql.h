// What the final-accounts units share: short ways to run their statements on the module's connection.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "sql/Connection.h"
#include "sql/Resultset.h"

namespace items::finalsql {

inline std::string Org(const common::Module& m) {
  return std::to_string(common::OrganizationID(m));
}

inline std::string Id(std::int64_t id) {
  return std::to_string(id);
}

// A code or text between apostrophes, made safe.
inline std::string Quoted(std::string_view text) {
  return common::SqlText(text);
}

inline sql::Resultset Open(const common::Module& m, const std::string& statement) {
  return common::Conn(m).OpenResultset(statement);
}

inline void Run(const common::Module& m, const std::string& statement) {
  common::Conn(m).Execute(statement);
}

// Does the code begin with the prefix?
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace items::finalsql
