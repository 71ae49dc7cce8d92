/*
 * Both writers hand a "<target>.partial" path to the caller's write function and remove it if the
 * function throws or returns false. The contents are then moved into place by hard link where no
 * existing file may be replaced, or by rename where one may.
 */
#include "base/NewFile.h"

#include <stdexcept>
#include <string>
#include <system_error>

namespace base {

std::filesystem::path WriteNewFile(const std::filesystem::path& folder, std::string_view stem,
                                   std::string_view extension,
                                   const std::function<bool(const std::filesystem::path& temp)>& write) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A failure to make the folder is not reported here.
  fs::create_directories(folder, ec);
  for (int n = 1; n < 100000; ++n) {
    const fs::path target = folder / (std::string(stem) + "-" + std::to_string(n) + std::string(extension));
    // symlink_status counts a dangling link as taken too.
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    fs::path temp = target;
    temp += ".partial";
    bool written;
    try {
      written = write(temp);
    } catch (...) {
      fs::remove(temp, ec);
      throw;
    }
    if (!written) {
      fs::remove(temp, ec);
      throw std::runtime_error(temp.string() + ": cannot be written");
    }
    // A hard link never replaces a file that appeared meanwhile.
    fs::create_hard_link(temp, target, ec);
    std::error_code removed;
    fs::remove(temp, removed);
    // When another file took the name between the check and the link, the next n is tried; the
    // temporary is already removed.
    if (ec == std::errc::file_exists) continue;
    if (ec) throw std::runtime_error(target.string() + ": cannot be written (" + ec.message() + ")");
    return target;
  }
  throw std::runtime_error(folder.string() + ": no free file name for the print");
}

void WriteFileAt(const std::filesystem::path& target, bool replace,
                 const std::function<bool(const std::filesystem::path& temp)>& write) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!replace && fs::exists(fs::symlink_status(target, ec)))
    throw std::runtime_error(target.string() + ": the file exists already");
  fs::path temp = target;
  temp += ".partial";
  // A leftover temporary from an earlier attempt is cleared first.
  fs::remove(temp, ec);
  bool written;
  try {
    written = write(temp);
  } catch (...) {
    fs::remove(temp, ec);
    throw;
  }
  if (!written) {
    fs::remove(temp, ec);
    throw std::runtime_error(target.string() + ": cannot be written");
  }
  if (replace)
    fs::rename(temp, target, ec);  // atomic over an existing file
  else
    fs::create_hard_link(temp, target, ec);  // never over a file that appeared meanwhile
  std::error_code removed;
  // After a successful rename the temporary no longer exists. After a link both names point at the
  // same file, so the temporary name is dropped.
  if (!replace || ec) fs::remove(temp, removed);
  if (ec) throw std::runtime_error(target.string() + ": cannot be written (" + ec.message() + ")");
}

}  // namespace base
