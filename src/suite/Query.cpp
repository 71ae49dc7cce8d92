#include "suite/Query.h"

#include "sql/Connection.h"

namespace suite {

std::optional<sql::Value> FirstValue(sql::Connection& conn, std::string_view sql) {
  sql::Resultset rs = conn.OpenResultset(sql);
  if (rs.Eof()) return std::nullopt;
  return rs.Get(0);
}

bool Exists(sql::Connection& conn, std::string_view sql) {
  sql::Resultset rs = conn.OpenResultset(sql);
  return !rs.Eof();
}

std::int64_t FirstInt(sql::Connection& conn, std::string_view sql) {
  auto v = FirstValue(conn, sql);
  return v ? v->AsInt() : 0;
}

}  // namespace suite
