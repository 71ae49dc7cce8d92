// Short reads on a connection for the host's own lookups.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "sql/Value.h"

namespace sql {
class Connection;
}

namespace suite {

// The first column of the first row; nullopt when the query gives no row.
std::optional<sql::Value> FirstValue(sql::Connection& conn, std::string_view sql);
// True when the query gives at least one row.
bool Exists(sql::Connection& conn, std::string_view sql);
// The first column of the first row as a number, 0 when there is no row or it is NULL.
std::int64_t FirstInt(sql::Connection& conn, std::string_view sql);

}  // namespace suite
