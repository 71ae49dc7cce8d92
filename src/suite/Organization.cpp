#include "suite/Organization.h"

#include <map>
#include <set>

#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/Query.h"
#include "suite/SqlText.h"

namespace suite {

Organization::Organization(sql::Connection& conn, std::int32_t id, bool editable)
    : conn_(conn), id_(id), editable_(editable) {
  sql::Resultset rs = conn_.OpenResultset(
      "SELECT strOrganizationCode, strOrganizationName, blnIsInActive FROM Organization WHERE "
      "lngOrganizationID = " +
      std::to_string(id));
  if (!rs.Eof()) {
    code_ = base::TrimSpace(rs.Get(0).AsText());
    name_ = base::TrimSpace(rs.Get(1).AsText());
    inactive_ = rs.Get(2).AsInt() != 0;
  }
}

bool Organization::IsLeafOrganization() {
  return !Exists(conn_, "SELECT lngOrganizationID FROM Organization WHERE lngParentID = " +
                            std::to_string(id_) + " AND lngOrganizationID <> " + std::to_string(id_));
}

std::vector<std::int32_t> Organization::Subtree(std::int32_t organizationID) {
  std::multimap<std::int32_t, std::int32_t> children;  // parent -> child, in code order
  sql::Resultset rs = conn_.OpenResultset(
      "SELECT lngOrganizationID, lngParentID FROM Organization ORDER BY strOrganizationCode");
  for (; !rs.Eof(); rs.MoveNext()) {
    children.emplace(static_cast<std::int32_t>(rs.Get(1).AsInt()),
                     static_cast<std::int32_t>(rs.Get(0).AsInt()));
  }
  std::vector<std::int32_t> out{organizationID};
  std::set<std::int32_t> seen{organizationID};
  for (size_t i = 0; i < out.size(); ++i) {  // breadth first; a damaged tree with a cycle still ends
    auto [b, e] = children.equal_range(out[i]);
    for (auto it = b; it != e; ++it) {
      if (seen.insert(it->second).second) out.push_back(it->second);
    }
  }
  return out;
}

std::string Organization::OrganizationIDList(std::int32_t organizationID) {
  return IdList(Subtree(organizationID));
}

bool Organization::BusinessEditable() {
  return editable_ && !inactive_;
}

bool Organization::BaseDataEditable() {
  return editable_ && !inactive_;
}

}  // namespace suite
