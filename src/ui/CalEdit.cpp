#include "ui/CalEdit.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ui {
namespace {

// Parses a whole text as a number (thousands separators allowed); false when it is not one.
bool ParseNumber(const std::string& text, double& v) {
  std::string s;
  for (char c : text)
    if (c != ',' && c != ' ') s += c;
  v = 0;
  if (s.empty()) return true;
  char* end = nullptr;
  double parsed = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size()) return false;
  v = parsed;
  return true;
}

}  // namespace

CalEdit::CalEdit(Form* owner, std::string name, int index) : TextBox(owner, std::move(name), index) {
  SetAlignment(vbRightJustify);
}

double CalEdit::Value() const {
  double v = 0;
  return ParseNumber(Text(), v) ? v : 0;
}

bool CalEdit::IsNumber() const {
  double v;
  return Text().empty() || ParseNumber(Text(), v);
}

void CalEdit::SetValue(double v) {
  double scale = std::pow(10.0, decimals_);
  double rounded = std::round(v * scale) / scale;
  if (rounded == 0) rounded = 0;  // no "-0.00"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals_, rounded);
  SetText(buf);
}

bool CalEdit::AcceptTyping(std::string_view inserted, const std::string& result) const {
  for (char c : inserted)
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
  size_t dots = 0;
  for (size_t i = 0; i < result.size(); ++i) {
    if (result[i] == '.') ++dots;
    if (result[i] == '-' && (i != 0 || !allowNegative_)) return false;
  }
  if (dots > 1) return false;
  double v = 0;
  if (maxValue_ > 0 && ParseNumber(result, v) && std::fabs(v) > maxValue_) return false;
  return TextBox::AcceptTyping(inserted, result);
}

}  // namespace ui
