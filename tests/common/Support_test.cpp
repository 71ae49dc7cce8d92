// The test host that the window tests stand on: the reference host logged into the test database, the
// settings a test writes into it, the scripted answers and the records.
#include <gtest/gtest.h>

#include "host/BaseClassService.h"
#include "host/ListFactory.h"
#include "host/ListGrid.h"
#include "host/ListPrinter.h"
#include "host/ListSet.h"
#include "host/ListView.h"
#include "host/PrintRights.h"
#include "host/PublicFunctions.h"
#include "host/RightService.h"
#include "host/SysService.h"
#include "host/WindowManager.h"
#include "suite/BaseService.h"
#include "suite/MainForm.h"
#include "suite/Session.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/Menu.h"
#include "ui/PictureBox.h"
#include "ui/Scripted.h"

using namespace support;

class HostPrintsTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = NewTestDatabase();
  ScriptedHost host{*db};
  host::ListFactory& lists = host.Module().clsBaseClass->Lists();
};

TEST_F(HostPrintsTest, TheListPrintersJobsAreRecorded) {
  db->Execute("INSERT INTO BuildCost VALUES (1, '01', '土建工程', 1, 0, 1, 1)");
  ui::Form window("frmList");
  ui::PictureBox box(&window, "pctDataGrid");
  auto grid = lists.NewListGrid();
  grid->AttachWindow(box);
  grid->ListSet().SetListID(1261);
  grid->SetPageCount(1);
  grid->SetPageRecordset(0, db->OpenResultset("Select lngBuildCostID As ID, ' ', strBuildCostCode From BuildCost"));
  grid->PreparePage(0);
  auto printer = lists.NewListPrinter();
  printer->Init(host.Module().clsRight->PrintRights().PrintRightsValue());
  std::int32_t report = 3471;
  printer->Print(*db, grid->PageRecordset(0), grid->View().PrintLayout(), report, "建设成本项目列表", "");
  printer->PrintSetup(*db, grid->View().PrintLayout(), 3471, "建设成本项目列表");
  ASSERT_EQ(host.State.Printed.size(), 1u);
  const auto& p = host.State.Printed[0];
  EXPECT_EQ(p.reportNumber, 3471);
  EXPECT_EQ(p.title, "建设成本项目列表");
  EXPECT_EQ(p.printRights, host.State.PrintRightsValue);
  EXPECT_EQ(p.table.rows.size(), 1u);
  ASSERT_EQ(host.State.PrintSetups.size(), 1u);
  EXPECT_TRUE(host.State.PrintSetups[0].setupOnly);
}

class ScriptedHostTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = NewTestDatabase();
  ScriptedHost host{*db};
  common::Module& m = host.Module();
  suite::BaseService& base = host.Session().Base();

  std::int64_t Count(const std::string& sql) { return db->OpenResultset(sql).Get(0).AsInt(); }
};

TEST_F(ScriptedHostTest, LogsIntoTheTestDatabase) {
  EXPECT_EQ(base.Org().OrganizationID(), 1);
  EXPECT_EQ(base.UnitName(), "测试单位");
  EXPECT_EQ(base.Op().OperatorID(), 1);
  EXPECT_EQ(base.Op().OperatorName(), "测试员");
  EXPECT_EQ(base.Per().LoginDate(), "2024-03-15");
  EXPECT_EQ(base.Per().CurrentPeriod(), 3);
  EXPECT_EQ(base.Per().StartDate(), "2024-01-01");
  EXPECT_EQ(base.Per().EndDate(), "2024-12-31");
  EXPECT_EQ(base.AppTitle(), "会计核算系统");
  EXPECT_EQ(base.AmountDecimals(), 2);
  EXPECT_EQ(base.NumberDecimals(), 4);
  for (std::int32_t right : EveryRight()) EXPECT_TRUE(m.clsRight->HasRight(right, 0)) << right;
  // The module's references are the recording ones; the plain services are the session's own.
  EXPECT_EQ(m.clsEniv, host.Session().Services().clsEniv);
  EXPECT_NE(m.clsBase, host.Session().Services().clsBase);
  EXPECT_EQ(&m.clsBase->Connection(), db.get());
}

