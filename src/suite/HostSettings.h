// The host's own settings: rows of the Setting table with lngModuleID kHostModuleID and strSection "系统".
// A row of the current organization wins over the row of organization 0 (all organizations).
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sql {
class Connection;
}

namespace suite {

inline constexpr int kHostModuleID = 1;
inline constexpr const char* kHostSection = "系统";
// The keys the host reads.
inline constexpr const char* kAppTitleKey = "系统标题";
inline constexpr const char* kUnitNameKey = "单位名称";
inline constexpr const char* kAmountDecimalsKey = "金额小数位";
inline constexpr const char* kNumberDecimalsKey = "数量小数位";

// The trimmed setting, nullopt when neither row exists or the value is blank.
std::optional<std::string> ReadHostSetting(sql::Connection& conn, std::string_view key,
                                           std::int32_t organizationID);
// Writes the setting of an organization (0 = all), replacing the row when it exists.
void WriteHostSetting(sql::Connection& conn, std::string_view key, std::string_view value,
                      std::int32_t organizationID);

}  // namespace suite
