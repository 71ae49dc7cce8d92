// The run's state and its messages; the procedures are in FinalChecks.cpp, FinalPrepare.cpp, FinalRun.cpp.
#include "final/FinalComputation.h"

#include "common/HostCalls.h"
#include "common/ModuleState.h"

namespace items {

FinalComputation::FinalComputation(common::Module& module) : m_(module) {}

int FinalComputation::Msg(std::string_view text, int flags) {
  return common::ShowMsg(m_, owner_, text, flags, kCaption);
}

}  // namespace items
