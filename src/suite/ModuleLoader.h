// How the host loads the module: a loader opens the module library by path and creates ProjectClass;
// the host then hands it the ten service objects before it calls anything else.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/ServiceList.h"

namespace suite {

// The ten references ProjectClass receives (host/ServiceList.h), in the order of its properties.
struct HostServices {
  KP_HOST_SERVICES(KP_HOST_SERVICE_FIELD)
};

// A created ProjectClass as the host holds it. Destroying it releases the class (and the library).
class ModuleInstance {
 public:
  virtual ~ModuleInstance() = default;
  // Sets the ten properties, in the member order of ProjectClass (that of host/ServiceList.h).
  virtual void SetServices(const HostServices& services) = 0;
  // Calls a member of ProjectClass that takes no arguments (or only optional ones), by name, as the
  // host's menu does ("frmProjectItemList_ShowMe").
  virtual void Invoke(std::string_view member) = 0;
};

// Opens the module library at path and creates ProjectClass; throws std::runtime_error when it cannot.
using ModuleLoader = std::function<std::unique_ptr<ModuleInstance>(const std::string& path)>;

}  // namespace suite
