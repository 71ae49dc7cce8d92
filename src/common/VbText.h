// Text functions with the meaning the windows' statements give them (positions are 1-based and count
// characters, Like is the pattern match of the find-again buttons).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace common {

std::string Chr(int code);  // the character of a code point, UTF-8 (Chr(1) separates print-title pieces)

std::size_t Len(std::string_view text);  // number of characters
std::string Left(std::string_view text, std::size_t n);
std::string Right(std::string_view text, std::size_t n);
// From the 1-based character position start, at most length characters (all when length < 0).
std::string Mid(std::string_view text, std::size_t start, long length = -1);
// 1-based character position of find in text at or after start; 0 when absent. An empty find gives start.
std::size_t InStr(std::string_view text, std::string_view find, std::size_t start = 1);

// Pattern match: ? one character, * any run, # one digit, [list] / [!list] one character in / not in
// the list (ranges a-z allowed). Case-sensitive.
bool Like(std::string_view text, std::string_view pattern);

}  // namespace common