TEST_F(ScriptedHostTest, SettingsAreWrittenWhereTheHostKeepsThem) {
  host.State.AmountDecimals = 3;
  host.State.NumberDecimals = 1;
  EXPECT_EQ(base.AmountDecimals(), 3);
  EXPECT_EQ(base.NumberDecimals(), 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Setting WHERE lngModuleID = 1 AND strKey = '金额小数位' AND "
                  "strSetting = '3'"),
            1);
  host.State.AppTitle = "工程核算";
  EXPECT_EQ(m.clsBase->AppTitle(), "工程核算");
  EXPECT_EQ(host.State.AppTitle, "工程核算");

  // Another organization and operator are a new login; the module's references stay.
  auto* services = m.clsBase.get();
  host.State.OrganizationID = 7;
  host.State.OperatorID = 42;
  EXPECT_EQ(m.clsBase.get(), services);
  EXPECT_EQ(m.clsBase->Organization().OrganizationID(), 7);
  EXPECT_EQ(m.clsBase->Operator().OperatorID(), 42);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Organization WHERE lngOrganizationID = 7"), 1);
  EXPECT_EQ(m.clsBase->AmountDecimals(), 3);   // set for every organization
  EXPECT_TRUE(m.clsRight->HasRight(1609, 0));  // the new operator has the rights of the state

  // The business date moves into the period asked for.
  host.State.CurrentPeriod = 2;
  EXPECT_EQ(base.Per().LoginDate(), "2024-02-15");
  host.State.CurrentYear = 2025;
  EXPECT_EQ(base.Per().LoginDate(), "2025-02-15");
  EXPECT_EQ(host.State.CurrentPeriod, 2);
  host.State.StartDate = "2025-01-01";
  EXPECT_EQ(base.Per().StartDate(), "2025-01-01");

  host.State.NextIDs["Ratify"] = 40;
  std::int32_t id = 0;
  EXPECT_TRUE(m.clsBase->NewID("Ratify", id));
  EXPECT_EQ(id, 40);
  EXPECT_EQ(host.State.NextIDs["Ratify"], 41);
}

TEST_F(ScriptedHostTest, TheOrganizationTreeAnswersLeafAndList) {
  host.State.OrganizationID = 12;
  EXPECT_TRUE(host.State.LeafOrganization);
  host.State.LeafOrganization = false;
  EXPECT_FALSE(m.clsBase->Organization().IsLeafOrganization());
  host.State.OrganizationIDList = "(12,13,14)";
  EXPECT_EQ(m.clsBase->Organization().OrganizationIDList(12), "(12,13,14)");
  host.State.LeafOrganization = true;
  EXPECT_EQ(m.clsBase->Organization().OrganizationIDList(12), "(12)");
}

TEST_F(ScriptedHostTest, RightsAreTheOperatorsRows) {
  host.Deny(1609);
  EXPECT_FALSE(m.clsRight->HasRight(1609, 0));
  EXPECT_TRUE(m.clsRight->HasRight(1608, 0));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM OperatorRight WHERE lngOperatorID = 1 AND lngRightID = 1609"), 0);
  host.State.Denied.clear();
  EXPECT_TRUE(m.clsRight->HasRight(1609, 0));
  host.GrantOnly({14});
  EXPECT_EQ(Count("SELECT COUNT(*) FROM OperatorRight WHERE lngOperatorID = 1"), 1);
  EXPECT_TRUE(m.clsRight->HasRight(14, 1));
  ASSERT_EQ(host.State.RightsAsked.size(), 4u);
  EXPECT_EQ(host.State.RightsAsked.back().OperatorID, 1);
}

TEST_F(ScriptedHostTest, ScriptedAnswersStandInOnlyWhileSet) {
  ui::Scripted scripted;
  host.State.NewCardIDs = {77};
  EXPECT_EQ(m.clsCard->NewCard(130, {}, 1, 0), 77);
  EXPECT_TRUE(scripted.modal.Shown().empty());
  // Without one the host's card dialog shows.
  scripted.OnModal("frmBuildCostCard", [](ui::Driver& d) { d.Click("cmdCancel"); });
  EXPECT_EQ(m.clsCard->NewCard(130, {}, 1, 0), 0);
  EXPECT_EQ(scripted.modal.Shown(), std::vector<std::string>{"frmBuildCostCard"});
  ASSERT_EQ(host.State.Cards.size(), 2u);

  host.State.NewIDAvailable = false;
  std::int32_t id = 0;
  EXPECT_FALSE(m.clsBase->NewID("Ratify", id));
  host.State.ReportIDs[1806] = 91806;
  EXPECT_EQ(m.clsBase->Organization().ResolveReportID(1806), 91806);
  EXPECT_EQ(m.clsBase->Organization().ResolveReportID(1807), 1807);
  host.State.BusinessEditable = false;
  EXPECT_FALSE(m.clsBase->Organization().BusinessEditable());
  EXPECT_TRUE(m.clsBase->Organization().BaseDataEditable());
}

