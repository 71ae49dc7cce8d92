#include "desktop/LoginChoices.h"

#include <exception>
#include <filesystem>

#include "base/Text.h"
#include "db/SuiteDatabase.h"
#include "sql/Connection.h"

namespace desktop {

LoginChoices ReadLoginChoices(const std::string& databasePath) {
  LoginChoices out;
  std::error_code ec;
  if (databasePath.empty() || !std::filesystem::is_regular_file(databasePath, ec)) return out;
  try {
    auto conn = db::OpenSuiteDatabase(databasePath, db::Access::Read);
    sql::Resultset orgs = conn->OpenResultset(
        "SELECT lngOrganizationID, strOrganizationCode, strOrganizationName, blnIsDetail FROM Organization "
        "WHERE blnIsInActive = 0 ORDER BY strOrganizationCode");
    for (; !orgs.Eof(); orgs.MoveNext())
      out.organizations.push_back({static_cast<std::int32_t>(orgs.Get(0).AsInt()),
                                   base::TrimSpace(orgs.Get(1).AsText()),
                                   base::TrimSpace(orgs.Get(2).AsText()), orgs.Get(3).AsInt() != 0});
    sql::Resultset ops = conn->OpenResultset(
        "SELECT strOperatorCode, strOperatorName FROM Operator WHERE blnIsInActive = 0 ORDER BY strOperatorCode");
    for (; !ops.Eof(); ops.MoveNext())
      out.operators.push_back({base::TrimSpace(ops.Get(0).AsText()), base::TrimSpace(ops.Get(1).AsText())});
  } catch (const std::exception&) {
    return {};  // not a suite database: nothing to offer
  }
  return out;
}

const LoginChoices::Organization* FindOrganization(const LoginChoices& choices, const std::string& codeOrId) {
  for (const auto& o : choices.organizations)
    if (o.code == codeOrId) return &o;
  for (const auto& o : choices.organizations)
    if (std::to_string(o.id) == codeOrId) return &o;
  return nullptr;
}

const LoginChoices::Organization* DefaultOrganization(const LoginChoices& choices) {
  for (const auto& o : choices.organizations)
    if (o.leaf) return &o;
  return choices.organizations.empty() ? nullptr : &choices.organizations.front();
}

}  // namespace desktop
