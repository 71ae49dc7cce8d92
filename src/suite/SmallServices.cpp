#include "suite/SmallServices.h"

namespace suite {

std::string BusinessPubService::TakeToken(std::string& text, std::string_view separator) {
  size_t p = separator.empty() ? std::string::npos : text.find(separator);
  if (p == std::string::npos) {
    std::string all = std::move(text);
    text.clear();
    return all;
  }
  std::string first = text.substr(0, p);
  text.erase(0, p + separator.size());
  return first;
}

std::string ReportEngine::ParentCode(std::string_view code, std::string_view separator) {
  if (separator.empty()) return {};
  size_t p = code.rfind(separator);
  if (p == std::string_view::npos) return {};
  return std::string(code.substr(0, p));
}

}  // namespace suite
