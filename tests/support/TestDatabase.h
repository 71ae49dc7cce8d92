// A fresh in-memory suite database for a test, holding the least a host login needs: organization 1
// (code "01", 测试单位), operator 1 (code "001", 测试员, no password) with every right the module and the
// host's cards ask for, the twelve monthly periods of 2024, and the host's title "会计核算系统" with two
// decimals for amounts and four for quantities.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "sql/Connection.h"

namespace db {
struct ViewDefinition;
}

namespace support {

inline constexpr std::int32_t kTestOrganizationID = 1;
inline constexpr std::int32_t kTestOperatorID = 1;
inline constexpr const char* kTestLoginDate = "2024-03-15";

// Every right number the module and the host's cards ask for.
const std::vector<std::int32_t>& EveryRight();

// Adds to a database with the suite schema what a test login needs and the database lacks; rows that are
// there already are left as they are.
void SeedTestHost(sql::Connection& conn);

std::unique_ptr<sql::Connection> NewTestDatabase();

// Replaces the definition of a list (its View1 row and ViewField rows) with the one given, as the host's
// list library reads it; the operator's stored settings of the list are dropped.
void DefineList(sql::Connection& conn, const db::ViewDefinition& view);

}  // namespace support
