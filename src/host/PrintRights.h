// clsRight.PrintRights: the operator's printing rights, handed to ListPrinter::Init.
#pragma once
#include <cstdint>

namespace host {

class PrintRights {
 public:
  virtual ~PrintRights() = default;
  virtual std::int32_t PrintRightsValue() = 0;
};

}  // namespace host
