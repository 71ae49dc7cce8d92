// The project and contract list: what it lists, the find kinds and sorting, show-all, the inactive flag,
// the menus and buttons with their states, the cards, the tools it opens, change notices, activation,
// printing, its ProjectClass members, keys and layout.
#include <string>
#include <vector>

#include "ListJobItemFixture.h"
#include "support/StatementRecorder.h"

namespace contractstest {
namespace {

using Strings = std::vector<std::string>;

// The code column of the nine rows that organization 1 shows with show-all off, in code order.
// Each contract row is indented by two spaces and follows its project, e.g. "  HT-01" and "
// HT-02" under "01-01". Project "03" is inactive and appears only when every project is shown;
// "09" belongs to another organization and never appears.
const Strings kActiveRows = {"01",      "01-01", "  HT-01", "  HT-02", "01-02",
                             "  HT-03", "02",    "02-01",   "02-01-01"};
// The fixed start of the list query. Tests pass it to recorder.Containing to pick the list query
// out of the other statements, so the number of matches counts how many times the list was loaded.
constexpr const char* kLeading =
    "Select ProjectName.lngProjectID As id,decode(ProjectName.blnIsInActive,1,'√','') As \"停用\",";
// The whole where condition with show-all off. Showing every project drops the blnIsInActive=0
// term, and the organization term stays.
constexpr const char* kOrgOneActive =
    "ProjectName.lngProjectID > 0 and  ProjectName.blnIsInActive=0 And ProjectName.lngOrganizationId = 1";

TEST_F(JobListTest, OpensOnTheActiveProjectsOfTheOrganizationEachFollowedByItsContracts) {
  // The recorder is created before Open so that it also captures the statements run while the
  // window loads.
  support::StatementRecorder recorder(*db);
  auto& w = Open();

  EXPECT_TRUE(w.IsLoaded());
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.Caption(), "在建工程列表");
  EXPECT_EQ(w.HelpContextID(), 94406);
  EXPECT_EQ(w.OwnerForm(), &Main());
  // The window is registered exactly once. Later tests rely on this count staying at one after the
  // window is shown again or fails to load.
  EXPECT_EQ(host.State.Registered, std::vector<ui::Form*>{&w});
  EXPECT_EQ(host.State.WaitShown, 1);
  EXPECT_EQ(host.State.WaitUnloaded, 1);
  EXPECT_EQ(host.State.PicturesLoaded, (std::vector<std::pair<int, int>>{{101, 2}}));
  EXPECT_EQ(Grid().PageCount(), 1);
  EXPECT_EQ(Grid().ListSet().ListNumber(), 1196);

  // The queries: the count and the list of the organization's active projects, by the code sort key.
  auto counts = recorder.Containing(" Select count(*)  As Num From ");
  // A single count query shows the list was built once during loading. Checking the end of the
  // statement proves nothing follows the organization term.
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_TRUE(counts[0].ends_with(std::string(" Where ") + kOrgOneActive)) << counts[0];
  auto lists = recorder.Containing(kLeading);
  ASSERT_EQ(lists.size(), 1u);
  EXPECT_TRUE(
      lists[0].starts_with(std::string(kLeading) + "ProjectName.strProjectCode As \"在建工程编号\","));
  // The list is ordered by the hidden sort-key column, not by the shown code, and ascending, which
  // matches find kind 0 being selected.
  EXPECT_TRUE(lists[0].ends_with(std::string(" where ") + kOrgOneActive +
                                 " ORDER BY ProjectName.strProjectCodeSort Asc "))
      << lists[0];

  EXPECT_EQ(Rows(), kActiveRows);
  // Every mark cell is empty because only active projects are listed; contract rows show their
  // project's mark.
  EXPECT_EQ(Column(kMarkCol), Strings(9, ""));
  // The page count includes contract rows: 6 projects plus 3 contracts make the 9 rows.
  EXPECT_EQ(Grid().PageRowCount(0), 9);
  // A contract row carries its project's ID.
  EXPECT_EQ(View().CellValue(RowOf("HT-02"), 0).AsInt(), 2);

  // The find row: the five sortable columns, the code first and shown.
  auto& kinds = Get<ui::ComboBox>("cboFindKind");
  ASSERT_EQ(kinds.ListCount(), 5);
  EXPECT_EQ(kinds.List(0), "在建工程编号");
  EXPECT_EQ(kinds.List(2), "合同号");
  EXPECT_EQ(kinds.ListIndex(), 0);
  EXPECT_EQ(kinds.ItemData(0), 50);
  // The find box shows the current row's value in the sort column; after loading that is the first
  // row's code.
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "01");
  EXPECT_TRUE(Get<ui::CommandButton>("cmdAgain").Enabled());

  // Buttons and the host's menus for the first row, a total project.
  const Strings captions = {"编辑", "拨入(P)", "审批核对(N)", "发票(V)"};
  // The four cmdEAR buttons share one control array. As the later tests show, index 1 opens funds,
  // 2 the check and 3 invoices.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Get<ui::CommandButton>("cmdEAR", i).Caption(), captions[size_t(i)]);
  EXPECT_TRUE(Get<ui::CommandButton>("cmdEAR", 0).Enabled());
  EXPECT_TRUE(Get<ui::CommandButton>("cmdEAR", 2).Enabled());
  EXPECT_TRUE(Get<ui::CheckBox>("chkShowall").Enabled());
  EXPECT_TRUE(Main().mnuEditEdit.Enabled());
  // The host's New item stays disabled; new projects and contracts come only from the popup menu.
  EXPECT_FALSE(Main().mnuEditNew.Enabled());
  EXPECT_TRUE(Main().mnuEditDel.Enabled());
  EXPECT_TRUE(Main().mnuEditInActive.Enabled());
  // The inactive item is enabled for a project row but hidden in the host's menu; the popup item
  // and EditInActive still reach it.
  EXPECT_FALSE(Main().mnuEditInActive.Visible());
  EXPECT_FALSE(Main().mnuEditInActive.Checked());
  EXPECT_EQ(Main().mnuEditInActive.Caption(), "作废(&H)");
  EXPECT_EQ(Main().mnuEditEdit.Caption(), "修改(&E)");
  EXPECT_EQ(Main().mnuEditShowAll.Caption(), "全部显示(&W)");
  EXPECT_TRUE(Main().mnuEditShowAll.Enabled());
  EXPECT_FALSE(Main().mnuEditShowAll.Checked());
  EXPECT_TRUE(Main().mnuFilePrintSetup.Enabled());
  EXPECT_GT(host.MainWindow().ToolBarSets, 0);

