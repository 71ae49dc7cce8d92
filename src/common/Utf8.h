// UTF-8 stepping used by the character-based text routines. A byte that does not start a valid
// sequence counts as one character of its own.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "ui/Utf8.h"

namespace common::utf8 {

// Length in bytes of the character starting at s[i] (1 for an invalid byte).
inline std::size_t CharLength(std::string_view s, std::size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (std::size_t k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return n;
}

// The code point of the character starting at s[i]; i moves past it.
inline char32_t Next(std::string_view s, std::size_t& i) {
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

// Appends the character of a code point (the ui kit's encoder).
inline void Append(std::string& out, char32_t cp) { out += ui::utf8::Encode(static_cast<int>(cp)); }

// Byte offset of the character with the 0-based character index (s.size() when beyond the end).
inline std::size_t Offset(std::string_view s, std::size_t charIndex) {
  std::size_t i = 0;
  while (charIndex > 0 && i < s.size()) {
    i += CharLength(s, i);
    --charIndex;
  }
  return i;
}

}  // namespace common::utf8
