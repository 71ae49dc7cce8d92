#include "suite/RightService.h"

#include <string>

#include "suite/Query.h"

namespace suite {

bool RightService::HasRight(std::int32_t rightID, std::int32_t operatorID) {
  if (operatorID == 0) operatorID = operatorID_;
  return Exists(conn_, "SELECT lngRightID FROM OperatorRight WHERE lngOperatorID = " +
                           std::to_string(operatorID) + " AND lngRightID = " + std::to_string(rightID));
}

}  // namespace suite
