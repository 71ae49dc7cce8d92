// The host's list library: creates list grids, list settings, print objects and report grids that share
// the factory's context (connection, operator, decimals, print sink). The session creates one factory
// and hands it out as clsBaseClass.Lists(); it updates Context() when the login changes.
#pragma once
#include <memory>

#include "host/ListFactory.h"
#include "suite/ListSetContext.h"

namespace suite {

class ListFactory final : public host::ListFactory {
 public:
  explicit ListFactory(ListContext context);

  ListContext& Context() { return *context_; }
  const ListContextPtr& SharedContext() const { return context_; }

  std::unique_ptr<host::ListGrid> NewListGrid() override;
  std::unique_ptr<host::ListSet> NewListSet() override;
  std::unique_ptr<host::ListPrinter> NewListPrinter() override;
  std::unique_ptr<host::ReportGrid> NewReportGrid() override;

 private:
  ListContextPtr context_;
};

}  // namespace suite
