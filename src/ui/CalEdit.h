// CalEdit: the maker's amount box. The user types a number (digits, one ".", a "-" in front unless
// AllowNegative is off); MaxValue (when above 0) refuses typing that would exceed it in size. Value reads
// the text as a number (0 when empty); SetValue writes it with Decimals decimals. Change is raised on every
// change of the text.
#pragma once
#include "ui/TextBox.h"

namespace ui {

class CalEdit : public TextBox {
 public:
  CalEdit(Form* owner, std::string name, int index = -1);
  std::string_view TypeName() const override { return "CalEdit"; }

  int Decimals() const { return decimals_; }
  void SetDecimals(int d) { decimals_ = d < 0 ? 0 : d; }
  double MaxValue() const { return maxValue_; }
  void SetMaxValue(double v) { Assign(maxValue_, v); }
  bool AllowNegative() const { return allowNegative_; }
  void SetAllowNegative(bool v) { Assign(allowNegative_, v); }
  // The text as a number; 0 when empty or not a number.
  double Value() const;
  // Writes the value with Decimals decimals ("1234.50"), rounded half away from zero.
  void SetValue(double v);
  // The text is empty or a number.
  bool IsNumber() const;

 protected:
  bool AcceptTyping(std::string_view inserted, const std::string& result) const override;

 private:
  int decimals_ = 2;
  double maxValue_ = 0;
  bool allowNegative_ = true;
};

}  // namespace ui
