#include "ui/Utf8.h"

namespace ui::utf8 {

namespace {
inline bool IsCont(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
inline unsigned char Up(unsigned char c) {
  return c >= 'a' && c <= 'z' ? c - 32 : c;
}
}  // namespace

size_t Length(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!IsCont(c)) ++n;
  return n;
}

size_t Offset(std::string_view s, size_t index) {
  size_t pos = 0;
  while (index > 0 && pos < s.size()) {
    ++pos;
    while (pos < s.size() && IsCont(static_cast<unsigned char>(s[pos]))) ++pos;
    --index;
  }
  return pos;
}

std::string_view Mid(std::string_view s, size_t start, size_t count) {
  size_t a = Offset(s, start);
  size_t b = count == std::string_view::npos ? s.size() : a + Offset(s.substr(a), count);
  return s.substr(a, b - a);
}

int Next(std::string_view s, size_t& pos) {
  unsigned char c = s[pos++];
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra == 0) return c;
  int cp = c & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (pos >= s.size() || !IsCont(static_cast<unsigned char>(s[pos]))) return c;
    cp = (cp << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  return cp;
}

std::string Encode(int cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

size_t DbcsLength(std::string_view s) {
  size_t n = 0;
  for (unsigned char c : s)
    if (!IsCont(c)) n += c < 0x80 ? 1 : 2;
  return n;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(Up(static_cast<unsigned char>(c)));
  return out;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    unsigned char x = Up(static_cast<unsigned char>(a[i])), y = Up(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && CompareNoCase(s.substr(0, prefix.size()), prefix) == 0;
}

}  // namespace ui::utf8
