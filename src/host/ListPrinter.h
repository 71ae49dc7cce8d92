// The host's print object, created anew for each print.
#pragma once
#include <cstdint>
#include <string_view>

#include "host/Types.h"

namespace sql {
class Connection;
class Resultset;
}  // namespace sql

namespace host {

class PrintLayout;

class ListPrinter {
 public:
  virtual ~ListPrinter() = default;

  virtual void Init(std::int32_t printRights) = 0;  // clsRight.PrintRights.PrintRightsValue

  // Titles are the window's title + Chr(1) + UnitName + Chr(1) + OperatorName, report windows adding
  // Chr(1) and a subtitle whose pieces are separated by Chr(2). The report number may be changed by the host.
  virtual void Print(sql::Connection& connection, sql::Resultset& resultset, const PrintLayout& layout,
                     std::int32_t& reportNumber, std::string_view title, std::string_view subtitle) = 0;
  virtual void PrintSetup(sql::Connection& connection, const PrintLayout& layout, std::int32_t reportNumber,
                          std::string_view title) = 0;
  // Prints a flex grid as shown (print kind 23 for the detail and check windows).
  virtual void PrintGrid(sql::Connection& connection, ui::FlexGrid& grid, int printKind,
                         std::string_view title, std::string_view subtitle) = 0;
};

}  // namespace host