TEST_F(ScriptedHostTest, RecordsRegistrationsAndRaisesCommands) {
  ui::Form form("frmTest");
  form.LoadForm();
  auto control = m.clsSys->WindowManager().RegisterChild(form);
  ASSERT_EQ(host.ControlOf(form), control.get());
  int refreshed = 0, menuItem = -1;
  control->ToolRefresh.Connect([&] { ++refreshed; });
  control->ListEditMenu.Connect([&](int i) { menuItem = i; });
  host.ControlOf(form)->ToolRefresh();
  host.ControlOf(form)->ListEditMenu(5);
  EXPECT_EQ(refreshed, 1);
  EXPECT_EQ(menuItem, 5);
  control->AddNotice("124");
  control->AddNotice("125");
  control->ClearNotice("124");
  EXPECT_EQ(control->ChangeNotices(), std::vector<std::string>{"125"});
  m.clsSys->WindowManager().UnregisterChild(form);
  EXPECT_EQ(host.ControlOf(form), nullptr);
  EXPECT_EQ(host.State.Registered, std::vector<ui::Form*>{&form});
  EXPECT_EQ(host.State.Unregistered, std::vector<ui::Form*>{&form});
}

TEST_F(ScriptedHostTest, MessageAnswersComeFromTheQueueThenDefaults) {
  auto& pub = m.clsBaseClass->PublicFunctions();
  host.Answer(ui::vbNo);
  EXPECT_EQ(pub.HostMsgBox(0, "a", 36, "c"), ui::vbNo);
  EXPECT_EQ(pub.HostMsgBox(0, "b", 36, "c"), ui::vbYes);
  EXPECT_EQ(pub.HostMsgBox(0, "c", 64, "c"), ui::vbOK);
  EXPECT_EQ(host.Messages().size(), 3u);
  EXPECT_EQ(host.LastMessage(), "c");
}

TEST_F(ScriptedHostTest, MainWindowMenusAndActivation) {
  host::MainWindow& main = *m.MainForm;
  EXPECT_EQ(&main, &host.MainWindow());
  EXPECT_EQ(&main.Form(), &host.MainWindow().MainForm());
  main.mnuEditFilter().SetCaption("筛选(&F)");
  main.mnuEditFilter().SetEnabled(false);
  ui::MenuArray& items = main.mnuListEditMenu();
  ui::Menu& copy = items.Load(1);
  m.clsBaseClass->PublicFunctions().CopyMenu(main.mnuEditFilter(), copy);
  EXPECT_EQ(copy.Caption(), "筛选(&F)");
  EXPECT_FALSE(copy.Enabled());
  items.UnloadAbove(0);
  EXPECT_EQ(items.UBound(), 0);
  main.mnuEditEdit().SetEnabled(true);
  main.SetEditUnEnabled();
  EXPECT_FALSE(main.mnuEditEdit().Enabled());
  main.SetToolButtonEnabled("Print", true);
  EXPECT_TRUE(host.MainWindow().Host().FindToolButton("Print")->Enabled);

  ui::Form child("frmChild");
  child.Show();
  m.clsSys->WindowManager().RegisterChild(child);
  ui::Form other("frmOther");
  other.Show();
  m.clsSys->WindowManager().RegisterChild(other);
  EXPECT_EQ(main.ActiveForm(), &other);
  main.ChildActive(child.hWnd());
  EXPECT_EQ(main.ActiveForm(), &child);
  EXPECT_TRUE(child.IsActive());
  EXPECT_EQ(host.MainWindow().ChildActivated, std::vector<host::WindowHandle>{child.hWnd()});
}
