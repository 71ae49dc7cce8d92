// The double-byte string functions: lengths and cuts in bytes of the Chinese double-byte code page
// (GBK), where an ASCII character takes 1 byte and any other character 2. Texts are UTF-8.
#pragma once
#include <string>
#include <string_view>

namespace common {

// Byte length of text (a Chinese character counts 2); compared with the columns' sizes.
int StrLen(std::string_view text);
// The first / last n bytes of text; a double-byte character that would be split is left out.
std::string StrLeft(std::string_view text, int n);
std::string StrRight(std::string_view text, int n);
// Number of non-overlapping occurrences of find (0 for an empty find).
int StrCount(std::string_view text, std::string_view find);
// Replaces every non-overlapping occurrence of find (text unchanged for an empty find).
std::string StrReplace(std::string_view text, std::string_view find, std::string_view replacement);

// The character of a key code: 0..255 and codes above 255 are code points (the ui's key codes);
// a negative code is a double-byte GBK code as a signed 16-bit value (-10544 = 0xD6D0 = "中").
// A code without a character gives "?".
std::string HBChr(int keyCode);

// The code of the first character of text in the double-byte code page, as an unsigned 16-bit value
// (lead byte high for a double-byte character); 0 for an empty text, 63 ("?") when it has none.
int AnsiCode(std::string_view text);

}  // namespace common
