// The entry point of libKpProjectClass.so: the one exported function. Everything else in the library is
// hidden.
#include <exception>

#include "facade/ProjectClass.h"

extern "C" __attribute__((visibility("default"))) facade::_ProjectClass* KpProjectClass_Create() {
  try {
    return new facade::ProjectClass();
  } catch (const std::exception&) {
    return nullptr;
  }
}
