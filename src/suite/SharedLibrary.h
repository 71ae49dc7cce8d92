// A shared library opened by path (dlopen), closed when the object goes.
#pragma once
#include <string>

namespace suite {

class SharedLibrary {
 public:
  // Throws std::runtime_error with the loader's message when the library cannot be opened.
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
