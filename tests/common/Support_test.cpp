// The scripted host that the window tests stand on: its list objects and its records.
#include <gtest/gtest.h>

#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "ui/Form.h"
#include "ui/Menu.h"

using namespace support;

class ScriptedListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db->ExecuteNative("CREATE TABLE Item (lngItemID INTEGER, strCode TEXT, dblAmount REAL)");
    db->Execute("INSERT INTO Item VALUES (1, '01', 10.5)");
    db->Execute("INSERT INTO Item VALUES (2, '02', 20)");
    db->Execute("INSERT INTO Item VALUES (3, '0201', 30)");
    ListDefinition def;
    def.Fields = {{"编码", "Item.strCode", "STRING", 20, 0, 0, true, 1, 1500, 501},
                  {"金额", "Item.dblAmount", "DOUBLE", 8, 2, 5, false, 0, 1200, 502}};
    def.Tables = " From Item";
    host.State.Lists.Definitions[1261] = def;
  }
  std::unique_ptr<sql::Connection> db = NewTestDatabase();
  ScriptedHost host{*db};
  host::ListFactory& lists = host.Module().clsBaseClass->Lists();
};

TEST_F(ScriptedListsTest, ListSetLoadsDefinitionsAndStoresTheOperatorsList) {
  auto set = lists.NewListSet();
  set->SetListID(1261);
  EXPECT_EQ(set->ListNumber(), 1261);
  EXPECT_EQ(set->FieldCount(), 2);
  EXPECT_EQ(set->FieldList(), "Item.strCode,Item.dblAmount");
  std::string cond, tables;
  set->QueryParts(cond, tables);
  EXPECT_EQ(tables, " From Item");
  int field = 0;
  EXPECT_TRUE(set->FieldOfViewField(502, field));
  EXPECT_EQ(field, 2);
  EXPECT_LE(set->UserListID(), 0);
  set->SetFieldWidth(1, 2000);
  set->Save();
  EXPECT_GT(set->UserListID(), 0);
  auto again = lists.NewListSet();
  again->SetListID(1261);
  EXPECT_EQ(again->FieldWidth(1), 2000);
  again->SetListID(999999999);  // no definition: the caller sets the fields
  EXPECT_EQ(again->FieldCount(), 0);
  again->SetFieldCount(3);
  EXPECT_EQ(again->FieldCount(), 3);
}

TEST_F(ScriptedListsTest, ListGridShowsThePagesResultSet) {
  auto grid = lists.NewListGrid();
  grid->SetPageCount(1);
  grid->SetPageRecordset(
      0, db->OpenResultset("Select lngItemID As ID, strCode, dblAmount From Item Order By 2"));
  grid->SetPageRowCount(0, 3);
  grid->PreparePage(0);
  auto& view = grid->View();
  EXPECT_EQ(view.Rows(), 4);
  EXPECT_EQ(view.CellText(0, 1), "strCode");
  EXPECT_EQ(view.CellText(2, 1), "02");
  EXPECT_EQ(view.CellValue(1, 2).AsDouble(), 10.5);
  grid->SetSortColumn(-1);  // list field 1 less 1, shown in grid column 1 here
  grid->FindText("020");
  EXPECT_EQ(view.Row(), 3);
  EXPECT_EQ(grid->PageRecordset(0).RowCount(), 3);
}

TEST_F(ScriptedListsTest, PrinterRecordsWhatWasPrinted) {
  auto grid = lists.NewListGrid();
  grid->SetPageCount(1);
  grid->SetPageRecordset(0, db->OpenResultset("Select strCode From Item"));
  grid->PreparePage(0);
  auto printer = lists.NewListPrinter();
  printer->Init(host.Module().clsRight->PrintRights().PrintRightsValue());
  std::int32_t report = 3471;
  printer->Print(*db, grid->PageRecordset(0), grid->View().PrintLayout(), report, "建设成本项目列表", "");
  ASSERT_EQ(host.State.Lists.Prints.size(), 1u);
  const auto& p = host.State.Lists.Prints[0];
  EXPECT_EQ(p.Kind, "Print");
  EXPECT_EQ(p.ReportNumber, 3471);
  EXPECT_EQ(p.PrintRights, host.State.PrintRightsValue);
  EXPECT_EQ(p.Captions, std::vector<std::string>{"strCode"});
}

