// Amounts as the host shows them: exact sums in units of the last decimal place, and display texts with
// thousands separators.
#pragma once
#include <cstdint>
#include <string>

namespace suite {

// The amount in units of 10^-decimals, rounded half away from zero.
std::int64_t ToUnits(double amount, int decimals);
// "1,234.50" for 123450 units with 2 decimals; zero gives the empty text when blankZero is set.
std::string FormatUnits(std::int64_t units, int decimals, bool blankZero = true);

}  // namespace suite
