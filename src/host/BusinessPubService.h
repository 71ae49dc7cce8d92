// clsBusinessPub: business helpers.
#pragma once
#include <string>
#include <string_view>

namespace host {

class BusinessPubService {
 public:
  virtual ~BusinessPubService() = default;
  // The first piece of text up to the separator; text keeps the rest (after the separator).
  virtual std::string TakeToken(std::string& text, std::string_view separator) = 0;
};

}  // namespace host
