// The current organization (clsBase.Organization).
#pragma once
#include <cstdint>
#include <string>

namespace host {

class Organization {
 public:
  virtual ~Organization() = default;

  virtual std::int32_t OrganizationID() = 0;  // the current lngOrganizationID

  // True for an organization without sub-organizations: its rows are filtered with "= ID"; otherwise
  // with "In " + OrganizationIDList(ID), a parenthesised list such as "(1,4,5)".
  virtual bool IsLeafOrganization() = 0;
  virtual std::string OrganizationIDList(std::int32_t organizationID) = 0;

  virtual bool BusinessEditable() = 0;  // business data may be changed
  virtual bool BaseDataEditable() = 0;  // base cards may be changed (the module always asks with 0, 0)

  // The organization's own number of a host report, the first argument of OpenAccountBook (the module
  // always passes -1 as the second argument of the original call).
  virtual std::int32_t ResolveReportID(std::int32_t reportNumber) = 0;
};

}  // namespace host
