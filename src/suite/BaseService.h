// clsBase of the reference host: the session's connection, organization, operator and period, IDs,
// statements and the host's settings.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "host/BaseService.h"
#include "suite/Operator.h"
#include "suite/Organization.h"
#include "suite/Period.h"

namespace suite {

class BaseService : public host::BaseService {
 public:
  BaseService(sql::Connection& conn, std::unique_ptr<suite::Organization> organization,
              std::unique_ptr<suite::Operator> op, std::unique_ptr<suite::Period> period);
  ~BaseService() override;

  host::Organization& Organization() override { return *organization_; }
  host::Operator& Operator() override { return *operator_; }
  host::Period& Period() override { return *period_; }
  sql::Connection& Connection() override { return conn_; }
  bool ExecuteSql(std::string_view sql) override;
  bool NewID(std::string_view tableName, std::int32_t& id) override;
  std::string AppTitle() override { return appTitle_; }
  std::string UnitName() override { return unitName_; }
  int AmountDecimals() override { return amountDecimals_; }
  int NumberDecimals() override { return numberDecimals_; }

  suite::Organization& Org() { return *organization_; }
  suite::Operator& Op() { return *operator_; }
  suite::Period& Per() { return *period_; }
  // The message of the last statement ExecuteSql could not run.
  const std::string& LastError() const { return lastError_; }
  // Rereads the host's settings (title, unit name, decimals).
  void ReloadSettings();
  // A new login of the session: the organization, operator and period are replaced and the settings
  // reread. References to the old ones are not valid afterwards.
  void Relogin(std::unique_ptr<suite::Organization> organization, std::unique_ptr<suite::Operator> op,
               std::unique_ptr<suite::Period> period);

 private:
  sql::Connection& conn_;
  std::unique_ptr<suite::Organization> organization_;
  std::unique_ptr<suite::Operator> operator_;
  std::unique_ptr<suite::Period> period_;
  std::string lastError_;
  std::string appTitle_, unitName_;
  int amountDecimals_ = 2, numberDecimals_ = 2;
};

}  // namespace suite
