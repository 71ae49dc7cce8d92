// The command line's print sink: each job becomes a self-contained HTML page (title, unit, operator,
// subtitle pieces, and the table with its merged header cells), written as a new file in a directory.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "suite/ListPrinterJob.h"

namespace suite {

// The page for a job.
std::string HtmlOf(const PrintJob& job);

class HtmlPrintSink final : public PrintSink {
 public:
  explicit HtmlPrintSink(std::filesystem::path directory);
  // Writes "print-<report number>-<n>.html" (for a flex grid "grid-<kind>-<n>.html"), never over an
  // existing file; the page appears whole or not at all. Throws std::runtime_error when it cannot.
  void Print(const PrintJob& job) override;
  const std::vector<std::filesystem::path>& Written() const { return written_; }

 private:
  std::filesystem::path directory_;
  std::vector<std::filesystem::path> written_;
};

}  // namespace suite
