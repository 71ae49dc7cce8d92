// LoadProjectClass: loads libKpProjectClass.so by path and creates its ProjectClass. The returned handle
// owns both: it releases the object first and closes the library after. Header only, so that a host
// needs nothing of the module but this and KpProjectClass.h.
#pragma once
#include <dlfcn.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "facade/KpProjectClass.h"

namespace facade {

class LoadedProjectClass {
 public:
  LoadedProjectClass() = default;
  // Takes over an object of the library and the library's handle (what LoadProjectClass does).
  LoadedProjectClass(void* library, _ProjectClass* object) : library_(library), object_(object) {}
  LoadedProjectClass(LoadedProjectClass&& other) noexcept
      : library_(std::exchange(other.library_, nullptr)), object_(std::exchange(other.object_, nullptr)) {}
  LoadedProjectClass& operator=(LoadedProjectClass&& other) noexcept {
    if (this != &other) {
      Reset();
      library_ = std::exchange(other.library_, nullptr);
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  LoadedProjectClass(const LoadedProjectClass&) = delete;
  LoadedProjectClass& operator=(const LoadedProjectClass&) = delete;
  ~LoadedProjectClass() { Reset(); }

  _ProjectClass* get() const { return object_; }
  _ProjectClass* operator->() const { return object_; }
  _ProjectClass& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // Releases the object (the module's termination), then closes the library.
  void Reset() {
    if (object_) std::exchange(object_, nullptr)->Release();
    if (library_) dlclose(std::exchange(library_, nullptr));
  }

 private:
  void* library_ = nullptr;
  _ProjectClass* object_ = nullptr;
};

// Throws std::runtime_error naming the path and the loader's reason when the library does not load, has
// no factory, or the factory gives no object.
inline LoadedProjectClass LoadProjectClass(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    throw std::runtime_error("cannot load " + path + ": " + (why ? why : "unknown error"));
  }
  auto factory = reinterpret_cast<ProjectClassFactory>(dlsym(library, kProjectClassFactory));
  if (!factory) {
    dlclose(library);
    throw std::runtime_error(path + " has no " + kProjectClassFactory);
  }
  _ProjectClass* object = factory();
  if (!object) {
    dlclose(library);
    throw std::runtime_error(std::string(kProjectClassFactory) + " of " + path + " gave no object");
  }
  return LoadedProjectClass(library, object);
}

}  // namespace facade
