#include "suite/BaseClassService.h"

#include <stdexcept>
#include <string>

#include "host/ListFactory.h"
#include "suite/BaseService.h"
#include "ui/Services.h"

namespace suite {

int BaseClassService::HandleError(const std::exception& error) {
  std::string text = std::string("发生错误：") + error.what() + "\n\n按“重试”再执行一次，按“取消”放弃。";
  int answer = ui::MsgBox(text, ui::vbRetryCancel | ui::vbCritical | ui::vbDefaultButton2, base_.AppTitle());
  return answer == ui::vbRetry ? 0 : 1;
}

host::ListFactory& BaseClassService::Lists() {
  if (!lists_) throw std::logic_error("the host's list library is not installed");
  return *lists_;
}

}  // namespace suite
