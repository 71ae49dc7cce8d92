#include "ui/Calendar.h"

#include <cstdio>

#include "ui/Keys.h"

namespace ui {
namespace {

bool LeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysIn(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

}  // namespace

Calendar::Calendar(Form* owner, std::string name, int index) : TextBox(owner, std::move(name), index) {
  SetMaxLength(10);
}

std::string Calendar::Normalize(std::string_view text) {
  int part[3] = {0, 0, 0}, digits[3] = {0, 0, 0}, n = 0;
  bool sawSeparator = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (n > 2) return "";
      part[n] = part[n] * 10 + (c - '0');
      if (++digits[n] > 8) return "";
    } else if (c == '-' || c == '/' || c == '.') {
      if (digits[n] == 0 || ++n > 2) return "";
      sawSeparator = true;
    } else {
      return "";
    }
  }
  int y, m, d;
  if (!sawSeparator) {
    if (digits[0] != 8) return "";
    y = part[0] / 10000, m = part[0] / 100 % 100, d = part[0] % 100;
  } else {
    if (n != 2 || digits[0] != 4 || digits[1] > 2 || digits[2] == 0 || digits[2] > 2) return "";
    y = part[0], m = part[1], d = part[2];
  }
  if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysIn(y, m)) return "";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
  return buf;
}

bool Calendar::SetDate(std::string_view text) {
  if (text.empty()) {
    TextBox::SetText("");
    return true;
  }
  std::string date = Normalize(text);
  if (date.empty()) return false;
  TextBox::SetText(date);
  return true;
}

int Calendar::Year() const {
  std::string d = Normalize(Text());
  return d.empty() ? 0 : std::stoi(d.substr(0, 4));
}
int Calendar::Month() const {
  std::string d = Normalize(Text());
  return d.empty() ? 0 : std::stoi(d.substr(5, 2));
}
int Calendar::Day() const {
  std::string d = Normalize(Text());
  return d.empty() ? 0 : std::stoi(d.substr(8, 2));
}

bool Calendar::AcceptTyping(std::string_view inserted, const std::string& result) const {
  for (char c : inserted)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '/' || c == '.')) return false;
  return TextBox::AcceptTyping(inserted, result);
}

void Calendar::Commit() {
  std::string date = Normalize(Text());
  if (!date.empty() && date != Text()) TextBox::SetText(date);
}

void Calendar::DefaultKeyDown(int keyCode, int shift) {
  if (keyCode == vbKeyReturn) Commit();
  TextBox::DefaultKeyDown(keyCode, shift);
}

void Calendar::FocusChanged(bool got) {
  if (!got) Commit();
}

}  // namespace ui
