#include "suite/ProjectModule.h"

#include "facade/LoadProjectClass.h"
#include "suite/SharedLibrary.h"

namespace suite {
namespace {

class ProjectModule : public ModuleInstance {
 public:
  explicit ProjectModule(facade::LoadedProjectClass loaded) : loaded_(std::move(loaded)) {}

  void SetServices(const HostServices& s) override {
    facade::_ProjectClass& p = *loaded_;
#define KP_SET_SERVICE(property, interface) p.property(s.property);
    KP_HOST_SERVICES(KP_SET_SERVICE)
#undef KP_SET_SERVICE
  }

  // Late bound, as the host's menu calls the module: optional arguments take their defaults.
  void Invoke(std::string_view member) override { loaded_->Invoke(member, {}); }

  facade::_ProjectClass* Project() { return loaded_.get(); }

 private:
  facade::LoadedProjectClass loaded_;
};

}  // namespace

ModuleLoader ProjectClassLoader() {
  return [](const std::string& path) -> std::unique_ptr<ModuleInstance> {
    CheckSharedLibraryFile(path);  // a damaged file is refused before the loader maps it
    return std::make_unique<ProjectModule>(facade::LoadProjectClass(path));
  };
}

facade::_ProjectClass* ProjectClassOf(ModuleInstance* module) {
  auto* p = dynamic_cast<ProjectModule*>(module);
  return p ? p->Project() : nullptr;
}

}  // namespace suite
