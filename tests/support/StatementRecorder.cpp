#include "support/StatementRecorder.h"

#include <algorithm>

#include "sql/Connection.h"

namespace support {

StatementRecorder::StatementRecorder(sql::Connection& conn) : conn_(conn) {
  conn_.SetObserver([this](std::string_view sql) { statements_.emplace_back(sql); });
}

StatementRecorder::~StatementRecorder() { conn_.SetObserver(nullptr); }

std::vector<std::string> StatementRecorder::Take() {
  std::vector<std::string> out;
  out.swap(statements_);
  return out;
}

bool StatementRecorder::Ran(std::string_view statement) const {
  return std::find(statements_.begin(), statements_.end(), statement) != statements_.end();
}

std::vector<std::string> StatementRecorder::Containing(std::string_view text) const {
  std::vector<std::string> out;
  for (const auto& s : statements_)
    if (s.find(text) != std::string::npos) out.push_back(s);
  return out;
}

}  // namespace support
