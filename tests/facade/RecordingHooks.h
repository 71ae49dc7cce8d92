// Window hooks that stand in for every window: each call is noted as text ("frmFinal.Final()"), so a test
// sees which window operation a member reached and with which arguments.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "common/ModuleState.h"
#include "facade/WindowHooks.h"
#include "ui/Form.h"

namespace facade_test {

struct RecordingHooks {
  std::vector<std::string> calls;
  ui::Form jobList{"frmListJobItem"};                 // what frmListJobItem.Instance gives
  ui::Form itemList{"frmProjectItemList"};            // what frmProjectItemList.Instance gives
  std::vector<std::shared_ptr<ui::Form>> newReports;  // windows frmContractReport.NewWindow made

  // The call log joined by ";" (empty when nothing was called).
  std::string Log() const {
    std::string s;
    for (const auto& c : calls) s += (s.empty() ? "" : ";") + c;
    return s;
  }

  static std::string Owner(ui::Form* form) { return form ? form->Name() : "null"; }

  // Fills every hook of hooks. The report hooks change the by-reference IDs they get (+100), so that a
  // test sees them come back; rt is set to 9.
  void Install(facade::WindowHooks& h) {
    using std::to_string;
    auto note = [this](std::string s) { calls.push_back(std::move(s)); };
    h.frmBalCKCard.Project = [note](const std::string& v) { note("frmBalCKCard.Project(" + v + ")"); };
    h.frmBalCKCard.Show = [note](std::int16_t m, ui::Form* o) {
      note("frmBalCKCard.Show(" + to_string(m) + "," + Owner(o) + ")");
    };
    h.FrmBargainCard.ShowMe = [note](std::int32_t c, std::int32_t j, std::int32_t o) {
      note("FrmBargainCard.ShowMe(" + to_string(c) + "," + to_string(j) + "," + to_string(o) + ")");
    };
    h.frmContractPayment.ShowReport = [note](std::int32_t job, std::int32_t& pay, std::int32_t& rt,
                                             std::int32_t& order, std::int32_t& customer) {
      note("frmContractPayment.ShowReport(" + to_string(job) + "," + to_string(pay) + "," + to_string(rt) +
           "," + to_string(order) + "," + to_string(customer) + ")");
      pay += 100, order += 100, customer += 100, rt = 9;
      return facade::Variant();
    };
    h.frmContractPayment.ZOrder = [note](std::int16_t p) {
      note("frmContractPayment.ZOrder(" + to_string(p) + ")");
    };
    h.frmContractReport.ShowReport = [note](const std::string& end, const std::string& use, std::int32_t job,
                                            std::int32_t order, std::int32_t& pay, std::int32_t& rt) {
      note("frmContractReport.ShowReport(" + end + "," + use + "," + to_string(job) + "," + to_string(order) +
           "," + to_string(pay) + "," + to_string(rt) + ")");
      pay += 100, rt = 9;
      return facade::Variant();
    };
    h.frmContractReport.NewWindow = [this, note] {
      note("frmContractReport.NewWindow()");
      newReports.push_back(std::make_shared<ui::Form>("frmContractReport"));
      return newReports.back();
    };
    h.frmContractReport.ShowReportIn = [note](ui::Form& w, const std::string& end, const std::string& use,
                                              std::int32_t job, std::int32_t order, std::int32_t& pay,
                                              std::int32_t& rt) {
      note("frmContractReport.ShowReportIn(" + end + "," + use + "," + to_string(job) + "," +
           to_string(order) + "," + to_string(pay) + "," + to_string(rt) + ")");
      return facade::Variant();
    };
    h.frmEnterPriceCard.ShowCard = [note](std::int32_t id, const std::string& p) {
      note("frmEnterPriceCard.ShowCard(" + to_string(id) + "," + p + ")");
    };
    h.frmFinal.Final = [note] { note("frmFinal.Final()"); };
    h.frmFinalCancel.FinalCancel = [note] { note("frmFinalCancel.FinalCancel()"); };
    h.frmFinalCancel.CancelFinal = [note](std::int32_t id, const std::string& code) {
      note("frmFinalCancel.CancelFinal(" + to_string(id) + "," + code + ")");
    };
    h.frmListJobItem.Instance = [this]() -> ui::Form& { return jobList; };
    h.frmListJobItem.Show = [note](std::int16_t m, ui::Form* o) {
      note("frmListJobItem.Show(" + to_string(m) + "," + Owner(o) + ")");
    };
    h.frmListJobItem.ZOrder = [note](std::int16_t p) { note("frmListJobItem.ZOrder(" + to_string(p) + ")"); };
    h.frmListJobItem.ListID = [note] {
      note("frmListJobItem.ListID()");
      return std::int32_t(77);
    };
    h.frmListJobItem.intcboFindKind = [note] { note("frmListJobItem.intcboFindKind()"); };
    h.frmListJobItem.ToolRefresh = [note] {
      note("frmListJobItem.ToolRefresh()");
      return false;
    };
    h.frmListJobItem.GetNewProjectName = [note] {
      note("frmListJobItem.GetNewProjectName()");
      return std::string("P01 一号工程");
    };
    h.frmProDataCard.ShowCard = [note](std::int32_t id, const std::string& p) {
      note("frmProDataCard.ShowCard(" + to_string(id) + "," + p + ")");
    };
    h.frmProjectCheckBalance.ShowMe = [note] { note("frmProjectCheckBalance.ShowMe()"); };
    h.frmProjectIn.ShowMe = [note] {
      note("frmProjectIn.ShowMe()");
      return std::int32_t(5);  // the facade answers 0 whatever the window gives
    };
    h.frmProjectItemList.Instance = [this]() -> ui::Form& { return itemList; };
    h.frmProjectItemList.Show = [note](std::int16_t m, ui::Form* o) {
      note("frmProjectItemList.Show(" + to_string(m) + "," + Owner(o) + ")");
    };
    h.frmProjectItemList.Unload = [note] { note("frmProjectItemList.Unload()"); };
    h.frmProjectItemList.ShowMe = [note] { note("frmProjectItemList.ShowMe()"); };
    h.frmProjectItemList.mclsMainControl_ToolRefresh = [note] {
      note("frmProjectItemList.mclsMainControl_ToolRefresh()");
    };
    h.frmProjectItemList.sstPagesTab = [note](std::int16_t p) {
      note("frmProjectItemList.sstPagesTab(" + to_string(p) + ")");
    };
    h.frmProjectItemList.FinishToFixed = [note] {
      note("frmProjectItemList.FinishToFixed()");
      return facade::Variant();
    };
    h.frmProjectItemPropertiy.ShowMe = [note](std::int32_t id) {
      note("frmProjectItemPropertiy.ShowMe(" + to_string(id) + ")");
    };
    h.frmProjectStandard.ShowMe = [note] {
      note("frmProjectStandard.ShowMe()");
      return false;
    };
    h.frmProjExpenseApportion.ShowMe = [note](std::int32_t id) {
      note("frmProjExpenseApportion.ShowMe(" + to_string(id) + ")");
    };
    h.frmProjFixedCheckBalance.ShowMe = [note] { note("frmProjFixedCheckBalance.ShowMe()"); };
    h.frmProjFixedDetail.ShowMe = [note](std::int32_t id) {
      note("frmProjFixedDetail.ShowMe(" + to_string(id) + ")");
    };
    h.frmProjItemApportion.ShowMe = [note](std::int32_t id) {
      note("frmProjItemApportion.ShowMe(" + to_string(id) + ")");
    };
  }
};

}  // namespace facade_test
