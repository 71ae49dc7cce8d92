// clsReportBook: linked account books.
#pragma once
#include <cstdint>

namespace host {

class ReportEngine;

class ReportBookService {
 public:
  virtual ~ReportBookService() = default;

  // Opens the account book of a report for one item; true when it opened. The module passes the
  // organization's report ID (Organization::ResolveReportID), kind 5 and the item ID; the original
  // call's further arguments were constant (nothing, nothing, 0, 0, 0, ..., 0).
  virtual bool OpenAccountBook(std::int32_t reportID, int kind, std::int32_t itemID) = 0;

  virtual host::ReportEngine& ReportEngine() = 0;
};

}  // namespace host
