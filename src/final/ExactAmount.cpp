/*
 * Implements ExactAmount on sql::dec::Dec, an Int128 mantissa m with a decimal scale (value = m ×
 * 10^-scale). Sums use the library's exact Add and fall back to a double sum when it fails.
 * Rounded and Share work by whole-number division of mantissas, with halves rounded away from
 * zero. Share falls back to rounding a double quotient when scaling would pass 2^120. Text prints
 * the mantissa as plain digits.
 */
#include "final/ExactAmount.h"

#include <limits>

#include "base/Decimal.h"

namespace items {
namespace {

using sql::dec::Dec;
using sql::dec::Int128;

constexpr Int128 kLimit = static_cast<Int128>(1) << 120;  // far below the overflow of 128 bits

Int128 Abs(Int128 v) {
  return v < 0 ? -v : v;
}

// v × 10^k, false when it would leave the safe range.
bool Scale(Int128 v, int k, Int128& out) {
  out = v;
  for (int i = 0; i < k; ++i) {
    // Checked before each × 10, so the result never exceeds about 2^120, far inside Int128.
    if (Abs(out) > kLimit / 10) return false;
    out *= 10;
  }
  return true;
}

// num / den rounded to a whole number, halves away from zero.
Int128 RoundedDivision(Int128 num, Int128 den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Division truncates toward zero and the remainder keeps num's sign: 7/2 gives 3 r 1, rounded to
  // 4; −7/2 gives −3 r −1, rounded to −4.
  Int128 q = num / den;
  const Int128 r = num % den;
  if (2 * Abs(r) >= den) q += num < 0 ? -1 : 1;
  return q;
}

// Through doubles, for values beyond the exact range.
Dec Approximate(double value, int decimals) {
  return sql::dec::OfDouble(base::RoundAmount(value, decimals));
}

}  // namespace

ExactAmount ExactAmount::Of(double value) {
  return ExactAmount(sql::dec::OfDouble(value));
}

ExactAmount ExactAmount::operator+(const ExactAmount& other) const {
  Dec out;
  if (sql::dec::Add(value_, other.value_, out)) return ExactAmount(out);
  return ExactAmount(sql::dec::OfDouble(ToDouble() + other.ToDouble()));
}

ExactAmount ExactAmount::operator-(const ExactAmount& other) const {
  return *this + ExactAmount(sql::dec::Neg(other.value_));
}

ExactAmount ExactAmount::Rounded(int decimals) const {
  // A value with no more digits than asked (12.5 to 2 decimals) is returned unchanged.
  if (value_.scale <= decimals) return *this;
  // value = m × 10^-scale; drop scale - decimals digits.
  Int128 den = 1;
  // 1.235 (m 1235, scale 3) to 2 decimals: den 10, and 1235/10 rounds to 124, giving 1.24.
  for (int i = 0; i < value_.scale - decimals; ++i) {
    if (den > kLimit / 10) return ExactAmount(Dec{0, 0});  // smaller than any unit
    den *= 10;
  }
  return ExactAmount(Dec{RoundedDivision(value_.m, den), decimals});
}

ExactAmount ExactAmount::Share(const ExactAmount& factor, const ExactAmount& divisor, int decimals) const {
  Dec product;
  if (!sql::dec::Mul(value_, factor.value_, product))
    return ExactAmount(Approximate(ToDouble() * factor.ToDouble() / divisor.ToDouble(), decimals));
  // product / divisor × 10^decimals = product.m × 10^(divisor.scale - product.scale + decimals) / divisor.m
  const Dec& d = divisor.value_;
  // 100 × 1 / 3 to 2 decimals: product m 100 scale 0, divisor m 3 scale 0, k 2; num 10000, den 3,
  // rounded 3333 at scale 2, which is 33.33.
  const int k = d.scale - product.scale + decimals;
  Int128 num = product.m, den = d.m;
  // Only the side with a positive power is multiplied, so no fractional digit is lost.
  const bool fits = k >= 0 ? Scale(num, k, num) : Scale(den, -k, den);
  if (!fits || den == 0)
    return ExactAmount(Approximate(sql::dec::ToDouble(product) / divisor.ToDouble(), decimals));
  return ExactAmount(Dec{RoundedDivision(num, den), decimals});
}

std::string ExactAmount::Text() const {
  Int128 m = value_.m;
  const bool negative = m < 0;
  if (negative) m = -m;
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m > 0);
  // m −1250 at scale 3: digits 1250, the point gives 1.250, trailing zeros drop to 1.25, the sign
  // gives −1.25; m 5 at scale 3 is padded to 0005 and prints 0.005.
  int scale = value_.scale;
  if (scale < 0) {
    if (digits != "0") digits.append(static_cast<size_t>(-scale), '0');
    scale = 0;
  }
  if (scale > 0) {
    if (static_cast<int>(digits.size()) <= scale)
      digits.insert(0, static_cast<size_t>(scale) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(scale), ".");
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  if (negative && digits != "0") digits.insert(0, "-");
  return digits;
}

}  // namespace items