  // Activation told the host.
  EXPECT_TRUE(w.IsActive());
  EXPECT_EQ(project.Module().HelpFile, "Zuv41.chm");
  ASSERT_FALSE(host.State.Activated.empty());
  // The host is given the window handle as a decimal string.
  EXPECT_EQ(host.State.Activated.back(), std::to_string(w.hWnd()));
}

TEST_F(JobListTest, ShownTwiceItStaysOneWindowAndBecomesTheActiveChild) {
  auto& w = Open();
  // Showing the window again reuses the loaded instance rather than creating a second one, and
  // makes it the active child.
  project->frmListJobItem_Show();
  EXPECT_EQ(&Window(), &w);
  EXPECT_EQ(host.State.Registered.size(), 1u);
  ASSERT_FALSE(host.MainWindow().ChildActivated.empty());
  EXPECT_EQ(host.MainWindow().ChildActivated.back(), w.hWnd());
}

TEST_F(JobListTest, ShowAllOffHidesInactiveProjectsAndTheirContracts) {
  Open();
  EXPECT_EQ(Rows(), kActiveRows);

  support::StatementRecorder recorder(*db);
  // Ticking the box reloads with a query that has no blnIsInActive=0 term. Inactive project 03 and
  // its contract HT-09 are appended, and both show the mark because a contract row shows its
  // project's mark.
  Driver().Check("chkShowall", 1);
  EXPECT_TRUE(Grid().ShowAll());
  EXPECT_TRUE(recorder.Containing("blnIsInActive=0").empty());
  Strings all = kActiveRows;
  all.insert(all.end(), {"03", "  HT-09"});
  EXPECT_EQ(Rows(), all);
  Strings marks(9, "");
  marks.insert(marks.end(), {"√", "√"});
  EXPECT_EQ(Column(kMarkCol), marks);
  EXPECT_TRUE(Main().mnuEditShowAll.Checked());

  // The host's "全部显示" turns both the box and its own mark.
  Control().EditShowAll();
  EXPECT_EQ(Get<ui::CheckBox>("chkShowall").Value(), ui::vbUnchecked);
  EXPECT_FALSE(Main().mnuEditShowAll.Checked());
  EXPECT_EQ(Rows(), kActiveRows);
  RightClick("全部显示(&W)");
  EXPECT_EQ(Get<ui::CheckBox>("chkShowall").Value(), ui::vbChecked);
  // 11 rows: the 9 active ones plus 03 and HT-09.
  EXPECT_EQ(Rows().size(), 11u);
}

// A view without a condition of its own, every project shown: the organization is the only condition.
TEST_F(JobListTest, WithoutAnyOtherConditionTheOrganizationStillFiltersTheList) {
  // A blank view condition leaves only the organization term. That is why the fragment has two
  // spaces after "where".
  db->Execute("UPDATE View1 SET strCondition = ' ' WHERE lngViewID = 1196");
  Open();
  EXPECT_EQ(Rows(), kActiveRows);
  support::StatementRecorder recorder(*db);
  Driver().Check("chkShowall", 1);
  auto lists = recorder.Containing(kLeading);
  ASSERT_EQ(lists.size(), 1u);
  // With every project shown and no view condition, the organization term is the only thing left
  // to filter the rows.
  EXPECT_NE(lists[0].find(" where  ProjectName.lngOrganizationId = 1 ORDER BY "), std::string::npos)
      << lists[0];
  const Strings rows = Rows();
  EXPECT_EQ(rows.size(), 11u);
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "09"), 0);  // another organization's
}

TEST_F(JobListTest, ABusinessReadOnlyOrganizationCannotShowAllNorChangeAnything) {
  // The flag is set before Open because the window reads it while loading.
  host.State.BusinessEditable = false;
  Open();
  Select("01-01");
  EXPECT_FALSE(Get<ui::CheckBox>("chkShowall").Enabled());
  EXPECT_FALSE(Main().mnuEditShowAll.Enabled());
  // Edit stays enabled because it only opens a card.
  EXPECT_TRUE(Main().mnuEditEdit.Enabled());
  EXPECT_FALSE(Main().mnuEditDel.Enabled());
  EXPECT_FALSE(Main().mnuEditInActive.Enabled());
  // Button 0 (edit) is left out of the loop; only funds, check and invoices must be disabled.
  for (int i : {1, 2, 3}) EXPECT_FALSE(Get<ui::CommandButton>("cmdEAR", i).Enabled()) << i;
  const auto& menu = RightClick();
  for (const char* item : {"新增工程(&J)", "新增合同(&K)", "删除(&D)", "资金拨入(&Z)", "开票登记(&P)",
                           "审批核对(&H)", "停用(&H)", "全部显示(&W)"})
    EXPECT_FALSE(ItemEnabled(menu, item)) << item;
  EXPECT_TRUE(ItemEnabled(menu, "修改(&E)"));
}

