// A shared library opened by path (dlopen), closed when the object goes.
#pragma once
#include <string>

namespace suite {

// What keeps the file at path from being loaded safely, in a few words ("it is truncated: ..."); empty when
// it is a regular file holding a 64-bit ELF shared library of this machine whose headers and loadable
// segments all lie inside the file. The loader maps the segments, and touching a part that lies beyond the
// end of a truncated file kills the process (SIGBUS); so the file is checked before it is loaded. The
// headers are read with pread, never mapped.
std::string SharedLibraryProblem(const std::string& path);
// Throws std::runtime_error("cannot load the module library PATH: PROBLEM") when SharedLibraryProblem finds
// one. A bare name (no '/') is left to the loader, which looks it up in the system's library folders.
void CheckSharedLibraryFile(const std::string& path);

class SharedLibrary {
 public:
  // Throws std::runtime_error with a one-line reason when the file is refused (CheckSharedLibraryFile) or
  // the library cannot be opened (the loader's message).
  explicit SharedLibrary(const std::string& path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The address of an exported symbol; nullptr when the library has none of that name.
  void* Symbol(const std::string& name) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace suite
