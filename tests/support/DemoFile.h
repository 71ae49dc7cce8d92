// A demo suite database in a file, for tests that log in as the host does.
#pragma once
#include <string>

namespace support {

// Creates the suite schema and the demo data in a new database file at path.
void CreateDemoFile(const std::string& path);

}  // namespace support
