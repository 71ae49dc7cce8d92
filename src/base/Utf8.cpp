#include "base/Utf8.h"

namespace base::utf8 {

std::size_t CharLength(std::string_view s, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

char32_t Next(std::string_view s, std::size_t& i) {
  std::size_t n = CharLength(s, i);
  unsigned char c = static_cast<unsigned char>(s[i]);
  char32_t cp;
  if (n == 1) {
    cp = c;
  } else {
    cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  i += n;
  return cp;
}

std::string Encode(char32_t cp) {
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

std::size_t Length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size(); i += CharLength(s, i)) ++n;
  return n;
}

std::size_t Offset(std::string_view s, std::size_t index) {
  std::size_t i = 0;
  while (index > 0 && i < s.size()) {
    i += CharLength(s, i);
    --index;
  }
  return i;
}

std::string_view Mid(std::string_view s, std::size_t start, std::size_t count) {
  std::size_t a = Offset(s, start);
  std::size_t b = count == std::string_view::npos ? s.size() : a + Offset(s.substr(a), count);
  return s.substr(a, b - a);
}

std::size_t DbcsLength(std::string_view s) {
  std::size_t total = 0;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = CharLength(s, i);
    total += n == 1 ? 1 : 2;
    i += n;
  }
  return total;
}

}  // namespace base::utf8
