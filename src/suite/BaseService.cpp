#include "suite/BaseService.h"

#include <exception>

#include "sql/Connection.h"
#include "suite/HostSettings.h"
#include "suite/TableIds.h"

namespace suite {
namespace {

int Decimals(const std::optional<std::string>& text, int fallback) {
  if (!text || text->empty() || text->size() > 1 || (*text)[0] < '0' || (*text)[0] > '6') return fallback;
  return (*text)[0] - '0';
}

}  // namespace

BaseService::BaseService(sql::Connection& conn, std::unique_ptr<suite::Organization> organization,
                         std::unique_ptr<suite::Operator> op, std::unique_ptr<suite::Period> period)
    : conn_(conn),
      organization_(std::move(organization)),
      operator_(std::move(op)),
      period_(std::move(period)) {
  ReloadSettings();
}

BaseService::~BaseService() = default;

void BaseService::ReloadSettings() {
  const std::int32_t org = organization_->OrganizationID();
  appTitle_ = ReadHostSetting(conn_, kAppTitleKey, org).value_or("财务管理系统");
  unitName_ = ReadHostSetting(conn_, kUnitNameKey, org).value_or(organization_->Name());
  amountDecimals_ = Decimals(ReadHostSetting(conn_, kAmountDecimalsKey, org), 2);
  numberDecimals_ = Decimals(ReadHostSetting(conn_, kNumberDecimalsKey, org), 2);
}

void BaseService::Relogin(std::unique_ptr<suite::Organization> organization, std::unique_ptr<suite::Operator> op,
                          std::unique_ptr<suite::Period> period) {
  organization_ = std::move(organization);
  operator_ = std::move(op);
  period_ = std::move(period);
  ReloadSettings();
}

bool BaseService::ExecuteSql(std::string_view sql) {
  try {
    conn_.Execute(sql);
    lastError_.clear();
    return true;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    return false;
  }
}

bool BaseService::NewID(std::string_view tableName, std::int32_t& id) {
  return NextTableID(conn_, tableName, id);
}

}  // namespace suite
