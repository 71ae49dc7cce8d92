// clsRight of the reference host: the rights of the OperatorRight table.
#pragma once
#include <cstdint>

#include "host/PrintRights.h"
#include "host/RightService.h"

namespace sql {
class Connection;
}

namespace suite {

// The printing rights handed to the print objects: bit 1 print, bit 2 export.
class PrintRights : public host::PrintRights {
 public:
  static constexpr std::int32_t kPrint = 1;
  static constexpr std::int32_t kExport = 2;
  std::int32_t PrintRightsValue() override { return kPrint | kExport; }
};

class RightService : public host::RightService {
 public:
  RightService(sql::Connection& conn, std::int32_t operatorID) : conn_(conn), operatorID_(operatorID) {}
  // True when OperatorRight holds the right for the operator; operator 0 means the logged-in operator.
  bool HasRight(std::int32_t rightID, std::int32_t operatorID) override;
  host::PrintRights& PrintRights() override { return printRights_; }
  // The logged-in operator after a new login.
  void SetOperator(std::int32_t operatorID) { operatorID_ = operatorID; }

 private:
  sql::Connection& conn_;
  std::int32_t operatorID_;
  suite::PrintRights printRights_;
};

}  // namespace suite
