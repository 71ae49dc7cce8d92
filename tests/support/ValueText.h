// A value as a test reports it: its type and its exact content ("int 3", "real 0.10000000000000001",
// "text 'a'", "NULL"), so that a failing comparison shows what the engine really gave.
#pragma once
#include <string>

namespace sql {
class Value;
}

namespace support {

std::string Describe(const sql::Value& v);

}  // namespace support
