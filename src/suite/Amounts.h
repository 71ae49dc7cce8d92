// Amounts as the host shows them: display texts with thousands separators of sums kept in units of the
// last decimal place (base::ToUnits).
#pragma once
#include <cstdint>
#include <string>

namespace suite {

// "1,234.50" for 123450 units with 2 decimals; zero gives the empty text when blankZero is set.
std::string FormatUnits(std::int64_t units, int decimals, bool blankZero = true);

}  // namespace suite