TEST_F(ScriptedListsTest, ReportGridHoldsHeaderAndDataRows) {
  auto grid = lists.NewReportGrid();
  grid->SetFixedRows(2);
  auto rs = db->OpenResultset("Select strCode, dblAmount From Item Order By 1");
  grid->Bind(rs, rs.RowCount() + 2, rs.ColumnCount());
  EXPECT_EQ(grid->Rows(), 5);
  EXPECT_EQ(grid->CellText(1, 0), "strCode");
  EXPECT_EQ(grid->CellText(2, 0), "01");
  EXPECT_EQ(grid->CellValue(4, 1).AsDouble(), 30);
  int changedTo = -1;
  grid->AfterRowChange.Connect([&](int row) { changedTo = row; });
  grid->SetRow(3);
  EXPECT_EQ(changedTo, 3);
  bool cancel = false;
  grid->BeforeEdit.Connect([](int, int, bool& c) { c = true; });
  grid->BeforeEdit(2, 1, cancel);
  EXPECT_TRUE(cancel);
}

TEST(ScriptedHost, RecordsRegistrationsAndRaisesCommands) {
  auto db = NewTestDatabase();
  ScriptedHost host(*db);
  ui::Form form("frmTest");
  auto control = host.Module().clsSys->WindowManager().RegisterChild(form);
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
  host.Module().clsSys->WindowManager().UnregisterChild(form);
  EXPECT_EQ(host.ControlOf(form), nullptr);
  EXPECT_EQ(host.State.Unregistered.size(), 1u);
}

TEST(ScriptedHost, MessageAnswersComeFromTheQueueThenDefaults) {
  auto db = NewTestDatabase();
  ScriptedHost host(*db);
  auto& pub = host.Module().clsBaseClass->PublicFunctions();
  host.Answer(ui::vbNo);
  EXPECT_EQ(pub.HostMsgBox(0, "a", 36, "c"), ui::vbNo);
  EXPECT_EQ(pub.HostMsgBox(0, "b", 36, "c"), ui::vbYes);
  EXPECT_EQ(pub.HostMsgBox(0, "c", 64, "c"), ui::vbOK);
  EXPECT_EQ(host.Messages().size(), 3u);
  EXPECT_EQ(host.LastMessage(), "c");
}

TEST(ScriptedHost, MainWindowMenusAndActivation) {
  auto db = NewTestDatabase();
  ScriptedHost host(*db);
  host::MainWindow& main = *host.Module().MainForm;
  EXPECT_EQ(&main, &host.MainWindow());
  main.mnuEditFilter().SetCaption("筛选(&F)");
  main.mnuEditFilter().SetEnabled(false);
  ui::MenuArray& items = main.mnuListEditMenu();
  ui::Menu& copy = items.Load(1);
  host.Module().clsBaseClass->PublicFunctions().CopyMenu(main.mnuEditFilter(), copy);
  EXPECT_EQ(copy.Caption(), "筛选(&F)");
  EXPECT_FALSE(copy.Enabled());
  items.UnloadAbove(0);
  EXPECT_EQ(items.UBound(), 0);
  main.mnuEditEdit().SetEnabled(true);
  main.SetEditUnEnabled();
  EXPECT_FALSE(main.mnuEditEdit().Enabled());
  main.SetToolButtonEnabled("Print", true);
  EXPECT_TRUE(host.MainWindow().ToolButtons["Print"]);

  ui::Form child("frmChild");
  child.Show();
  ui::Form other("frmOther");
  other.Show();
  EXPECT_EQ(main.ActiveForm(), &other);
  main.ChildActive(child.hWnd());
  EXPECT_EQ(main.ActiveForm(), &child);
  EXPECT_EQ(host.MainWindow().ChildActivated, std::vector<host::WindowHandle>{child.hWnd()});
}
