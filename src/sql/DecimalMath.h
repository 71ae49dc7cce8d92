// Exact decimal arithmetic for the number functions of the SQLite engine, as Oracle's NUMBER computes:
// an integer stands for itself and a double for the shortest decimal that reads back as it (0.1 is
// one tenth, not 0.1000000000000000055...). A decimal is a 128-bit integer scaled by a power of ten, so
// amounts add, subtract and multiply exactly; a result is handed back as the nearest double.
#pragma once
#include <cstdint>

namespace sql::dec {

using Int128 = __int128;

// value = m * 10^-scale; scale may be negative (1e300 is m = 1, scale = -300).
struct Dec {
  Int128 m = 0;
  int scale = 0;
};

// The shortest decimal of a finite double.
Dec OfDouble(double v);
inline Dec OfInt(int64_t v) {
  return Dec{v, 0};
}

// The nearest double; +-infinity beyond the range of doubles, 0 below it.
double ToDouble(const Dec& d);

// Exact sum and product; false when the exact result does not fit (far apart or very long operands).
bool Add(const Dec& a, const Dec& b, Dec& out);
bool Mul(const Dec& a, const Dec& b, Dec& out);
inline Dec Neg(Dec d) {
  d.m = -d.m;
  return d;
}
// The nearest double of a / b, from the exact quotient (b must not be zero).
double Div(const Dec& a, const Dec& b);

}  // namespace sql::dec
