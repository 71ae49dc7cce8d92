// clsBaseClass of the reference host: public functions, the please-wait note, the error handler and
// the list library.
#pragma once
#include <exception>
#include <memory>

#include "host/BaseClassService.h"
#include "suite/PublicFunctions.h"
#include "suite/WaitWindow.h"

namespace host {
class ListFactory;
}

namespace suite {

class BaseService;

class BaseClassService : public host::BaseClassService {
 public:
  explicit BaseClassService(BaseService& base) : base_(base), functions_(base) {}

  host::PublicFunctions& PublicFunctions() override { return functions_; }
  host::WaitWindow& WaitWindow() override { return wait_; }
  // Shows the error with Retry and Cancel (Cancel the default): 0 for Retry, 1 for Cancel.
  int HandleError(const std::exception& error) override;
  // The list library installed with SetLists; std::logic_error when there is none.
  host::ListFactory& Lists() override;

  void SetLists(std::shared_ptr<host::ListFactory> lists) { lists_ = std::move(lists); }
  suite::PublicFunctions& Functions() { return functions_; }
  suite::WaitWindow& Wait() { return wait_; }

 private:
  BaseService& base_;
  suite::PublicFunctions functions_;
  suite::WaitWindow wait_;
  std::shared_ptr<host::ListFactory> lists_;
};

}  // namespace suite