// Within each project's group its contract rows follow it (ascending) or precede it (descending),
// whatever column the list is sorted by.
void ExpectContractsWithTheirProject(host::ListView& view, bool ascending) {
  // Row 0 is the caption row, so every loop starts at row 1. A contract row is recognised by its
  // empty code cell.
  const int rows = view.Rows();
  for (int r = 1; r < rows; ++r) {
    if (!view.CellText(r, kCodeCol).empty()) continue;  // a project row
    const auto id = view.CellValue(r, 0).AsInt();
    // The neighbour towards the project is a row of the same project.
    const int neighbour = ascending ? r - 1 : r + 1;
    // A contract row with no neighbour on the project's side, such as row 1 when ascending, means
    // it was separated from its project.
    ASSERT_TRUE(neighbour >= 1 && neighbour < rows) << "contract row " << r << " at the edge";
    EXPECT_EQ(view.CellValue(neighbour, 0).AsInt(), id) << "contract row " << r;
  }
  // Every project shows once, and its contracts are right beside it.
  std::vector<std::int64_t> seen;
  for (int r = 1; r < rows; ++r)
    if (!view.CellText(r, kCodeCol).empty()) seen.push_back(view.CellValue(r, 0).AsInt());
  std::sort(seen.begin(), seen.end());
  // After sorting, any adjacent equal IDs mean a project row appears twice, i.e. its group was
  // split.
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST_F(JobListTest, SortingByAnyColumnButTheNameKeepsContractRowsUnderTheirProject) {
  Open();
  struct Case {
    std::string kind;
    std::string key;  // the sort key of the query
  };
  // Only the name kind changes the sort key. The three contract kinds sort by project code, so
  // their rows stay in project groups.
  const Case cases[] = {
      {"在建工程编号", "ProjectName.strProjectCodeSort"}, {"在建工程名称", "ProjectName.strProjectNameSort"},
      {"合同号", "ProjectName.strProjectCodeSort"},       {"合同名称", "ProjectName.strProjectCodeSort"},
      {"合同单位", "ProjectName.strProjectCodeSort"},
  };
  for (const Case& c : cases) {
    // Selecting the same kind a second time flips the direction. The direction is read back from
    // the grid instead of assumed, because the kind that is already sorted flips on its first
    // selection.
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(c.kind + (pass ? " again" : ""));
      support::StatementRecorder recorder(*db);
      Driver().Select("cboFindKind", c.kind);
      // The code column is chosen first while it sorts already: it flips to descending straight away.
      const bool ascending = Grid().SortOrder() == 1;
      // Each selection reloads exactly once, with an ORDER BY that matches the grid's direction.
      EXPECT_EQ(recorder.Containing(" ORDER BY " + c.key + (ascending ? " Asc " : " Desc ")).size(), 1u);
      EXPECT_EQ(Rows().size(), kActiveRows.size());
      ExpectContractsWithTheirProject(View(), ascending);
    }
  }
  // By code descending: the groups in reverse, each project after its contracts.
  Driver().Select("cboFindKind", "在建工程编号");
  // The loop ended on another kind, so the first selection sorts by code ascending (order 1), and
  // the second flips it to descending.
  ASSERT_EQ(Grid().SortOrder(), 1);
  Driver().Select("cboFindKind", "在建工程编号");
  // Descending reverses the groups and puts each project after its contracts, e.g. HT-03 before
  // 01-02.
  EXPECT_EQ(Rows(),
            (Strings{"02-01-01", "02-01", "02", "  HT-03", "01-02", "  HT-02", "  HT-01", "01-01", "01"}));
  // After the reload the find box follows the new first row.
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "02-01-01");

  // A double-click on a caption sorts too; past the find kinds it does nothing.
  const ui::FlexGrid& g = Grid().Grid();
  auto dblClickCaption = [&](int col) {
    // The lambda double-clicks the middle of the caption cell of the given column.
    ui::Input::DblClick(Get<ui::PictureBox>("pctDataGrid"), ui::vbLeftButton, 0,
                        g.ColPos(col) + g.ColWidth(col) / 2, g.RowHeight(0) / 2);
  };
  dblClickCaption(kNameCol);
  EXPECT_EQ(Get<ui::ComboBox>("cboFindKind").Text(), "在建工程名称");
  // A newly chosen kind starts ascending, so the order is 1 even though the previous sort was
  // descending.
  EXPECT_EQ(Grid().SortOrder(), 1);
  const int sortColumn = Grid().SortColumn();
  dblClickCaption(7);  // 计量单位: no find kind
  // Column 7 has no find kind, so the double-click leaves the sort as it was.
  EXPECT_EQ(Grid().SortColumn(), sortColumn);
}

TEST_F(JobListTest, FindTextFollowsTheRowAndFindAgainWalksTheMatches) {
  Open();
  auto& find = Get<ui::TextBox>("txtFind");
  // Typing moves the selection to the first row whose code matches the text.
  Driver().Type("txtFind", "02-01");
  EXPECT_EQ(View().Row(), RowOf("02-01"));
  Driver().Click("cmdAgain");  // "02-01-01" begins with it
  EXPECT_EQ(View().Row(), RowOf("02-01-01"));
  Driver().Click("cmdAgain");  // the last row
  // Find-again on the last row finds nothing further and disables the button.
  EXPECT_FALSE(Get<ui::CommandButton>("cmdAgain").Enabled());

  // A click shows the row's value in the sort column; a contract row has none there.
  Select("01-02");
  EXPECT_EQ(find.Text(), "01-02");
  Select("HT-03");
  EXPECT_EQ(find.Text(), "");
  // An arrow key on the caption row starts at the first row.
  View().SetRow(0);
  // With the caption row current, the down key goes to row 1 and refreshes the find text.
  ui::Input::PressKey(Get<ui::PictureBox>("pctDataGrid"), ui::vbKeyDown);
  EXPECT_EQ(View().Row(), 1);
  EXPECT_EQ(find.Text(), "01");
}

TEST_F(JobListTest, SettingAProjectInactiveSetsEveryProjectBelowIt) {
  Open();
  Select("02");
  RightClick("停用(&H)");
  // The project and every code starting with "02-" become inactive; 03 was already inactive in the
  // fixture. Inactive() lists the inactive codes, joined by commas.
  EXPECT_EQ(Inactive(), "02,02-01,02-01-01,03");
  ASSERT_FALSE(host.State.ExecutedSql.empty());
  EXPECT_EQ(host.State.ExecutedSql.back(),
            "UPDATE Project SET blnIsInActive = 1 WHERE strProjectCode = '02' Or strProjectCode like '02-%'");
  // Setting the flag asks no question; only clearing may ask.
  EXPECT_TRUE(host.Messages().empty());
  // Reloaded without them.
  EXPECT_EQ(Rows(), (Strings{"01", "01-01", "  HT-01", "  HT-02", "01-02", "  HT-03"}));

  // The host's 作废 command and a click on the mark (every project shown) do the same.
  Select("01-02");
  Control().EditInActive();
  EXPECT_EQ(Inactive(), "01-02,02,02-01,02-01-01,03");
  Driver().Check("chkShowall", 1);
  // With show-all on, clicking 01's mark sets 01, 01-01 and 01-02. All 11 rows are then marked,
  // contract rows included.
  ClickMark("01");
  EXPECT_EQ(Inactive(), "01,01-01,01-02,02,02-01,02-01-01,03");
  EXPECT_EQ(Column(kMarkCol), Strings(11, "√"));
}

