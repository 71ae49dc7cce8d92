// UTF-8 helpers of the ui kit: character counts and offsets, case folding of ASCII letters.
#pragma once
#include <string>
#include <string_view>

namespace ui::utf8 {

// Number of characters (code points).
size_t Length(std::string_view s);
// Byte offset of character `index` (the size of s when index is past the end).
size_t Offset(std::string_view s, size_t index);
// The characters [start, start + count).
std::string_view Mid(std::string_view s, size_t start, size_t count = std::string_view::npos);
// Decodes the character at byte `pos` and advances pos; invalid bytes read as themselves.
int Next(std::string_view s, size_t& pos);
// Encodes one code point.
std::string Encode(int codePoint);
// Length in the double-byte code page: ASCII counts 1, every other character 2.
size_t DbcsLength(std::string_view s);
// ASCII letters upper-cased, everything else unchanged.
std::string Upper(std::string_view s);
// Compares ignoring the case of ASCII letters: <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);
// s begins with prefix, ignoring the case of ASCII letters.
bool StartsWithNoCase(std::string_view s, std::string_view prefix);

}  // namespace ui::utf8
