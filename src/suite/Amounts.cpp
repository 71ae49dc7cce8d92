#include "suite/Amounts.h"

#include <string>

namespace suite {
namespace {

std::int64_t Scale(int decimals) {
  std::int64_t s = 1;
  for (int i = 0; i < decimals; ++i) s *= 10;
  return s;
}

}  // namespace

std::string FormatUnits(std::int64_t units, int decimals, bool blankZero) {
  if (units == 0 && blankZero) return {};
  bool negative = units < 0;
  std::uint64_t a = negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
  std::uint64_t scale = static_cast<std::uint64_t>(Scale(decimals));
  std::string whole = std::to_string(a / scale);
  std::string grouped;
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  std::string out = (negative ? "-" : "") + grouped;
  if (decimals > 0) {
    std::string frac = std::to_string(a % scale);
    out.append(1, '.').append(static_cast<size_t>(decimals) - frac.size(), '0').append(frac);
  }
  return out;
}

}  // namespace suite
