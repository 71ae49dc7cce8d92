// The small services of the reference host: clsEniv (scroll-bar sizes), clsBusinessPub (TakeToken) and
// clsReportBook.ReportEngine (ParentCode).
#pragma once
#include <string>
#include <string_view>

#include "host/BusinessPubService.h"
#include "host/EnvironmentService.h"
#include "host/ReportEngine.h"

namespace suite {

class EnvironmentService : public host::EnvironmentService {
 public:
  int ScrollBarHeight() override { return height_; }
  int ScrollBarWidth() override { return width_; }
  // The desktop sets the real sizes (twips); 255 twips (17 pixels at 15 twips each) until then.
  void SetScrollBarSizes(int height, int width) { height_ = height, width_ = width; }

 private:
  int height_ = 255, width_ = 255;
};

class BusinessPubService : public host::BusinessPubService {
 public:
  // The text up to the first separator; text keeps what follows the separator. Without a separator (or
  // with an empty one) the whole text is taken and text is left empty.
  std::string TakeToken(std::string& text, std::string_view separator) override;
};

class ReportEngine : public host::ReportEngine {
 public:
  // The code without its last separator and segment; empty when the code holds no separator.
  std::string ParentCode(std::string_view code, std::string_view separator) override;
};

}  // namespace suite
