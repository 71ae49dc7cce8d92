#include "sql/DecimalMath.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace sql::dec {
namespace {

using U128 = unsigned __int128;

constexpr double kPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

struct Pow10Table {
  Int128 p[39];
  constexpr Pow10Table() : p() {
    p[0] = 1;
    for (int i = 1; i < 39; ++i) p[i] = p[i - 1] * 10;
  }
};
constexpr Pow10Table kIntPow10;

constexpr Int128 k2p53 = Int128(1) << 53;
constexpr uint64_t k1e18 = 1000000000000000000ull;

inline U128 Abs(Int128 v) {
  return v < 0 ? U128(0) - U128(v) : U128(v);
}

// The decimal digits of v (no leading zeros; "0" for zero) written at the end of buf[0..40); returns the
// first.
char* Digits(U128 v, char* end) {
  char* p = end;
  do {
    uint64_t chunk = static_cast<uint64_t>(v % k1e18);
    v /= k1e18;
    for (int i = 0; i < 18; ++i) {
      *--p = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
      if (v == 0 && chunk == 0) break;
    }
  } while (v != 0);
  return p;
}

// The nearest double of sign * 0.digits... * 10^exp10 given as digits and a power of ten, through the
// correctly rounding text reader.
double FromText(bool negative, const char* digits, size_t n, long long exp10) {
  char buf[96];
  size_t k = 0;
  if (negative) buf[k++] = '-';
  if (n > 60) n = 60;  // never reached: callers give at most 41 digits
  std::memcpy(buf + k, digits, n);
  k += n;
  buf[k++] = 'e';
  auto r = std::to_chars(buf + k, buf + sizeof buf, exp10);
  double v = 0;
  auto res = std::from_chars(buf, r.ptr, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Magnitude: digits n with the last one at 10^exp10.
    const bool huge = static_cast<long long>(n) + exp10 > 0;
    if (!huge) return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  return v;
}

Dec SlowOfDouble(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);  // "-1.2345e-07"
  const char* p = buf;
  bool negative = false;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  Int128 m = 0;
  int fraction = 0;  // digits after the first
  bool afterPoint = false;
  for (; p < r.ptr && *p != 'e'; ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    m = m * 10 + (*p - '0');
    if (afterPoint) ++fraction;
  }
  int exponent = 0;
  if (p < r.ptr) std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
  return Dec{negative ? -m : m, fraction - exponent};
}

// m * 10^k into out; false on overflow.
inline bool Scale(Int128 m, int k, Int128& out) {
  if (k <= 18 && m < (Int128(1) << 64) && m > -(Int128(1) << 64)) {  // below 1.9e37: no overflow
    out = m * kIntPow10.p[k];
    return true;
  }
  if (k > 38) return m == 0 ? (out = 0, true) : false;
  return !__builtin_mul_overflow(m, kIntPow10.p[k], &out);
}

}  // namespace

// p rounded to the nearest integer (ties to even), for |p| < 2^51, without a library call: adding
// 1.5 * 2^52 leaves no bits for a fraction (IEEE arithmetic: the compiler may not fold it away).
inline double RoundToInteger(double p) {
  constexpr double kShift = 6755399441055744.0;
  return (p + kShift) - kShift;
}

Dec OfDouble(double v) {
  if (std::fabs(v) < 9007199254740992.0) {
    const int64_t whole = static_cast<int64_t>(v);
    if (static_cast<double>(whole) == v) return Dec{whole, 0};
    // Amounts first: two decimals (one when the second is a zero; the candidate is the only one).
    const double hundredfold = v * 100;
    const double cents = RoundToInteger(hundredfold);
    if (std::fabs(hundredfold) < 1e15 && cents / 100 == v) {
      const int64_t m = static_cast<int64_t>(cents);
      return m % 10 == 0 ? Dec{m / 10, 1} : Dec{m, 2};
    }
    // Fewest decimals first: at each scale the only candidate is the nearest multiple of 10^-s (with at
    // most 15 digits the steps are wider than the double's rounding interval), and it is the shortest
    // decimal when it reads back as v.
    for (int s = 1; s <= 22; ++s) {
      const double p = v * kPow10[s];
      if (std::fabs(p) >= 1e15) break;
      const double r = RoundToInteger(p);
      if (r / kPow10[s] == v) return Dec{static_cast<int64_t>(r), s};
    }
  }
  return SlowOfDouble(v);
}

