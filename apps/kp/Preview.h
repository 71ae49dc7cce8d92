// Preview: a private copy of a suite database for a batch command's --preview. The command runs on the
// copy in full and prints what it would print; the copy is removed afterwards, so the database itself is
// left byte for byte as it was.
#pragma once
#include <string>

namespace kp {

class PreviewCopy {
 public:
  // Copies a consistent snapshot of the database (read through the data layer, as another reader would)
  // into a new private folder. std::runtime_error when it cannot.
  explicit PreviewCopy(const std::string& database);
  ~PreviewCopy();
  PreviewCopy(const PreviewCopy&) = delete;
  PreviewCopy& operator=(const PreviewCopy&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string folder_, path_;
};

}  // namespace kp
