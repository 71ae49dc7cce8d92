// The project and contract list driven through ProjectClass on the test host: a small organization with
// a project tree, contracts under some of its projects, one inactive project and a project of another
// organization, over the host's own list 1196. The cards the list opens are replaced by hooks that note
// each call.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "contracts/frmListJobItem.h"
#include "host/ListView.h"
#include "host/MainControl.h"
#include "suite/ListGrid.h"
#include "suite/frmMain.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/Driver.h"
#include "ui/Input.h"
#include "ui/Screen.h"
#include "ui/Scripted.h"

namespace contractstest {

// Projects of organization 1: 01 (01-01 and 01-02 detail), 02 > 02-01 > 02-01-01 (detail), 03 inactive and
// detail; 09 belongs to organization 2. Contracts: two of 01-01, one of 01-02, one of the inactive 03, one
// of 09.
constexpr const char* kProjects = R"(
INSERT INTO Customer (lngCustomerID, strCustomerCode, strCustomerName, blnIsInActive) VALUES (1, '0001', '甲建筑公司', 0);
INSERT INTO Customer (lngCustomerID, strCustomerCode, strCustomerName, blnIsInActive) VALUES (2, '0002', '乙监理公司', 0);
INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, strUnit) VALUES (1, '01', '一号工程', 1, 0, 0, 1, '项');
INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, strUnit) VALUES (2, '01-01', '一号主楼', 1, 0, 1, 2, '项');
INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, strUnit) VALUES (3, '01-02', '一号附楼', 1, 0, 1, 2, '项');
INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, strUnit) VALUES (4, '02', '二号工程', 1, 0, 0, 1, '项');
INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, strUnit) VALUES (5, '02-01', '二号甲区', 1, 0, 0, 2, '项');
INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, strUnit) VALUES (6, '02-01-01', '二号甲区一段', 1, 0, 1, 3, '项');
INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, strUnit) VALUES (7, '03', '三号工程', 1, 1, 1, 1, '项');
INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, strUnit) VALUES (8, '09', '别处工程', 2, 0, 1, 1, '项');
INSERT INTO ProjectOrder (lngOrderID, lngProjectID, strOrderCode, strOrderName, lngCustomerID, blnIsClosed) VALUES (11, 2, 'HT-01', '主楼施工合同', 1, 0);
INSERT INTO ProjectOrder (lngOrderID, lngProjectID, strOrderCode, strOrderName, lngCustomerID, blnIsClosed) VALUES (12, 2, 'HT-02', '主楼监理合同', 2, 0);
INSERT INTO ProjectOrder (lngOrderID, lngProjectID, strOrderCode, strOrderName, lngCustomerID, blnIsClosed) VALUES (13, 3, 'HT-03', '附楼施工合同', 1, 0);
INSERT INTO ProjectOrder (lngOrderID, lngProjectID, strOrderCode, strOrderName, lngCustomerID, blnIsClosed) VALUES (14, 7, 'HT-09', '三号工程合同', 1, 1);
INSERT INTO ProjectOrder (lngOrderID, lngProjectID, strOrderCode, strOrderName, lngCustomerID, blnIsClosed) VALUES (15, 8, 'HT-99', '别处合同', 2, 0);
)";

// The view columns of list 1196 as the host draws them: 0 id, 1 停用, then the list fields.
constexpr int kMarkCol = 1;
constexpr int kCodeCol = 2;      // 在建工程编号
constexpr int kNameCol = 3;      // 在建工程名称
constexpr int kContractCol = 4;  // 合同号

class JobListTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  ui::Scripted scripted;
  support::TestProject project{host};
  std::vector<std::string> calls;

  void SetUp() override {
    Run(kProjects);
    auto& form = host.MainWindow().MainForm();
    form.mnuEditFilter.SetCaption("筛选(&F)");
    form.mnuEditColumn.SetCaption("栏目(&L)");
    form.mnuToolRefresh.SetCaption("刷新(&R)");
    form.mnuFilePrint.SetCaption("打印(&P)");
    form.mnuEditUse.SetCaption("使用(&U)");
    auto& h = project->Hooks();
    auto note = [this](std::string call) { calls.push_back(std::move(call)); };
    h.frmEnterPriceCard.ShowCard = [note](std::int32_t id, const std::string& text) {
      note("Funds " + std::to_string(id) + " " + text);
    };
    h.frmProDataCard.ShowCard = [note](std::int32_t id, const std::string& text) {
      note("Invoices " + std::to_string(id) + " " + text);
    };
    h.frmBalCKCard.Project = [note](const std::string& text) { note("CheckProject " + text); };
    h.frmBalCKCard.Show = [note](std::int16_t modal, ui::Form*) { note("Check " + std::to_string(modal)); };
  }
  void TearDown() override { ui::Screen::SetMousePointer(ui::vbDefault); }

  void Run(std::string_view statements) {
    for (std::string_view rest = statements; !rest.empty();) {
      auto end = rest.find(";\n");
      std::string statement(rest.substr(0, end));
      if (statement.find_first_not_of(" \n") != std::string::npos) db->Execute(statement);
      rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
    }
  }

  items::frmListJobItem& Open() {
    project->frmListJobItem_Show();
    return Window();
  }
  items::frmListJobItem& Window() {
    return dynamic_cast<items::frmListJobItem&>(project->Hooks().frmListJobItem.Instance());
  }
  suite::ListGrid& Grid() { return dynamic_cast<suite::ListGrid&>(*Window().ListGrid()); }
  host::ListView& View() { return Grid().View(); }
  host::MainControl& Control() { return *host.ControlOf(Window()); }
  ui::Driver Driver() { return ui::Driver(Window(), scripted); }
  suite::frmMain& Main() { return host.MainWindow().MainForm(); }
  template <class T>
  T& Get(std::string_view name, int index = -1) {
    return *Window().Find<T>(name, index);
  }

  // The texts of a view column, data rows only.
  std::vector<std::string> Column(int col) {
    std::vector<std::string> out;
    for (int r = 1; r < View().Rows(); ++r) out.push_back(View().CellText(r, col));
    return out;
  }
  // The list as "code" for project rows and "  contract" for contract rows.
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (int r = 1; r < View().Rows(); ++r) {
      const std::string code = View().CellText(r, kCodeCol);
      out.push_back(code.empty() ? "  " + View().CellText(r, kContractCol) : code);
    }
    return out;
  }
  // The row of a project code or of a contract number.
  int RowOf(const std::string& text) {
    for (int r = 1; r < View().Rows(); ++r)
      if (View().CellText(r, kCodeCol) == text || View().CellText(r, kContractCol) == text) return r;
    ADD_FAILURE() << "no row " << text;
    return 0;
  }
  // Makes the row current as a click on it does (the menus follow).
  void Select(const std::string& text) {
    int row = RowOf(text);
    const ui::FlexGrid& g = Grid().Grid();
    ui::Input::MouseClick(Get<ui::PictureBox>("pctDataGrid"), ui::vbLeftButton, 0,
                          g.ColPos(kNameCol) + g.ColWidth(kNameCol) / 2,
                          g.RowPos(row) + g.RowHeight(row) / 2);
    ASSERT_EQ(View().Row(), row) << text;
  }
  // A left click on the inactive mark of a row.
  void ClickMark(const std::string& text) {
    int row = RowOf(text);
    const ui::FlexGrid& g = Grid().Grid();
    const int x = g.ColPos(kMarkCol) + g.ColWidth(kMarkCol) / 2, y = g.RowPos(row) + g.RowHeight(row) / 2;
    ASSERT_EQ(View().HitTest(float(x), float(y)).Area, host::HitArea::MarkColumn);
    ui::Input::MouseClick(Get<ui::PictureBox>("pctDataGrid"), ui::vbLeftButton, 0, x, y);
  }
  // Pops the context menu up with the right mouse button on the list, choosing an item or none.
  const ui::PoppedMenu& RightClick(const std::string& choose = "") {
    if (!choose.empty()) scripted.menus.Choose(choose);
    ui::Input::MouseUp(Get<ui::PictureBox>("pctDataGrid"), ui::vbRightButton);
    return scripted.menus.Popups().back();
  }
  static bool ItemEnabled(const ui::PoppedMenu& menu, const std::string& caption) {
    auto it = std::find(menu.captions.begin(), menu.captions.end(), caption);
    if (it == menu.captions.end()) {
      ADD_FAILURE() << "no menu item " << caption;
      return false;
    }
    return menu.enabled[it - menu.captions.begin()];
  }
  std::string Calls() {
    std::string s;
    for (auto& c : calls) s += (s.empty() ? "" : ";") + c;
    calls.clear();
    return s;
  }
  // Codes of the inactive projects.
  std::string Inactive() {
    std::string s;
    for (auto rs = db->OpenResultset("Select strProjectCode From Project Where blnIsInActive = 1 Order By 1");
         !rs.Eof(); rs.MoveNext())
      s += (s.empty() ? "" : ",") + rs.Get(0).AsText();
    return s;
  }
  std::int64_t Count(const std::string& sql) { return db->OpenResultset(sql).Get(0).AsInt(); }
};

}  // namespace contractstest
