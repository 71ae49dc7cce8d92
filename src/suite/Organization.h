// clsBase.Organization of the reference host: the organization the operator logged into, in the tree of
// the Organization table (lngParentID 0 at the top).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/Organization.h"

namespace sql {
class Connection;
}

namespace suite {

class Organization : public host::Organization {
 public:
  // editable: whether the session may change business data and base cards (false for a read-only login).
  Organization(sql::Connection& conn, std::int32_t id, bool editable);

  std::int32_t OrganizationID() override { return id_; }
  bool IsLeafOrganization() override;
  std::string OrganizationIDList(std::int32_t organizationID) override;
  bool BusinessEditable() override;
  bool BaseDataEditable() override;
  std::int32_t ResolveReportID(std::int32_t reportNumber) override { return reportNumber; }

  const std::string& Code() const { return code_; }
  const std::string& Name() const { return name_; }
  // The organization and every organization under it, the given one first, then in code order.
  std::vector<std::int32_t> Subtree(std::int32_t organizationID);

 private:
  sql::Connection& conn_;
  std::int32_t id_;
  bool editable_;
  bool inactive_ = false;
  std::string code_, name_;
};

}  // namespace suite