TEST_F(JobListTest, ClearingClearsTheAncestorsAndTheProjectsBelowOnlyOnYes) {
  struct Case {
    std::string select;
    int answer;  // 0: no question
    std::string inactive;
  };
  // Each case starts with 02, 02-01, 02-01-01 and 01-02 inactive, plus 03 from the fixture.
  // Clearing 02-01 with Yes also clears 02-01-01 and leaves 01-02,03. With No, 02-01-01 stays
  // inactive. 02-01-01 has nothing inactive below it, so no question is asked.
  const Case cases[] = {
      {"02-01", ui::vbYes, "01-02,03"},
      {"02-01", ui::vbNo, "01-02,02-01-01,03"},
      {"02-01-01", 0, "01-02,03"},  // nothing inactive below: nobody is asked
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.select + " " + std::to_string(c.answer));
    // The flags are set again on every pass because the previous pass cleared some of them.
    db->Execute(
        "UPDATE Project SET blnIsInActive = 1 WHERE strProjectCode IN ('02', '02-01', '02-01-01', '01-02')");
    Open();
    Driver().Check("chkShowall", 1);
    Select(c.select);
    host.State.ExecutedSql.clear();
    const size_t messages = host.Messages().size();
    // An answer is queued only for the cases that expect a question.
    if (c.answer) host.Answer(c.answer);
    Control().EditInActive();
    EXPECT_EQ(Inactive(), c.inactive);
    if (c.answer) {
      ASSERT_EQ(host.Messages().size(), messages + 1);
      EXPECT_EQ(host.Messages().back().Text, "是否取消所有下级的停用标记");
      EXPECT_EQ(host.Messages().back().Flags, ui::vbYesNo);
      EXPECT_EQ(host.Messages().back().Caption, "在建工程列表");
      EXPECT_EQ(host.Messages().back().Owner, Window().hWnd());
    } else {
      EXPECT_EQ(host.Messages().size(), messages);
    }
    // The project and its ancestors always; the projects below first, on Yes.
    const std::string ancestors =
        c.select == "02-01"
            ? "UPDATE Project SET blnIsInActive = 0 WHERE strProjectCode  in  ('02-01','02')"
            : "UPDATE Project SET blnIsInActive = 0 WHERE strProjectCode  in  ('02-01-01','02-01','02')";
    Strings expected = {ancestors};
    // On Yes, the statement for the projects below runs before the one for the ancestors.
    if (c.answer == ui::vbYes)
      expected.insert(expected.begin(),
                      "UPDATE Project SET blnIsInActive = 0 WHERE strProjectCode='02-01' Or strProjectCode "
                      "like '02-01-%'");
    EXPECT_EQ(host.State.ExecutedSql, expected);
    // The list shows the new marks.
    EXPECT_EQ(View().CellText(RowOf("02"), kMarkCol), "");
    EXPECT_EQ(View().CellText(RowOf("01-02"), kMarkCol), "√");
    // Unloading makes the next pass load the window afresh.
    Window().UnloadForm();
  }
}

TEST_F(JobListTest, AFailingAncestorClearTakesBackTheProjectsBelow) {
  db->Execute("UPDATE Project SET blnIsInActive = 1 WHERE strProjectCode IN ('02', '02-01', '02-01-01')");
  // The trigger aborts only the clearing of 02. The statement for the projects below succeeds, and
  // the ancestors statement that follows it fails.
  db->ExecuteNative(
      "CREATE TRIGGER keep02 BEFORE UPDATE OF blnIsInActive ON Project WHEN OLD.strProjectCode = '02' "
      "AND NEW.blnIsInActive = 0 BEGIN SELECT RAISE(ABORT, 'kept'); END");
  Open();
  Driver().Check("chkShowall", 1);
  Select("02-01");
  host.Answer(ui::vbYes);
  support::StatementRecorder recorder(*db);
  Control().EditInActive();
  // Both statements were attempted and one of them failed.
  ASSERT_EQ(host.State.ExecutedSql.size(), 2u);
  ASSERT_EQ(host.State.SqlErrors.size(), 1u);
  // 02-01-01 is still inactive, so the first statement's change was undone along with the failed
  // one.
  EXPECT_EQ(Inactive(), "02,02-01,02-01-01,03");       // the projects below are active no more than before
  EXPECT_TRUE(recorder.Containing(kLeading).empty());  // not reloaded
}

TEST_F(JobListTest, AContractRowCannotBeMarkedInactive) {
  Open();
  Select("01-01");
  // A project row offers the item, which shows the popup is not disabled as a whole.
  EXPECT_TRUE(ItemEnabled(RightClick(), "停用(&H)"));
  Select("HT-01");
  EXPECT_FALSE(Main().mnuEditInActive.Enabled());
  const auto& menu = RightClick();
  EXPECT_FALSE(ItemEnabled(menu, "停用(&H)"));
  EXPECT_TRUE(ItemEnabled(menu, "修改(&E)"));
  EXPECT_TRUE(ItemEnabled(menu, "删除(&D)"));
  // EditInActive on a contract row changes nothing; neither does clicking HT-09's mark.
  Control().EditInActive();
  Driver().Check("chkShowall", 1);
  ClickMark("HT-09");  // the contract of the inactive project shows its mark
  EXPECT_TRUE(host.State.ExecutedSql.empty());
  EXPECT_EQ(Inactive(), "03");

  // Without the project right no project is marked either.
  Window().UnloadForm();
  // With 1600 denied, the inactive and delete items are disabled even on a project row, and
  // EditInActive does nothing.
  host.Deny(1600);
  Open();
  Select("01-01");
  EXPECT_FALSE(Main().mnuEditInActive.Enabled());
  EXPECT_FALSE(Main().mnuEditDel.Enabled());
  Control().EditInActive();
  EXPECT_EQ(Inactive(), "03");
}

