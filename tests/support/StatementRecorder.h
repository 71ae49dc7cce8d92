// Records the statements a connection runs, as the program wrote them, so that a test can list what
// one step ran. Recording starts at construction and stops when the recorder goes away.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace sql {
class Connection;
}

namespace support {

class StatementRecorder {
 public:
  explicit StatementRecorder(sql::Connection& conn);
  ~StatementRecorder();
  StatementRecorder(const StatementRecorder&) = delete;
  StatementRecorder& operator=(const StatementRecorder&) = delete;

  const std::vector<std::string>& Statements() const { return statements_; }
  // The statements recorded so far, and a fresh start.
  std::vector<std::string> Take();
  void Clear() { statements_.clear(); }

  bool Ran(std::string_view statement) const;
  // Statements that contain the text (a table name, a keyword).
  std::vector<std::string> Containing(std::string_view text) const;

 private:
  sql::Connection& conn_;
  std::vector<std::string> statements_;
};

}  // namespace support
