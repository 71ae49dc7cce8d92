// The module's own text routines: counting, cutting, the characters entered names must not hold, and
// the parent of a hierarchical code ("01-02-03" lies under "01-02").
#pragma once
#include <string>
#include <string_view>

namespace common {

// Occurrences of find in text, overlapping ones included ("aaa" holds "aa" twice); 0 for an empty find.
int CountOf(std::string_view text, std::string_view find);

// The part of text behind the first occurrence of find; when find does not occur, text from the
// character position Len(find) on (the whole text for a one-character find).
std::string TextAfter(std::string_view find, std::string_view text);

// The first character of text that entered names must not hold: blank ~ ! , # ' ( ) [ ] + * / ? \ .
// ` | · = , where the round brackets count only when forbidBrackets is true. True (and bad set to it)
// when there is one.
bool FindBadChar(std::string_view text, std::string& bad, bool forbidBrackets);

// The code without its last separator and segment: CodeParent("01-02-03", "-") is "01-02"; the empty
// text when the code holds no separator.
std::string CodeParent(std::string_view code, std::string_view separator);

}  // namespace common
