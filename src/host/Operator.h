// The logged-in operator (clsBase.Operator).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class Operator {
 public:
  virtual ~Operator() = default;

  virtual std::int32_t OperatorID() = 0;   // lngOperatorID
  virtual std::string OperatorName() = 0;  // printed in list titles

  // SQL condition limiting the table to the operator's data rights; empty when there is none. (The
  // module always calls it with the table name followed by "", "", -1, -1 and 0.)
  virtual std::string DataRightCondition(std::string_view tableName) = 0;
};

}  // namespace host
