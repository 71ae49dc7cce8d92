// IDs of the suite's tables, handed out from the TableID table (the last ID given per table).
#pragma once
#include <cstdint>
#include <string_view>

namespace sql {
class Connection;
}

namespace suite {

// Gives the next free ID of a table; false (id untouched) when the name is no plain table name, the ID
// range is used up or the database refuses. Runs on the caller's connection: inside its open transaction
// when there is one (a rollback then takes the ID back together with the rows that used it), otherwise in
// a transaction of its own that takes the write lock first, so sessions in other processes on the same
// database file never get the same ID. A table without a TableID row is seeded from the largest key it
// holds, and an ID is never below a key already in the table.
bool NextTableID(sql::Connection& conn, std::string_view tableName, std::int32_t& id);

}  // namespace suite
