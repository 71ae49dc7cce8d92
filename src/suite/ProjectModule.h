// The module loader of the reference host: opens libKpProjectClass.so by path and holds its ProjectClass.
#pragma once
#include "suite/ModuleLoader.h"

namespace facade {
class _ProjectClass;
}

namespace suite {

// Loads the module library with its one factory; what Session::LoadModule takes.
ModuleLoader ProjectClassLoader();

// The ProjectClass behind a module loaded by ProjectClassLoader (nullptr for another kind of module).
facade::_ProjectClass* ProjectClassOf(ModuleInstance* module);

}  // namespace suite
