// Small text helpers of the reference host: SQL literals with the apostrophes doubled, checked
// identifiers, trimming and byte lengths in the double-byte code page.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// A text literal for SQL: 'text' with every apostrophe doubled. The empty text gives '' (NULL to Oracle).
std::string Quote(std::string_view text);
// The same, but an empty (or all-blank) text gives ' ': the suite stores empty texts as a single blank.
std::string QuoteStored(std::string_view text);
// True for a plain SQL name: a letter or '_' followed by letters, digits or '_'.
bool IsIdentifier(std::string_view name);

std::string Trim(std::string_view s);
// Length in the double-byte code page (a Chinese character counts 2), as the column sizes count.
int ByteLength(std::string_view s);
bool EqualNoCase(std::string_view a, std::string_view b);
// Pieces of s split at sep (an empty s gives one empty piece).
std::vector<std::string> Split(std::string_view s, std::string_view sep);
// Decimal IDs joined by commas inside brackets: "(1,2,3)".
std::string IdList(const std::vector<std::int32_t>& ids);

}  // namespace suite
