#include "suite/ListPrinter.h"

#include <stdexcept>

#include "ui/FlexGrid.h"

namespace suite {
namespace {

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = text.find(separator, start);
    out.emplace_back(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

void SplitTitles(PrintJob& job) {
  job.titlePieces = Split(job.title, '\x01');
  job.subtitlePieces.clear();
  for (size_t i = 3; i < job.titlePieces.size(); ++i) {
    for (std::string& piece : Split(job.titlePieces[i], '\x02')) {
      if (!piece.empty()) job.subtitlePieces.push_back(std::move(piece));
    }
  }
  for (std::string& piece : Split(job.subtitle, '\x02')) {
    if (!piece.empty()) job.subtitlePieces.push_back(std::move(piece));
  }
}

ListPrinter::ListPrinter(ListContextPtr context) : context_(std::move(context)) {
  if (!context_) throw std::invalid_argument("ListPrinter: no list context");
}

void ListPrinter::Init(std::int32_t printRights) {
  rights_ = printRights;
}

PrintSink& ListPrinter::Sink() {
  if (!context_->printSink) throw std::runtime_error("no printer: the session has no print sink");
  return *context_->printSink;
}

const GridPrintLayout& ListPrinter::LayoutOf(const host::PrintLayout& layout) {
  const auto* grid = dynamic_cast<const GridPrintLayout*>(&layout);
  if (!grid) throw std::invalid_argument("ListPrinter: the layout is not one of a list or report grid");
  return *grid;
}

void ListPrinter::Print(sql::Connection&, sql::Resultset& resultset, const host::PrintLayout& layout,
                        std::int32_t& reportNumber, std::string_view title, std::string_view subtitle) {
  if (!Allowed()) return;
  PrintJob job;
  job.reportNumber = reportNumber;
  job.printRights = rights_;
  job.title = title;
  job.subtitle = subtitle;
  SplitTitles(job);
  job.table = LayoutOf(layout).Table(&resultset);
  Sink().Print(job);
}

void ListPrinter::PrintSetup(sql::Connection&, const host::PrintLayout& layout, std::int32_t reportNumber,
                             std::string_view title) {
  if (!Allowed()) return;
  PrintJob job;
  job.reportNumber = reportNumber;
  job.printRights = rights_;
  job.setupOnly = true;
  job.title = title;
  SplitTitles(job);
  PrintTable table = LayoutOf(layout).Table(nullptr);
  job.table.columns = std::move(table.columns);
  job.table.header = std::move(table.header);
  job.table.merges = std::move(table.merges);
  Sink().PrintSetup(job);
}

void ListPrinter::PrintGrid(sql::Connection&, ui::FlexGrid& grid, int printKind, std::string_view title,
                            std::string_view subtitle) {
  if (!Allowed()) return;
  PrintJob job;
  job.printKind = printKind;
  job.printRights = rights_;
  job.title = title;
  job.subtitle = subtitle;
  SplitTitles(job);
  job.table = TableOf(grid);
  Sink().Print(job);
}

PrintTable ListPrinter::TableOf(const ui::FlexGrid& grid) {
  PrintTable t;
  std::vector<int> shown;
  for (int c = 0; c < grid.Cols(); ++c) {
    if (grid.ColWidth(c) <= 0) continue;
    shown.push_back(c);
    int align = grid.ColAlignment(c);
    t.columns.push_back(
        {grid.ColWidth(c), align >= ui::flexAlignRightTop && align <= ui::flexAlignRightBottom});
  }
  for (int r = 0; r < grid.Rows(); ++r) {
    if (grid.RowHeight(r) <= 0) continue;  // rows the grid hides
    std::vector<std::string> row;
    for (int c : shown) row.push_back(grid.TextMatrix(r, c));
    (r < grid.FixedRows() ? t.header : t.rows).push_back(std::move(row));
  }
  return t;
}

}  // namespace suite
