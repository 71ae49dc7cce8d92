// The host's print object: turns a drawn list or report grid (its PrintLayout), or a flex grid as shown,
// into a PrintJob and hands it to the session's PrintSink (ListPrinterJob.h).
#pragma once
#include <cstdint>

#include "host/ListPrinter.h"
#include "suite/ListPrinterJob.h"
#include "suite/ListSetContext.h"

namespace suite {

class ListPrinter final : public host::ListPrinter {
 public:
  explicit ListPrinter(ListContextPtr context);

  // The operator's print rights (PrintRightsValue): 0 means the operator may not print, and Print,
  // PrintSetup and PrintGrid then do nothing; any other value allows printing.
  void Init(std::int32_t printRights) override;
  void Print(sql::Connection& connection, sql::Resultset& resultset, const host::PrintLayout& layout,
             std::int32_t& reportNumber, std::string_view title, std::string_view subtitle) override;
  void PrintSetup(sql::Connection& connection, const host::PrintLayout& layout, std::int32_t reportNumber,
                  std::string_view title) override;
  void PrintGrid(sql::Connection& connection, ui::FlexGrid& grid, int printKind, std::string_view title,
                 std::string_view subtitle) override;

  // The table a flex grid prints as shown: its columns of non-zero width, fixed rows as the header.
  static PrintTable TableOf(const ui::FlexGrid& grid);

 private:
  bool Allowed() const { return rights_ != 0; }
  PrintSink& Sink();
  static const GridPrintLayout& LayoutOf(const host::PrintLayout& layout);

  ListContextPtr context_;
  std::int32_t rights_ = -1;
};

}  // namespace suite
