// clsReportBook.ReportEngine: the report engine's code helper.
#pragma once
#include <string>
#include <string_view>

namespace host {

class ReportEngine {
 public:
  virtual ~ReportEngine() = default;
  // The code less its last segment ("01-02-03", "-" gives "01-02").
  virtual std::string ParentCode(std::string_view code, std::string_view separator) = 0;
};

}  // namespace host
