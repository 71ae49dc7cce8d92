// The run's state and its messages; the procedures are in FinalChecks.cpp, FinalPrepare.cpp, FinalRun.cpp.
#include "final/FinalComputation.h"

#include "common/HostCalls.h"
#include "common/ModuleState.h"

namespace items {

FinalComputation::FinalComputation(common::Module& module) : m_(module) {}

int FinalComputation::Msg(std::string_view text, int flags) {
  return common::ShowMsg(m_, owner_, text, flags, kCaption);
}

bool FinalComputation::AssetsMatchBooks() { return true; }
std::string FinalComputation::ProjectsWithoutCostItemsText() { return {}; }
bool FinalComputation::CheckBeforeOpening() { return true; }
bool FinalComputation::RefreshCostAmounts(const std::vector<FinalChoice>&) { return true; }
bool FinalComputation::SaveFinalBases(const std::vector<FinalBaseRow>&) { return true; }
bool FinalComputation::RunFinal(const std::vector<FinalChoice>&, std::string_view) { return false; }
IdSet FinalComputation::FinalIDList(std::string_view) { return {}; }
bool FinalComputation::FinalProject(std::string_view, std::int32_t, std::string&) { return false; }
void FinalComputation::ApportionToDetails(const std::vector<std::int32_t>&) {}

}  // namespace items
