// clsFilter: the host's filter dialog and the stored filter conditions of a list (table ListCond).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class FilterService {
 public:
  virtual ~FilterService() = default;

  // The filter dialog for the operator's list (mode 1 as the list windows open it); true on OK.
  virtual bool FilterDialog(std::int32_t listID, int mode, std::string_view caption) = 0;

  // The stored condition of a list as text. Option 0 gives the whole condition; option 16 the
  // backquote-separated form whose fifth part is the condition on the list's base table.
  virtual std::string FilterCondition(std::int32_t listID, int option) = 0;

  // Takes the next field name off the front of a condition text; the text keeps the rest. Empty at the end.
  virtual std::string NextConditionField(std::string& condition) = 0;
};

}  // namespace host
