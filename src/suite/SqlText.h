// Small text helpers of the reference host: stored SQL literals, checked identifiers, splitting and ID
// lists. (Quoting, trimming, case and byte lengths are in base/.)
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace suite {

// A text literal for SQL as base::Quote makes it, but an empty (or all-blank) text gives ' ': the suite
// stores empty texts as a single blank.
std::string QuoteStored(std::string_view text);
// True for a plain SQL name: a letter or '_' followed by letters, digits or '_'.
bool IsIdentifier(std::string_view name);

// Pieces of s split at sep (an empty s gives one empty piece).
std::vector<std::string> Split(std::string_view s, std::string_view sep);
// Decimal IDs joined by commas inside brackets: "(1,2,3)".
std::string IdList(const std::vector<std::int32_t>& ids);

}  // namespace suite
