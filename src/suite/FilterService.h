// clsFilter of the reference host: the filter dialog over ListCond and the condition texts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/FilterService.h"

namespace sql {
class Connection;
}

namespace suite {

class MainForm;

class FilterService : public host::FilterService {
 public:
  FilterService(sql::Connection& conn, MainForm& mainForm) : conn_(conn), main_(mainForm) {}

  // The filter dialog (frmFilter), modal, for the operator's list listID (a List row); true when the
  // user confirmed and the conditions were stored. A list that does not exist shows a message.
  bool FilterDialog(std::int32_t listID, int mode, std::string_view caption) override;
  // FilterConditionText (FilterConditions.h).
  std::string FilterCondition(std::int32_t listID, int option) override;
  // TakeConditionField (FilterConditions.h).
  std::string NextConditionField(std::string& condition) override;

 private:
  sql::Connection& conn_;
  MainForm& main_;
};

}  // namespace suite
