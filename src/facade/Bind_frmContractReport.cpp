// The budget approval report behind ProjectClass.frmContractReport_ShowReport (its default instance, made
// on first use) and MenuClick (a window of its own each time, from the pool the drill-downs use too).
#include <cstdint>
#include <memory>
#include <string>

#include "common/ModuleState.h"
#include "contracts/frmContractReport.h"
#include "facade/WindowHooks.h"

namespace facade {

void Bind_frmContractReport(WindowHooks& hooks, common::Module& module) {
  auto pool = std::make_shared<items::ReportWindowPool>(module);
  auto window = std::make_shared<std::shared_ptr<items::frmContractReport>>();
  auto& report = hooks.frmContractReport;
  report.ShowReport = [pool, window, &module](const std::string& EndDate, const std::string& UseDate,
                                              std::int32_t lngJobID, std::int32_t lngOrderID,
                                              std::int32_t& lngPayID, ReportKind& rt) -> Variant {
    if (!*window) *window = std::make_shared<items::frmContractReport>(module, *pool);
    (*window)->ShowReport(EndDate, UseDate, lngJobID, lngOrderID, lngPayID, rt);
    return Variant();
  };
  report.NewWindow = [pool]() -> std::shared_ptr<ui::Form> { return pool->New(); };
  report.ShowReportIn = [](ui::Form& form, const std::string& EndDate, const std::string& UseDate,
                           std::int32_t lngJobID, std::int32_t lngOrderID, std::int32_t& lngPayID,
                           ReportKind& rt) -> Variant {
    dynamic_cast<items::frmContractReport&>(form).ShowReport(EndDate, UseDate, lngJobID, lngOrderID, lngPayID, rt);
    return Variant();
  };
}

}  // namespace facade