TEST_F(JobListTest, FundsAndInvoicesNeedADetailProjectAndTheirRights) {
  Open();
  struct Case {
    std::string row;
    bool detail;
  };
  // 01 and 02-01 have subprojects and so are not detail projects. A contract row counts as a
  // detail row because its project, here 01-02 for HT-03, is one. The check button (2) stays
  // enabled in every case.
  for (const Case& c : {Case{"01", false}, Case{"02-01", false}, Case{"01-01", true}, Case{"HT-03", true}}) {
    SCOPED_TRACE(c.row);
    Select(c.row);
    EXPECT_EQ(Get<ui::CommandButton>("cmdEAR", 1).Enabled(), c.detail);
    EXPECT_EQ(Get<ui::CommandButton>("cmdEAR", 3).Enabled(), c.detail);
    EXPECT_TRUE(Get<ui::CommandButton>("cmdEAR", 2).Enabled());
    const auto& menu = RightClick();
    EXPECT_EQ(ItemEnabled(menu, "资金拨入(&Z)"), c.detail);
    EXPECT_EQ(ItemEnabled(menu, "开票登记(&P)"), c.detail);
    EXPECT_TRUE(ItemEnabled(menu, "审批核对(&H)"));
  }
  // The last popup's full caption list, separators included, fixes the menu's order.
  EXPECT_EQ(scripted.menus.Popups().back().captions,
            (Strings{"修改(&E)", "新增工程(&J)", "新增合同(&K)", "删除(&D)", "-", "资金拨入(&Z)",
                     "开票登记(&P)", "审批核对(&H)", "-", "停用(&H)", "全部显示(&W)", "-", "使用(&U)",
                     "筛选(&F)", "栏目(&L)", "-", "刷新(&R)", "打印(&P)"}));

  // The tools open for the row's project: a contract row's is its project.
  Driver().Click("cmdEAR", 1);
  Driver().Click("cmdEAR", 3);
  Driver().Click("cmdEAR", 2);
  EXPECT_EQ(Calls(), "Funds 3 01-02 一号附楼;Invoices 3 01-02 一号附楼;CheckProject 01-02 一号附楼;Check 1");
  Select("01-01");
  RightClick("资金拨入(&Z)");
  RightClick("开票登记(&P)");
  RightClick("审批核对(&H)");
  EXPECT_EQ(Calls(), "Funds 2 01-01 一号主楼;Invoices 2 01-01 一号主楼;CheckProject 01-01 一号主楼;Check 1");

  // Each behind its right.
  host.Deny(1602);
  host.Deny(1603);
  host.Deny(1604);
  Driver().Click("cmdEAR", 1);
  Driver().Click("cmdEAR", 2);
  Driver().Click("cmdEAR", 3);
  RightClick("资金拨入(&Z)");
  EXPECT_EQ(Calls(), "");
}

TEST_F(JobListTest, AnEmptyListDisablesEditDeleteAndTheInactiveItem) {
  // Organization 3 has no projects, so the grid holds only its caption row.
  host.State.OrganizationID = 3;
  Open();
  EXPECT_EQ(View().Rows(), 1);
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "");
  EXPECT_FALSE(Get<ui::CommandButton>("cmdAgain").Enabled());
  EXPECT_FALSE(Main().mnuEditEdit.Enabled());
  EXPECT_FALSE(Main().mnuEditDel.Enabled());
  EXPECT_FALSE(Main().mnuEditInActive.Enabled());
  EXPECT_FALSE(Get<ui::CommandButton>("cmdEAR", 1).Enabled());
  const auto& menu = RightClick();
  for (const char* item : {"修改(&E)", "删除(&D)", "停用(&H)", "资金拨入(&Z)", "开票登记(&P)"})
    EXPECT_FALSE(ItemEnabled(menu, item)) << item;
  EXPECT_TRUE(ItemEnabled(menu, "新增工程(&J)"));
  EXPECT_TRUE(ItemEnabled(menu, "审批核对(&H)"));
  // Edit, delete and inactive do nothing without a row, and the members return 0 and an empty
  // name.
  Control().EditEdit();
  Control().EditDel();
  Control().EditInActive();
  EXPECT_TRUE(host.State.Cards.empty());
  EXPECT_TRUE(host.State.ExecutedSql.empty());
  EXPECT_EQ(project->frmListJobItem_ListID(), 0);
  EXPECT_EQ(project->frmListJobItem_GetNewProjectName(), "");
  // The check then covers every project.
  Driver().Click("cmdEAR", 2);
  // Without a current row the check is run for every project.
  EXPECT_EQ(Calls(), "CheckProject 所有的工程;Check 1");
}

