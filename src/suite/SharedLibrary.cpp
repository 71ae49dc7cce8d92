#include "suite/SharedLibrary.h"

#include <dlfcn.h>

#include <stdexcept>

namespace suite {

SharedLibrary::SharedLibrary(const std::string& path) : path_(path) {
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* err = ::dlerror();
    throw std::runtime_error("cannot load the module library " + path + ": " + (err ? err : "unknown error"));
  }
}

SharedLibrary::~SharedLibrary() {
  if (handle_) ::dlclose(handle_);
}

void* SharedLibrary::Symbol(const std::string& name) const {
  ::dlerror();
  return ::dlsym(handle_, name.c_str());
}

}  // namespace suite
