// The host's list library: creates list grids, list settings, print objects and report grids.
#pragma once
#include <memory>

namespace host {

class ListGrid;
class ListSet;
class ListPrinter;
class ReportGrid;

class ListFactory {
 public:
  virtual ~ListFactory() = default;
  virtual std::unique_ptr<ListGrid> NewListGrid() = 0;
  virtual std::unique_ptr<ListSet> NewListSet() = 0;
  virtual std::unique_ptr<ListPrinter> NewListPrinter() = 0;
  virtual std::unique_ptr<ReportGrid> NewReportGrid() = 0;
};

}  // namespace host
