// Trimming, case and SQL quoting. Two trims with two meanings: Trim cuts blanks (" ") only, as the
// module's statements expect of VB's Trim; TrimSpace cuts all white space (blank, tab, line breaks, form
// feed, vertical tab), for texts read from settings, list definitions and typed conditions.
#pragma once
#include <string>
#include <string_view>

namespace base {

std::string Trim(std::string_view text);
std::string LTrim(std::string_view text);
std::string RTrim(std::string_view text);
std::string_view TrimView(std::string_view text);  // Trim without a copy
bool IsBlank(std::string_view text);               // empty after Trim

std::string TrimSpace(std::string_view text);
std::string_view TrimSpaceView(std::string_view text);
bool IsSpace(char c);

// Case of ASCII letters only; every other byte is kept.
char Upper(char c);
std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
// Compares ignoring the case of ASCII letters: <0, 0, >0.
int CompareNoCase(std::string_view a, std::string_view b);
bool EqualNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);

// A text literal for SQL: 'text' with every apostrophe doubled. The empty text gives '' (NULL to Oracle).
std::string Quote(std::string_view text);

}  // namespace base