TEST_F(JobListTest, EditOpensTheProjectCardOrTheContractCard) {
  Open();
  // A set EditCardResult keeps the host's card from showing a form; the test only records the
  // call.
  host.State.EditCardResult = 0;
  Select("01-01");
  Control().EditEdit();
  Select("HT-02");
  // The card opens only once the popup menu has closed.
  RightClick("修改(&E)");  // the card opens once the menu is gone
  Select("HT-03");
  // Double-clicking a data cell, here the name of HT-03, edits that row.
  ui::Input::DblClick(Get<ui::PictureBox>("pctDataGrid"), ui::vbLeftButton, 0,
                      Grid().Grid().ColPos(kNameCol) + 10,
                      Grid().Grid().RowPos(RowOf("HT-03")) + Grid().Grid().RowHeight(1) / 2);
  ASSERT_EQ(host.State.Cards.size(), 3u);
  // Kind 125 is the project card with project ID 2 (01-01); kind 124 is the contract card with
  // contract IDs 12 and 13.
  const std::pair<int, std::int32_t> expected[] = {{125, 2}, {124, 12}, {124, 13}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(host.State.Cards[i].Op, "EditCard");
    EXPECT_EQ(host.State.Cards[i].Kind, expected[i].first);
    EXPECT_EQ(host.State.Cards[i].ID, expected[i].second);
    EXPECT_EQ(host.State.Cards[i].Flag1, 0);
  }
  // The window is enabled again after the card returns.
  EXPECT_TRUE(Window().Enabled());

  // The host's own contract card shows the contract.
  host.State.EditCardResult.reset();
  std::string shown;
  scripted.OnModal("frmOrderCard", [&](ui::Driver& d) {
    shown = d.form().Find<ui::TextBox>("txtCode")->Text();
    d.Click("cmdCancel");
  });
  Control().EditEdit();
  EXPECT_EQ(shown, "HT-03");
  EXPECT_TRUE(Window().Enabled());
}

TEST_F(JobListTest, DeleteNeedsTheRightOfTheRowsKindAndReloads) {
  Open();
  Select("HT-03");
  // Denying 1601 blocks contract deletion, so no card call is made.
  host.Deny(1601);
  Control().EditDel();
  EXPECT_TRUE(host.State.Cards.empty());
  host.State.Denied.clear();
  scripted.messages.Answer(ui::vbYes);
  Control().EditDel();
  ASSERT_EQ(host.State.Cards.size(), 1u);
  EXPECT_EQ(host.State.Cards[0].Op, "DeleteCard");
  EXPECT_EQ(host.State.Cards[0].Kind, 124);
  EXPECT_EQ(host.State.Cards[0].ID, 13);
  // The confirmation comes from the host, whose message names the contract by code and name.
  EXPECT_EQ(host.State.Cards[0].Flag2, 1);  // the host asks first
  EXPECT_EQ(scripted.messages.Shown().back().text, "确实要删除合同“HT-03 附楼施工合同”吗？");
  EXPECT_EQ(Count("Select Count(*) From ProjectOrder Where lngOrderID = 13"), 0);
  // The contract row is deleted from the database and the list is reloaded without HT-03.
  EXPECT_EQ(Rows(), (Strings{"01", "01-01", "  HT-01", "  HT-02", "01-02", "02", "02-01", "02-01-01"}));

  host.State.DeleteCardResult = false;
  Select("02-01-01");
  // Denying 1600 blocks deleting a project. Once allowed, the card is called with project ID 6
  // even though the host reports failure.
  host.Deny(1600);
  RightClick("删除(&D)");
  EXPECT_EQ(host.State.Cards.size(), 1u);
  host.State.Denied.clear();
  RightClick("删除(&D)");
  ASSERT_EQ(host.State.Cards.size(), 2u);
  EXPECT_EQ(host.State.Cards[1].Kind, 125);
  EXPECT_EQ(host.State.Cards[1].ID, 6);
}

TEST_F(JobListTest, NewProjectsAndContractsComeFromTheMenuAndTheChangeNoticeReloads) {
  Open();
  Control().EditNew();  // the host's 新增 does nothing here
  EXPECT_TRUE(host.State.Cards.empty());

  // Each new card is followed by a ReloadCards call of the same kind.
  host.State.NewCardIDs = {0};
  RightClick("新增工程(&J)");
  ASSERT_EQ(host.State.Cards.size(), 2u);
  EXPECT_EQ(host.State.Cards[0].Op, "NewCard");
  EXPECT_EQ(host.State.Cards[0].Kind, 125);
  EXPECT_EQ(host.State.Cards[0].Args.ParentID, 0);
  EXPECT_EQ(host.State.Cards[0].Flag1, 1);
  EXPECT_EQ(host.State.Cards[0].Flag2, 0);
  EXPECT_EQ(host.State.Cards[1].Op, "ReloadCards");
  EXPECT_EQ(host.State.Cards[1].Kind, 125);

  // A new contract of the current row's project, through the host's own card.
  Select("HT-03");
  scripted.OnModal("frmOrderCard", [](ui::Driver& d) {
    EXPECT_EQ(d.form().Find<ui::TextBox>("txtProject")->Text(), "01-02 一号附楼");
    d.Type("txtCode", "HT-04").Type("txtName", "附楼装修合同").Click("cmdOK");
  });
  RightClick("新增合同(&K)");
  ASSERT_EQ(host.State.Cards.size(), 4u);
  EXPECT_EQ(host.State.Cards[2].Kind, 124);
  EXPECT_EQ(host.State.Cards[2].Args.ParentID, 3);
  EXPECT_EQ(host.State.Cards[2].Args.ParentText, "01-02 一号附楼");
  EXPECT_EQ(host.State.Cards[3].Op, "ReloadCards");
  EXPECT_EQ(host.State.Cards[3].Kind, 124);
  EXPECT_EQ(Count("Select Count(*) From ProjectOrder Where strOrderCode = 'HT-04' And lngProjectID = 3"), 1);

  // The host noted the change for the window; the next ChildActive reloads and clears the notices of
  // projects and contracts only.
  Control().AddNotice("130");
  ASSERT_FALSE(Control().ChangeNotices().empty());
  Control().ChildActive();
  EXPECT_EQ(Control().ChangeNotices(), Strings{"130"});
  // After the reload HT-04 sits right after HT-03 under 01-02.
  EXPECT_EQ(View().CellText(RowOf("HT-04") - 1, kContractCol), "HT-03");

  // Without the rights the items are disabled.
  host.Deny(1600);
  host.Deny(1601);
  const auto& menu = RightClick();
  EXPECT_FALSE(ItemEnabled(menu, "新增工程(&J)"));
  EXPECT_FALSE(ItemEnabled(menu, "新增合同(&K)"));
}

