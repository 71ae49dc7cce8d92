/*
 * Non-template helpers shared by module windows: steps that each run under their own guard, a load
 * step retried while the host's error handler asks for it, command dispatch that checks its index,
 * and IDs joined as comma-separated text.
 */
#include "items/WindowKit.h"

#include "common/ModuleState.h"
#include "host/BaseClassService.h"

namespace items {

void StepByStep(std::initializer_list<std::function<void()>> steps) {
  for (const auto& step : steps) Guarded(step);
}

bool RetryStep(common::Module& module, const std::function<void()>& step) {
  for (;;) {
    try {
      step();
      return true;
    } catch (const std::exception& error) {
      // Starts at 1, so an error thrown inside HandleError counts as giving up instead of retrying
      // the step again.
      int leave = 1;
      Guarded([&] { leave = module.clsBaseClass->HandleError(error); });
      if (leave != 0) return false;
    }
  }
}

void RunCommand(const CommandTable& table, int index) {
  if (index < 0 || index >= static_cast<int>(table.size())) return;
  if (const Command& command = table[index]; command.run) command.run();
}

std::string JoinIds(std::vector<std::int32_t>::const_iterator first,
                    std::vector<std::int32_t>::const_iterator last) {
  std::string text;
  for (auto it = first; it != last; ++it) {
    if (it != first) text += ',';
    text += std::to_string(*it);
  }
  return text;
}

}  // namespace items
