#include "suite/ListFactory.h"

#include "suite/ListGrid.h"
#include "suite/ListPrinter.h"
#include "suite/ListSet.h"
#include "suite/ReportGrid.h"

namespace suite {

ListFactory::ListFactory(ListContext context) : context_(std::make_shared<ListContext>(std::move(context))) {}

std::unique_ptr<host::ListGrid> ListFactory::NewListGrid() {
  return std::make_unique<ListGrid>(context_);
}

std::unique_ptr<host::ListSet> ListFactory::NewListSet() {
  return std::make_unique<ListSet>(context_);
}

std::unique_ptr<host::ListPrinter> ListFactory::NewListPrinter() {
  return std::make_unique<ListPrinter>(context_);
}

std::unique_ptr<host::ReportGrid> ListFactory::NewReportGrid() {
  return std::make_unique<ReportGrid>();
}

}  // namespace suite
