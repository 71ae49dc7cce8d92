// Where the rows behind the host's cards are used: a card whose row other rows still refer to cannot be
// deleted.
#pragma once
#include <cstdint>
#include <string>

namespace sql {
class Connection;
}

namespace suite {

// Card kinds of the host's card service.
inline constexpr int kCardFinalItem = 102;  // Class2
inline constexpr int kCardContract = 124;   // ProjectOrder
inline constexpr int kCardProject = 125;    // Project
inline constexpr int kCardBuildCost = 130;  // BuildCost

// What uses the row of a card, as the user reads it ("工程决算"), or empty when nothing does.
std::string FindCardUsage(sql::Connection& conn, int kind, std::int32_t id);

}  // namespace suite
