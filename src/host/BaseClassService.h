// clsBaseClass: public functions, the error handler, the wait window and the host's list library.
#pragma once
#include <exception>

namespace host {

class PublicFunctions;
class WaitWindow;
class ListFactory;

class BaseClassService {
 public:
  virtual ~BaseClassService() = default;

  virtual host::PublicFunctions& PublicFunctions() = 0;
  virtual host::WaitWindow& WaitWindow() = 0;

  // Decides about an error raised while a window loads: non-zero leaves the failing procedure, zero
  // retries the failing statement. The host shows the error as it sees fit.
  virtual int HandleError(const std::exception& error) = 0;

  // The host's list library: creates the list, list-settings, print and report-grid objects.
  virtual ListFactory& Lists() = 0;
};

}  // namespace host
