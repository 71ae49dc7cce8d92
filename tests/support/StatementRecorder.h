// Records the statements a connection runs, as the program wrote them, so that a test can list what
// one step ran. Recording starts at construction and stops when the recorder goes away.
#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "sql/Connection.h"

namespace support {

class StatementRecorder {
 public:
  explicit StatementRecorder(sql::Connection& conn) : conn_(conn) {
    conn_.SetObserver([this](std::string_view sql) { statements_.emplace_back(sql); });
  }
  ~StatementRecorder() { conn_.SetObserver(nullptr); }
  StatementRecorder(const StatementRecorder&) = delete;
  StatementRecorder& operator=(const StatementRecorder&) = delete;

  const std::vector<std::string>& Statements() const { return statements_; }
  // The statements recorded so far, and a fresh start.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(statements_);
    return out;
  }
  void Clear() { statements_.clear(); }

  bool Ran(std::string_view statement) const {
    return std::find(statements_.begin(), statements_.end(), statement) != statements_.end();
  }
  // Statements that contain the text (a table name, a keyword).
  std::vector<std::string> Containing(std::string_view text) const {
    std::vector<std::string> out;
    for (const auto& s : statements_)
      if (s.find(text) != std::string::npos) out.push_back(s);
    return out;
  }

 private:
  sql::Connection& conn_;
  std::vector<std::string> statements_;
};

}  // namespace support
