// clsRight: the operator's rights.
#pragma once
#include <cstdint>

namespace host {

class PrintRights;

class RightService {
 public:
  virtual ~RightService() = default;
  // True when the operator holds the right (operator 0: the right as such, used by the card checks).
  virtual bool HasRight(std::int32_t rightID, std::int32_t operatorID) = 0;
  virtual host::PrintRights& PrintRights() = 0;
};

}  // namespace host