double ToDouble(const Dec& d) {
  Int128 m = d.m;
  int s = d.scale;
  if (m == 0) return 0.0;
  for (int pass = 0; pass < 2; ++pass) {
    if (m <= k2p53 && m >= -k2p53) {
      // Both factors exact: one rounding.
      if (s >= 0 && s <= 22) return static_cast<double>(m) / kPow10[s];
      if (s < 0 && s >= -22) return static_cast<double>(m) * kPow10[-s];
    }
    if (pass == 0) {
      while (m % 10 == 0) {
        m /= 10;
        --s;
      }
    }
  }
  char buf[48];
  char* end = buf + sizeof buf;
  char* first = Digits(Abs(m), end);
  return FromText(m < 0, first, static_cast<size_t>(end - first), -static_cast<long long>(s));
}

bool Add(const Dec& a, const Dec& b, Dec& out) {
  if (a.m == 0) return out = b, true;
  if (b.m == 0) return out = a, true;
  Int128 x = a.m, y = b.m;
  int s = a.scale;
  if (a.scale < b.scale) {
    if (!Scale(x, b.scale - a.scale, x)) return false;
    s = b.scale;
  } else if (b.scale < a.scale) {
    if (!Scale(y, a.scale - b.scale, y)) return false;
  }
  Int128 r;
  if (__builtin_add_overflow(x, y, &r)) return false;
  out = Dec{r, s};
  return true;
}

bool Mul(const Dec& a, const Dec& b, Dec& out) {
  Int128 r;
  if (__builtin_mul_overflow(a.m, b.m, &r)) return false;
  out = Dec{r, r == 0 ? 0 : a.scale + b.scale};
  return true;
}

double Div(const Dec& a, const Dec& b) {
  if (a.m == 0) return 0.0;
  // quotient = (a.m / b.m) * 10^e
  const long long e = static_cast<long long>(b.scale) - a.scale;
  Int128 x = a.m, y = b.m;
  if (x <= k2p53 && x >= -k2p53 && y <= k2p53 && y >= -k2p53) {
    // Integers exact in a double: IEEE division rounds the exact quotient once.
    if (e == 0) return static_cast<double>(x) / static_cast<double>(y);
    Int128 scaled;
    if (e > 0 && e <= 22 && Scale(x, static_cast<int>(e), scaled) && scaled <= k2p53 && scaled >= -k2p53)
      return static_cast<double>(scaled) / static_cast<double>(y);
    if (e < 0 && e >= -22 && Scale(y, static_cast<int>(-e), scaled) && scaled <= k2p53 && scaled >= -k2p53)
      return static_cast<double>(x) / static_cast<double>(scaled);
  }
  const bool negative = (x < 0) != (y < 0);
  U128 num = Abs(x), den = Abs(y);
  if (den >= U128(k1e18) * 10) {
    // Beyond the divisors the functions meet (operands are doubles and 64-bit integers).
    long double q = static_cast<long double>(ToDouble(a)) / static_cast<long double>(ToDouble(b));
    return static_cast<double>(q);
  }
  // Long division to at least 40 significant digits, then a sticky digit for what is left, so that the
  // text reader rounds as it would round the exact quotient.
  char digits[128];
  size_t n = 0;
  size_t significant = 0;
  const U128 q = num / den;
  U128 r = num % den;
  if (q != 0) {
    char buf[48];
    char* end = buf + sizeof buf;
    char* first = Digits(q, end);
    n = static_cast<size_t>(end - first);
    std::memcpy(digits, first, n);
    significant = n;
  }
  long long fraction = 0;
  while (r != 0 && significant < 40 && n + 18 < sizeof digits - 1) {
    r *= k1e18;  // r < den < 10^19: fits
    uint64_t chunk = static_cast<uint64_t>(r / den);
    r %= den;
    char part[18];
    for (int i = 17; i >= 0; --i) {
      part[i] = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
    for (char c : part) {
      if (significant == 0 && c == '0') {
        ++fraction;  // a leading zero of the fraction: only moves the point
        continue;
      }
      digits[n++] = c;
      ++significant;
      ++fraction;
    }
  }
  if (r != 0) {
    digits[n++] = '1';
    ++fraction;
  }
  if (n == 0) return 0.0;
  return FromText(negative, digits, n, e - fraction);
}

}  // namespace sql::dec
