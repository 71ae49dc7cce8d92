// Writing a new file through a temporary one: the file appears whole or not at all, and never replaces
// a file that is already there (nor one that appears while it is written).
#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

namespace base {

// Writes "<stem>-<n><extension>" in folder (made when missing) with the first n from 1 whose name is
// free. write fills the temporary file it is given and returns false when it could not; it may throw.
// Returns the path written. Throws std::runtime_error when the file cannot be written.
std::filesystem::path WriteNewFile(const std::filesystem::path& folder, std::string_view stem,
                                   std::string_view extension,
                                   const std::function<bool(const std::filesystem::path& temp)>& write);

// Writes the file at exactly `target` through "<target>.partial" in the same folder, linked into place so
// that it appears whole or not at all. An existing file is replaced (atomically) only when `replace`;
// otherwise std::runtime_error. Throws std::runtime_error when the file cannot be written.
void WriteFileAt(const std::filesystem::path& target, bool replace,
                 const std::function<bool(const std::filesystem::path& temp)>& write);

}  // namespace base
