// clsBase: the database connection, the current organization, operator and period, IDs and settings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace sql {
class Connection;
}

namespace host {

class Organization;
class Operator;
class Period;

class BaseService {
 public:
  virtual ~BaseService() = default;

  virtual host::Organization& Organization() = 0;
  virtual host::Operator& Operator() = 0;
  virtual host::Period& Period() = 0;

  // The open connection; every statement of the module runs on it.
  virtual sql::Connection& Connection() = 0;

  // Runs one statement; true when it ran. A failure is not thrown.
  virtual bool ExecuteSql(std::string_view sql) = 0;

  // The next free 32-bit ID of a table; false (and id untouched) when the host has none to give.
  virtual bool NewID(std::string_view tableName, std::int32_t& id) = 0;

  virtual std::string AppTitle() = 0;  // caption of message boxes
  virtual std::string UnitName() = 0;  // the unit's name, printed in list titles

  virtual int AmountDecimals() = 0;  // decimal places of money amounts
  virtual int NumberDecimals() = 0;  // decimal places of the other numeric kind (quantities)
};

}  // namespace host
