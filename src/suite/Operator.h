// clsBase.Operator of the reference host: the logged-in operator and the data rights of the
// OperatorDataRight table (the IDs of a table's rows the operator may see; none for a table = all).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/Operator.h"

namespace sql {
class Connection;
}

namespace suite {

class Operator : public host::Operator {
 public:
  Operator(sql::Connection& conn, std::int32_t id, std::string code, std::string name)
      : conn_(conn), id_(id), code_(std::move(code)), name_(std::move(name)) {}

  std::int32_t OperatorID() override { return id_; }
  std::string OperatorName() override { return name_; }
  // "Table.keyColumn In (ids)" for a table with rows in OperatorDataRight for this operator; empty when
  // there are none (or the name is no plain table name).
  std::string DataRightCondition(std::string_view tableName) override;

  const std::string& Code() const { return code_; }

 private:
  sql::Connection& conn_;
  std::int32_t id_;
  std::string code_, name_;
};

// Checks a login's password against the operator's stored hash (Operator.strPasswordHash). When it matches
// and the hash is of the earlier form, the hash is rewritten in the present form; a database that cannot
// take the write (read-only, busy) keeps the old hash until a later login.
bool CheckOperatorPassword(sql::Connection& conn, std::int32_t operatorID, std::string_view password,
                           std::string_view stored);

// The key column of a suite table: its one lng primary-key column, else "lng" + table + "ID".
std::string KeyColumnOf(std::string_view tableName);

}  // namespace suite
