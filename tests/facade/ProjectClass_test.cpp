// What the members do themselves: the ID checks, the report kind they pass, the list windows' show and
// activation, the errors they ignore, MenuClick, and the release order on termination.
#include "facade/ProjectClass.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "RecordingHooks.h"
#include "VariantPrint.h"
#include "facade/Members.h"
#include "ui/Form.h"

using namespace facade;
using facade_test::FakeHost;
using facade_test::RecordingHooks;

namespace {

class Members : public ::testing::Test {
 protected:
  void SetUp() override {
    host.Wire(pc);
    rec.Install(pc.Hooks());
  }
  WindowHooks& hooks() { return pc.Hooks(); }

  FakeHost host;
  RecordingHooks rec;
  ProjectClass pc;
};

[[noreturn]] void Fail() {
  throw std::runtime_error("window failed");
}

TEST_F(Members, IdsOfZeroOrLessOpenNoWindow) {
  pc.frmProjectItemPropertiy_ShowMe(0);
  pc.frmProjectItemPropertiy_ShowMe(-5);
  pc.frmProjItemApportion_ShowMe();
  pc.frmProjItemApportion_ShowMe(-1);
  pc.frmProjExpenseApportion_ShowMe(-5);
  pc.frmProjExpenseApportion_ShowMe();
  EXPECT_EQ(rec.Log(), "");

  pc.frmProjectItemPropertiy_ShowMe(1);
  pc.frmProjItemApportion_ShowMe(2);
  pc.frmProjExpenseApportion_ShowMe(3);
  EXPECT_EQ(
      rec.Log(),
      "frmProjectItemPropertiy.ShowMe(1);frmProjItemApportion.ShowMe(2);frmProjExpenseApportion.ShowMe(3)");
}

TEST_F(Members, AssetDetailOpensWithNoItemChosen) {
  pc.frmProjFixedDetail_ShowMe();
  EXPECT_EQ(rec.Log(), "frmProjFixedDetail.ShowMe(0)");
}

TEST_F(Members, ReportsAlwaysOpenKindTwoAndLeaveTheCallersKind) {
  std::int32_t pay = 5, rt = 4, order = 6, customer = 7;
  pc.frmContractPayment_ShowReport(1, pay, rt, order, customer);
  EXPECT_EQ(rec.calls.back(), "frmContractPayment.ShowReport(1,5,2,6,7)");
  EXPECT_EQ(rt, 4);
  EXPECT_EQ(pay, 105);  // the window's changes reach the caller's variables
  EXPECT_EQ(order, 106);
  EXPECT_EQ(customer, 107);

  pay = 5;
  pc.frmContractReport_ShowReport("2024-01-31", "2024-02-29", 1, 2, pay, rt);
  EXPECT_EQ(rec.calls.back(), "frmContractReport.ShowReport(2024-01-31,2024-02-29,1,2,5,2)");
  EXPECT_EQ(rt, 4);
  EXPECT_EQ(pay, 105);

  pc.frmContractPayment_ShowReport(1);
  EXPECT_EQ(rec.calls.back(), "frmContractPayment.ShowReport(1,0,2,0,0)");
}

TEST_F(Members, ProjectListShownTwiceStaysOneWindowAndBecomesTheActiveChild) {
  hooks().frmListJobItem.Show = [this](std::int16_t modal, ui::Form* owner) {
    rec.calls.push_back("frmListJobItem.Show");
    rec.jobList.Show(modal, owner);
  };
  pc.frmListJobItem_Show(0, &host.mainForm->Form());
  EXPECT_EQ(rec.jobList.OwnerForm(), &host.mainForm->Form());
  EXPECT_TRUE(host.mainForm->activated.empty());

  pc.frmListJobItem_Show();
  EXPECT_EQ(rec.Log(), "frmListJobItem.Show");  // not shown a second time
  EXPECT_EQ(host.mainForm->activated, std::vector<host::WindowHandle>{rec.jobList.hWnd()});
}

TEST_F(Members, ProjectListShowIgnoresErrors) {
  hooks().frmListJobItem.Instance = []() -> ui::Form& { Fail(); };
  EXPECT_NO_THROW(pc.frmListJobItem_Show());
  EXPECT_EQ(rec.Log(), "frmListJobItem.Show(0,null)");  // the failed check does not stop the show

  hooks().frmListJobItem.Show = [](std::int16_t, ui::Form*) { Fail(); };
  EXPECT_NO_THROW(pc.frmListJobItem_Show());
}

TEST_F(Members, ItemListShowActivatesItAfterShowing) {
  pc.frmProjectItemList_Show(1, nullptr);
  EXPECT_EQ(rec.Log(), "frmProjectItemList.Show(1,null)");
  EXPECT_EQ(host.mainForm->activated, std::vector<host::WindowHandle>{rec.itemList.hWnd()});

  hooks().frmProjectItemList.Show = [](std::int16_t, ui::Form*) { Fail(); };
  EXPECT_THROW(pc.frmProjectItemList_Show(), std::runtime_error);  // its errors reach the caller
}

TEST_F(Members, ItemListShowMeUnloadsFirstAndIgnoresErrors) {
  hooks().frmProjectItemList.Unload = [] { Fail(); };
  EXPECT_NO_THROW(pc.frmProjectItemList_ShowMe());
  EXPECT_EQ(rec.Log(), "frmProjectItemList.ShowMe()");

  hooks().frmProjectItemList.ShowMe = [] { Fail(); };
  EXPECT_NO_THROW(pc.frmProjectItemList_ShowMe());
}

TEST_F(Members, ImportAnswersZeroAndIgnoresErrors) {
  EXPECT_EQ(pc.frmProjectIn_ShowMe(), 0);  // the window gives 5
  hooks().frmProjectIn.ShowMe = []() -> std::int32_t { Fail(); };
  EXPECT_EQ(pc.frmProjectIn_ShowMe(), 0);
}

TEST_F(Members, StandardGivesTheWindowsResultAndFalseOnError) {
  hooks().frmProjectStandard.ShowMe = [] { return true; };
  EXPECT_TRUE(pc.frmProjectStandard_ShowMe());
  hooks().frmProjectStandard.ShowMe = []() -> bool { Fail(); };
  EXPECT_FALSE(pc.frmProjectStandard_ShowMe());
}

TEST_F(Members, OtherMembersLetTheWindowsErrorsThrough) {
  hooks().frmFinal.Final = [] { Fail(); };
  hooks().frmFinalCancel.CancelFinal = [](std::int32_t, const std::string&) { Fail(); };
  hooks().frmProjItemApportion.ShowMe = [](std::int32_t) { Fail(); };
  hooks().frmListJobItem.ListID = []() -> std::int32_t { Fail(); };
  EXPECT_THROW(pc.frmFinal_Final(), std::runtime_error);
  EXPECT_THROW(pc.frmFinalCancel_CancelFinal(1, "01"), std::runtime_error);
  EXPECT_THROW(pc.frmProjItemApportion_ShowMe(1), std::runtime_error);
  EXPECT_THROW(pc.Invoke("frmListJobItem_ListID", {}), std::runtime_error);
}

// Every member on a ProjectClass with no window behind it: nothing happens, empty results.
TEST(ProjectClassWithoutWindows, EveryMemberDoesNothing) {
  FakeHost host;
  ProjectClass pc;
  pc.Hooks() = WindowHooks{};
  host.Wire(pc);
  for (const MemberInfo& m : MemberTable) {
    SCOPED_TRACE(std::string(m.Name));
    std::vector<Variant> args;
    for (const ParamInfo& p : m.Params) {
      if (p.Optional) break;
      if (p.Type == ParamType::Object)
        args.push_back(FakeHost().Objects()[m.Index]);
      else if (p.Type == ParamType::String)
        args.emplace_back("x");
      else
        args.emplace_back(1);
    }
    Variant result;
    ASSERT_NO_THROW(result = pc.Invoke(m.Id, args));
    switch (m.Result) {
      case ResultType::Long:
        EXPECT_EQ(result.LngVal(), 0);
        break;
      case ResultType::Boolean:
        EXPECT_EQ(result.BoolVal(), 0);
        break;
      case ResultType::String:
        EXPECT_EQ(result.StrVal(), "");
        break;
      default:
        EXPECT_TRUE(result.IsEmpty());
    }
  }
  EXPECT_EQ(pc.MenuReportWindow(), nullptr);
  EXPECT_TRUE(host.mainForm->activated.empty());
}

// MenuClick and the approval report.

class MenuClick : public Members {
 protected:
  // A kind-1 report as it records itself when it loads.
  void Register(ui::Form& report) {
    pc.Module().Windows[std::to_string(report.hWnd())] = &report;
    pc.Module().ApprovalReportHandle = report.hWnd();
  }
  // ... and as it leaves when it closes.
  void Close(ui::Form& report) {
    pc.Module().Windows.erase(std::to_string(report.hWnd()));
    if (pc.Module().ApprovalReportHandle == report.hWnd()) pc.Module().ApprovalReportHandle = 0;
    report.UnloadForm();
  }
};

TEST_F(MenuClick, RestoresAndRaisesTheOpenMinimisedReportAndOpensNoSecond) {
  ui::Form report("frmContractReport");
  ui::Form other("frmOther");
  report.Show();
  other.Show();
  report.SetWindowState(ui::vbMinimized);
  Register(report);

  pc.MenuClick();

  EXPECT_EQ(report.WindowState(), ui::vbNormal);
  EXPECT_EQ(ui::ZOrderOfForms().back(), &report);
  EXPECT_EQ(rec.Log(), "");
  EXPECT_EQ(pc.MenuReportWindow(), nullptr);
}

TEST_F(MenuClick, RaisesAnOpenReportThatIsNotMinimised) {
  ui::Form report("frmContractReport");
  ui::Form other("frmOther");
  report.Show();
  report.SetWindowState(2);  // maximised stays maximised
  other.Show();
  Register(report);

  pc.MenuClick();

  EXPECT_EQ(report.WindowState(), 2);
  EXPECT_EQ(ui::ZOrderOfForms().back(), &report);
  EXPECT_EQ(rec.Log(), "");
}

TEST_F(MenuClick, OpensAReportOfItsOwnDatedWithTheBusinessDateAndRaisesItNextTime) {
  hooks().frmContractReport.ShowReportIn = [this](ui::Form& w, const std::string& end, const std::string& use,
                                                  std::int32_t job, std::int32_t order, std::int32_t& pay,
                                                  std::int32_t& rt) {
    rec.calls.push_back("ShowReportIn(" + end + "," + use + "," + std::to_string(job) + "," +
                        std::to_string(order) + "," + std::to_string(pay) + "," + std::to_string(rt) + ")");
    w.Show();
    Register(w);
    return Variant();
  };
  host.base->period.loginDate = "2024-06-30";

  pc.MenuClick();
  ASSERT_EQ(rec.newReports.size(), 1u);
  EXPECT_EQ(pc.MenuReportWindow(), rec.newReports[0]);
  EXPECT_EQ(rec.Log(), "frmContractReport.NewWindow();ShowReportIn(2024-06-30,2024-06-30,0,0,0,1)");

  rec.newReports[0]->SetWindowState(ui::vbMinimized);
  pc.MenuClick();
  EXPECT_EQ(rec.newReports.size(), 1u);
  EXPECT_EQ(rec.newReports[0]->WindowState(), ui::vbNormal);

  // Closed: the next MenuClick opens a new one.
  Close(*rec.newReports[0]);
  rec.calls.clear();
  pc.MenuClick();
  ASSERT_EQ(rec.newReports.size(), 2u);
  EXPECT_EQ(pc.MenuReportWindow(), rec.newReports[1]);
  EXPECT_EQ(rec.Log(), "frmContractReport.NewWindow();ShowReportIn(2024-06-30,2024-06-30,0,0,0,1)");
}

TEST_F(MenuClick, AHandleWithoutItsWindowIsForgottenAndANewReportOpens) {
  pc.Module().ApprovalReportHandle = 123456;  // no such window in the collection
  pc.MenuClick();
  EXPECT_EQ(rec.newReports.size(), 1u);
  EXPECT_EQ(pc.Module().ApprovalReportHandle, 0);  // until the new window records itself
}

// Termination.

struct TrackedForm : ui::Form {
  TrackedForm(std::vector<std::string>& log, const common::Module& module)
      : ui::Form("frmContractReport"), log_(log), module_(module) {}
  ~TrackedForm() override {
    log_.push_back("menu report window (collection of " + std::to_string(module_.Windows.size()) + ")");
  }
  std::vector<std::string>& log_;
  const common::Module& module_;
};

TEST(ProjectClassTermination, ReleasesTheReferencesInTheHostsOrder) {
  std::vector<std::string> log;
  auto* pc = new ProjectClass();
  {
    FakeHost host;
    host.TrackInto(log);
    host.Wire(*pc);
  }  // the host keeps no references of its own
  ASSERT_TRUE(log.empty());

  common::Module& module = pc->Module();
  pc->Hooks().frmContractReport.NewWindow = [&log, &module] {
    return std::make_shared<TrackedForm>(log, module);
  };
  pc->Hooks().frmContractReport.ShowReportIn = [&module](ui::Form& w, const std::string&, const std::string&,
                                                         std::int32_t, std::int32_t, std::int32_t&,
                                                         std::int32_t&) {
    module.Windows[std::to_string(w.hWnd())] = &w;
    module.ApprovalReportHandle = w.hWnd();
    return Variant();
  };
  // The windows the hooks hold go after the module state.
  auto windows = std::shared_ptr<facade_test::Tracked>(new facade_test::Tracked{&log, "windows"});
  pc->Hooks().frmFinal.Final = [windows] {};
  windows.reset();
  pc->MenuClick();
  ASSERT_NE(pc->MenuReportWindow(), nullptr);

  pc->Release();

  const std::vector<std::string> expected = {"clsBase",
                                             "clsBaseClass",
                                             "clsEniv",
                                             "clsRight",
                                             "clsSys",
                                             "clsReportBook",
                                             "clsCard",
                                             "clsBusinessPub",
                                             "clsFilter",
                                             "MainForm",
                                             "menu report window (collection of 1)",
                                             "windows"};
  EXPECT_EQ(log, expected);
}

}  // namespace