TEST_F(JobListTest, TheFirstMenuUseStoresTheListAndTheOperatorsCaptionsTellTheRowKind) {
  Open();
  // The operator's list ID stays 0 until a popup item is used; the first use stores it together
  // with one ListCond row.
  EXPECT_EQ(Grid().ListSet().UserListID(), 0);
  RightClick("刷新(&R)");
  const std::int32_t listID = Grid().ListSet().UserListID();
  EXPECT_GT(listID, 0);
  ASSERT_EQ(host.State.ExecutedSql.size(), 1u);
  EXPECT_TRUE(
      host.State.ExecutedSql[0].starts_with("INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,"
                                            "strDateOP,dtmDate1,dtmDate2) VALUES(" +
                                            std::to_string(listID) + ",9975,'日期',4,"));

  // The operator renames the code column: rows are still told apart by it.
  scripted.OnModal("frmListColumns", [](ui::Driver& d) {
    d.Select("lstFields", 0);
    d.Type("txtCaption", "工程编号");
    d.Click("cmdOK");
  });
  Control().EditColumn();
  // The new caption starts the cell and the sort arrow follows it, so rfind at 0 checks a prefix.
  EXPECT_EQ(View().CellText(0, kCodeCol).rfind("工程编号", 0), 0u);
  EXPECT_EQ(Get<ui::ComboBox>("cboFindKind").List(0), "工程编号");
  Select("01-01");
  // Row kinds are still told apart by the code column under its new caption.
  EXPECT_TRUE(Main().mnuEditInActive.Enabled());
  Select("HT-01");
  EXPECT_FALSE(Main().mnuEditInActive.Enabled());
  host.State.EditCardResult = 0;
  Control().EditEdit();
  ASSERT_FALSE(host.State.Cards.empty());
  EXPECT_EQ(host.State.Cards.back().Kind, 124);
  // Editing HT-01 opens contract 11.
  EXPECT_EQ(host.State.Cards.back().ID, 11);
}

