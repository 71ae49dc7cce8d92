// ExactAmount: money as an exact decimal for the final accounts: shares, remainders and unit values are
// computed on the decimal digits of the stored amounts (a double read from a column stands for its
// shortest decimal) and rounded to the amount decimals, halves away from zero, so that the shares of an
// amount always add up to it to the cent.
#pragma once
#include <cstdint>
#include <string>

#include "sql/DecimalMath.h"

namespace items {

class ExactAmount {
 public:
  ExactAmount() = default;
  static ExactAmount Of(double value);

  // Exact sum and difference (beyond 38 digits: through doubles).
  ExactAmount operator+(const ExactAmount& other) const;
  ExactAmount operator-(const ExactAmount& other) const;
  ExactAmount& operator+=(const ExactAmount& other) { return *this = *this + other; }
  ExactAmount& operator-=(const ExactAmount& other) { return *this = *this - other; }

  // Rounded to the decimals, halves away from zero.
  ExactAmount Rounded(int decimals) const;
  // this × factor / divisor rounded to the decimals, halves away from zero; the divisor must not be zero.
  ExactAmount Share(const ExactAmount& factor, const ExactAmount& divisor, int decimals) const;

  int Sign() const { return value_.m > 0 ? 1 : value_.m < 0 ? -1 : 0; }
  bool IsZero() const { return value_.m == 0; }
  double ToDouble() const { return sql::dec::ToDouble(value_); }
  // Plain decimal text for SQL: "-12.5", "0.01", "3".
  std::string Text() const;

 private:
  explicit ExactAmount(sql::dec::Dec value) : value_(value) {}
  sql::dec::Dec value_;
};

}  // namespace items
