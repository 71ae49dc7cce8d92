// The one error type of the data layer: the engine's or the translator's message, the statement as the
// program wrote it, the statement as sent to the engine, and for translator errors the 0-based position.
#pragma once
#include <stdexcept>
#include <string>

namespace sql {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, std::string original = {}, std::string translated = {},
                 int position = -1)
      : std::runtime_error(message),
        original_(std::move(original)),
        translated_(std::move(translated)),
        position_(position) {}
  const std::string& Original() const { return original_; }
  const std::string& Translated() const { return translated_; }
  int Position() const { return position_; }

 private:
  std::string original_;
  std::string translated_;
  int position_;
};

}  // namespace sql
