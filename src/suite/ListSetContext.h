// What the list objects (ListSet, ListGrid, ReportGrid, ListPrinter) need of the session that made them:
// the connection, the operator whose settings they keep, the display decimals and the print sink. The
// factory owns one context and every object it creates shares it, so a change the session makes (another
// operator after a new login) reaches objects already created.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace sql {
class Connection;
}

namespace suite {

class PrintSink;

struct ListContext {
  sql::Connection* connection = nullptr;
  std::int32_t operatorID = 0;
  int amountDecimals = 2;  // fields of data kind 5
  int numberDecimals = 2;  // fields of data kind 2
  // Where print jobs go; without one, printing fails with an error.
  std::shared_ptr<PrintSink> printSink;
  // Draws a new key for a table (the session's NewID). Empty: the list objects draw from TableID
  // themselves, the same way.
  std::function<std::int32_t(std::string_view table)> newID;
};

using ListContextPtr = std::shared_ptr<ListContext>;

}  // namespace suite
