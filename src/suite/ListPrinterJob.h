// A print job as the list printer hands it on: title pieces, header rows, columns and the rows' texts as
// shown; the sink that takes it (the command line writes HTML, the desktop prints); and the layout a
// drawn list or report grid gives the printer.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/PrintLayout.h"

namespace sql {
class Resultset;
}

namespace suite {

// Cells joined into one: rows row1..row2, columns col1..col2 (inclusive).
struct MergedCells {
  int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
  bool Contains(int row, int col) const { return row >= row1 && row <= row2 && col >= col1 && col <= col2; }
  bool operator==(const MergedCells&) const = default;
};

struct PrintColumn {
  int width = 0;  // twips
  bool alignRight = false;
};

// What is printed: header rows (texts per printed column, merged cells relative to them) and data rows.
struct PrintTable {
  std::vector<PrintColumn> columns;
  std::vector<std::vector<std::string>> header;
  std::vector<MergedCells> merges;
  std::vector<std::vector<std::string>> rows;
};

struct PrintJob {
  std::int32_t reportNumber = 0;
  int printKind = 0;              // PrintGrid's kind; 0 for a list
  std::int32_t printRights = -1;  // as given to Init; -1 when Init was not called
  bool setupOnly = false;         // PrintSetup: the report's settings, no rows
  std::string title;              // as the window passed it
  std::string subtitle;
  // The title split at Chr(1): the window's title, the unit, the operator, and the report windows'
  // subtitle. The subtitle pieces are that fourth piece and the subtitle argument split at Chr(2).
  std::vector<std::string> titlePieces;
  std::vector<std::string> subtitlePieces;
  PrintTable table;
};

// Splits the title and subtitle as PrintJob describes.
void SplitTitles(PrintJob& job);

class PrintSink {
 public:
  virtual ~PrintSink() = default;
  virtual void Print(const PrintJob& job) = 0;
  // The host's print setup for a report (paper, margins); a sink without settings ignores it.
  virtual void PrintSetup(const PrintJob& job) {}
};

// The printable description a drawn grid gives (View.PrintLayout): its columns, header and rows as they
// are shown when the job is made. A result set given to Print supplies the rows when it is not the one
// the grid shows.
class GridPrintLayout : public host::PrintLayout {
 public:
  virtual PrintTable Table(sql::Resultset* resultset) const = 0;
};

}  // namespace suite
