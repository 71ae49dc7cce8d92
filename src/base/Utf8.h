// UTF-8 stepping. A byte that does not start a complete, valid sequence counts as one character of its
// own, so every routine here steps through any text the same way.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace base::utf8 {

// Length in bytes of the character starting at s[i] (1 for an invalid byte).
std::size_t CharLength(std::string_view s, std::size_t i);
// The code point of the character starting at s[i] (an invalid byte reads as itself); i moves past it.
char32_t Next(std::string_view s, std::size_t& i);
// The UTF-8 bytes of one code point.
std::string Encode(char32_t codePoint);

// Number of characters.
std::size_t Length(std::string_view s);
// Byte offset of the character with the 0-based index (s.size() when beyond the end).
std::size_t Offset(std::string_view s, std::size_t index);
// The characters [start, start + count).
std::string_view Mid(std::string_view s, std::size_t start, std::size_t count = std::string_view::npos);
// Length in the double-byte code page (GBK): ASCII and invalid bytes count 1, every other character 2,
// as the columns' sizes count.
std::size_t DbcsLength(std::string_view s);

}  // namespace base::utf8