TEST_F(JobListTest, FilterKeepsTheFindTextAndRefreshRerunsTheQuery) {
  Open();
  Driver().Type("txtFind", "02");
  // The filter dialog stores "合同号 like HT" for the operator's list: only contract rows are left.
  host.State.OnFilterDialog = [this](std::int32_t listID) {
    db->Execute("INSERT INTO ListCond (lngListID, lngViewFieldID, strPath, strOperator, strValue1) VALUES (" +
                std::to_string(listID) + ", 119603, '合同号', 'like', 'HT')");
  };
  Control().EditFilter();
  ASSERT_EQ(host.State.FilterDialogs.size(), 1u);
  EXPECT_EQ(host.State.FilterDialogs[0].second, "筛选");
  EXPECT_EQ(Rows(), (Strings{"  HT-01", "  HT-02", "  HT-03"}));
  // The filter reloads the rows but keeps the typed find text.
  EXPECT_EQ(Get<ui::TextBox>("txtFind").Text(), "02");

  // The host's refresh reruns the page's query as it stands.
  db->Execute(
      "INSERT INTO ProjectOrder (lngOrderID, lngProjectID, strOrderCode, strOrderName, lngCustomerID, "
      "blnIsClosed) "
      "VALUES (16, 6, 'HT-05', '甲区一段合同', 1, 0)");
  support::StatementRecorder recorder(*db);
  Control().ToolRefresh();
  EXPECT_EQ(Rows().size(), 4u);
  ASSERT_EQ(recorder.Containing(kLeading).size(), 1u);
  // Refresh reruns only the list query, without the count query, and puts the mouse pointer back.
  EXPECT_TRUE(recorder.Containing("count(*)").empty());
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

TEST_F(JobListTest, MembersAnswerForTheCurrentRowAndDoNothingWhileTheListIsClosed) {
  // Before Open, every member returns a default or does nothing, and none of them loads the
  // window.
  EXPECT_EQ(project->frmListJobItem_ListID(), 0);
  EXPECT_EQ(project->frmListJobItem_GetNewProjectName(), "");
  EXPECT_FALSE(project->frmListJobItem_ToolRefresh());
  project->frmListJobItem_intcboFindKind();
  project->frmListJobItem_ZOrder(0);
  EXPECT_FALSE(Window().IsLoaded());  // none of them loaded it

  Open();
  Select("HT-02");
  // ListID gives the current row's project ID: HT-02 gives 2, and the last row, 02-01-01, gives 6.
  EXPECT_EQ(project->frmListJobItem_ListID(), 2);
  EXPECT_EQ(project->frmListJobItem_GetNewProjectName(), "01-01 一号主楼");
  View().SetRow(View().Rows() - 1);
  EXPECT_EQ(project->frmListJobItem_ListID(), 6);

  db->Execute(
      "INSERT INTO Project (lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, "
      "blnIsDetail, intLevel, strUnit) VALUES (9, '04', '四号工程', 1, 0, 1, 1, '项')");
  support::StatementRecorder recorder(*db);
  // This member rebuilds the query, so the count runs again and the new project 04 is listed, yet
  // it returns false.
  EXPECT_FALSE(project->frmListJobItem_ToolRefresh());
  EXPECT_EQ(recorder.Containing("count(*)").size(), 1u);  // the query built again
  EXPECT_EQ(Rows().back(), "04");

  // The find kinds refilled from the stored sort: nothing flips, nothing reloads.
  Driver().Select("cboFindKind", "在建工程名称");
  Driver().Select("cboFindKind", "在建工程名称");
  // Selecting the name kind twice leaves it descending (order 2).
  ASSERT_EQ(Grid().SortOrder(), 2);
  recorder.Clear();
  // Refilling the kinds from the stored sort keeps the descending order and runs no query.
  project->frmListJobItem_intcboFindKind();
  EXPECT_EQ(Get<ui::ComboBox>("cboFindKind").Text(), "在建工程名称");
  EXPECT_EQ(Grid().SortOrder(), 2);
  EXPECT_TRUE(recorder.Containing(kLeading).empty());
}

TEST_F(JobListTest, EveryActivationAfterTheFirstReloads) {
  auto& w = Open();
  ui::Form other("other");
  support::StatementRecorder recorder(*db);
  other.Show();
  // The first activation happened during loading. Bringing the window back to the front reloads
  // once, and so does the member.
  w.ZOrder(0);
  EXPECT_EQ(recorder.Containing(kLeading).size(), 1u);
  recorder.Clear();
  other.ZOrder(0);
  project->frmListJobItem_ZOrder(0);
  EXPECT_EQ(recorder.Containing(kLeading).size(), 1u);
  other.UnloadForm();
}

TEST_F(JobListTest, PrintsTheListWithItsTitle) {
  Open();
  Control().FilePrint();
  ASSERT_EQ(host.State.Printed.size(), 1u);
  const auto& print = host.State.Printed[0];
  EXPECT_EQ(print.reportNumber, 99);
  // The title joins the list's title, the organization and the operator with a separator byte.
  EXPECT_EQ(print.title, "在建工程合同列表\x01测试单位\x01测试员");
  EXPECT_EQ(print.subtitle, "");
  EXPECT_EQ(print.table.rows.size(), 9u);
  ASSERT_FALSE(print.table.header.empty());
  const auto& captions = print.table.header[0];
  EXPECT_NE(std::find(captions.begin(), captions.end(), "在建工程编号"),
            captions.end());                                 // without its arrow
  // The arrow is taken off the caption while printing and put back afterwards.
  EXPECT_EQ(View().CellText(0, kCodeCol), "在建工程编号↑");  // put back

  RightClick("打印(&P)");
  Control().FilePrintSetup();
  EXPECT_EQ(host.State.Printed.size(), 2u);
  ASSERT_EQ(host.State.PrintSetups.size(), 1u);
  EXPECT_EQ(host.State.PrintSetups[0].reportNumber, 99);
  EXPECT_EQ(host.State.PrintSetups[0].title, "在建工程合同列表\x01测试单位\x01测试员");
}

TEST_F(JobListTest, EscClosesAndEnterMovesOn) {
  auto& w = Open();
  auto& find = Get<ui::TextBox>("txtFind");
  find.SetFocus();
  // Enter in the find box is passed on as Tab, which moves focus on.
  ui::Input::PressKey(find, ui::vbKeyReturn);
  ASSERT_FALSE(host.State.SentKeys.empty());
  EXPECT_EQ(host.State.SentKeys.back(), (std::pair<host::WindowHandle, int>{find.hWnd(), ui::vbKeyTab}));

  ui::Input::PressKey(Get<ui::PictureBox>("pctDataGrid"), ui::vbKeyEscape);
  EXPECT_FALSE(w.IsLoaded());
  EXPECT_EQ(host.State.Unregistered, std::vector<ui::Form*>{&w});
  // Esc unloads and unregisters the window, and its grid is released.
  EXPECT_EQ(w.ListGrid(), nullptr);

  // Shown again, it loads afresh with the active projects.
  Open();
  // The reloaded window starts again with show-all off.
  EXPECT_EQ(Get<ui::CheckBox>("chkShowall").Value(), ui::vbUnchecked);
  EXPECT_EQ(Rows(), kActiveRows);
}

TEST_F(JobListTest, ALoadErrorGoesToTheHostsHandler) {
  db->Execute("UPDATE View1 SET strFromText = 'From NoSuchTable' WHERE lngViewID = 1196");
  // The list query fails quietly (an empty list); an error of the host's list settings goes to the handler.
  Open();
  EXPECT_TRUE(Window().IsLoaded());
  EXPECT_EQ(View().Rows(), 1);
  Window().UnloadForm();

  // Answer 0 retries and 1 gives up. Both errors go to the handler, the window is not loaded, and
  // it is not registered again.
  host.State.HandleErrorAnswers = {0, 1};  // retry once, then give up
  db->ExecuteNative("ALTER TABLE View1 RENAME TO View1Gone");
  project->frmListJobItem_Show();
  EXPECT_EQ(host.State.ErrorsHandled.size(), 2u);
  EXPECT_FALSE(Window().IsLoaded());
  EXPECT_EQ(host.State.Registered.size(), 1u);  // the first loading only
}

TEST_F(JobListTest, ResizeKeepsAMinimumSizeAndLaysOutTheControls) {
  auto& w = Open();
  w.Move(0, 0, 4000, 2000);
  // A smaller size is raised to the minimum of 6300 by 3500.
  EXPECT_EQ(w.Width(), 6300);
  EXPECT_EQ(w.Height(), 3500);
  w.Move(0, 0, 12000, 8000);
  const int W = w.ScaleWidth(), H = w.ScaleHeight();
  auto& list = Get<ui::PictureBox>("pctDataGrid");
  // The list keeps a 50 margin at each side and 500 at the top, with the height reduced by 1000.
  EXPECT_EQ(list.Left(), 50);
  EXPECT_EQ(list.Top(), 500);
  EXPECT_EQ(list.Width(), W - 100);
  EXPECT_EQ(list.Height(), H - 1000);
  auto& find = Get<ui::TextBox>("txtFind");
  auto& again = Get<ui::CommandButton>("cmdAgain");
  EXPECT_EQ(again.Left() + again.Width(), W - 50);
  // The find box ends 15 before the find-again button, which itself ends at the right margin.
  EXPECT_EQ(find.Left() + find.Width() + 15, again.Left());
  auto& edit = Get<ui::CommandButton>("cmdEAR", 0);
  EXPECT_EQ(edit.Top(), H - edit.Height() - 50);
  EXPECT_EQ(Get<ui::CommandButton>("cmdEAR", 3).Top(), edit.Top());
  // The buttons share one bottom row and end before the check box, which is aligned to the right
  // margin.
  EXPECT_LT(Get<ui::CommandButton>("cmdEAR", 3).Left() + Get<ui::CommandButton>("cmdEAR", 3).Width(),
            Get<ui::CheckBox>("chkShowall").Left());
  auto& box = Get<ui::CheckBox>("chkShowall");
  EXPECT_EQ(box.Left() + box.Width(), W - 50);
  // Minimised, it comes back.
  w.SetWindowState(ui::vbMinimized);
  // A minimised window is put back to normal.
  EXPECT_EQ(w.WindowState(), ui::vbNormal);
}

}  // namespace
}  // namespace contractstest
