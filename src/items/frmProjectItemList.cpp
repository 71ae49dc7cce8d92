/*
 * Shows the project's items in one host list grid with two pages: construction-cost items on tab 0
 * and final-account items on tab 1. It wires the window's controls, the grid's mouse and keys, and
 * the host's MainControl commands to that grid. Form_Load builds the grid through the list-window
 * kit and connects the MainControl handlers once. After that, page changes, ticks of the show-all
 * box and data-changing actions end in ReloadList, which clears, refills and redraws the grid and
 * then refreshes the host's menus. The context menu is one table per page, built by ContextMenu;
 * UpdateContextMenu must fill menuFacts_ before the table's enabled tests are read.
 */
#include "items/frmProjectItemList.h"

#include <exception>
#include <string>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Rights.h"
#include "facade/KpProjectClass.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/HitInfo.h"
#include "host/ListGrid.h"
#include "host/ListSet.h"
#include "host/ListView.h"
#include "host/MainControl.h"
#include "host/MainWindow.h"
#include "host/Organization.h"
#include "host/SysService.h"
#include "host/WaitWindow.h"
#include "ui/Keys.h"
#include "ui/Menu.h"
#include "ui/Screen.h"

namespace items {
namespace {

// Module function indexes of the rights the list checks (CanEditModule).
constexpr int kRightBuildCost = 6;  // construction-cost items
constexpr int kRightItems = 7;      // final-account items
constexpr int kRightStandard = 8;   // fixed-asset standard
constexpr int kRightFinal = 11;     // final accounts
constexpr int kRightToFixed = 12;   // transfer to fixed assets
constexpr int kRightCancel = 13;    // cancelling final accounts

constexpr int kBuildCostCard = 130;  // the host's card of construction-cost items
constexpr int kMarkColumnWidth = 800;  // twips: the "决算" column when every item shows

// Indexed by page, like kPrintReports: the print title of each page and the report number handed
// to the kit's print and print setup for the same page.
constexpr const char* kPageTitles[2] = {"建设成本项目列表", "工程决算项目列表"};
constexpr std::int32_t kPrintReports[2] = {3471, 3472};
// The context-menu entry a double-click on page 1 stands for.
constexpr const char* kAssetDetailCaption = "资产明细(&D)";

}  // namespace

// Menu, list and mouse handlers ignore errors step by step: a failing step is dropped and the next one
// runs, so the list stays usable (StepByStep, Guarded). The find row, the current row, activation, keys,
// closing and the host's column, filter and print commands are the list-window kit's (ListWindowKit).

frmProjectItemList::frmProjectItemList(common::Module& module) : ui::Form("frmProjectItemList"), m_(module) {
  // The window as designed; Form_Resize lays it out to its size.
  SetCaption("工程决算列表");
  Move(0, 0, 9600, 6600);
  SetKeyPreview(true);
  lblFindKind.SetCaption("查找(&B)");
  lblFindKind.Move(150, 165, 850, 240);
  cboFindKind.SetStyle(ui::vbComboDropdownList);
  cboFindKind.Move(1000, 105, 2000, 300);
  lblFind.SetCaption("内容(&C)");
  lblFind.Move(3200, 165, 850, 240);
  txtFind.Move(4050, 105, 3500, 300);
  cmdAgain.SetCaption("下一个");
  cmdAgain.Move(7565, 105, 800, 300);
  cmdAgain.SetEnabled(false);
  fraLine.SetPoints(50, 535, 9430, 535);
  sstPages.SetTabs(2);
  sstPages.SetTabCaption(0, "建设成本项目");
  sstPages.SetTabCaption(1, "工程决算项目");
  sstPages.SetTabHeight(350);
  pctDataGrid.SetBorderStyle(0);
  chkShowall.SetCaption("全部显示");
  chkShowall.SetEnabled(false);
  // The captions come from the same table cmdEAR_Click runs, so button i's caption and action stay
  // paired by index.
  SetCaptions(cmdEAR, ButtonCommands());
  // Five buttons, 1200 twips apart; Form_Resize later moves only their top.
  for (int i = 0; i < 5; ++i) cmdEAR[i].Move(150 + i * 1200, 5700, 1100, 360);
  chkShowall.Move(8100, 5730, 1200, 300);

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { kit_.Activate(); });
  Deactivate.Connect([this] { kit_.Deactivate(); });
  Resize.Connect([this] { Form_Resize(); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  KeyDown.Connect([this](int& keyCode, int& shift) { kit_.KeyDown(keyCode, shift); });
  MouseUp.Connect([this](int button, int shift, int x, int y) { Form_MouseUp(button, shift, x, y); });
  sstPages.Click.Connect([this](int previousTab) { sstPages_Click(previousTab); });
  cboFindKind.Click.Connect([this] { kit_.ChooseFindKind(); });
  txtFind.Change.Connect([this] { kit_.FindTextChanged(); });
  txtFind.KeyDown.Connect([this](int& keyCode, int&) { kit_.FindKeyDown(keyCode); });
  cmdAgain.Click.Connect([this] { kit_.FindAgain(); });
  chkShowall.Click.Connect([this] { chkShowall_Click(); });
  // Each button is captured by reference into cmdEAR, so its Index() is read at click time.
  for (auto& button : cmdEAR) button.Click.Connect([this, &button] { cmdEAR_Click(button.Index()); });
  pctDataGrid.MouseDown.Connect(
      [this](int button, int shift, int x, int y) { pctDataGrid_MouseDown(button, shift, x, y); });
  pctDataGrid.MouseMove.Connect(
      [this](int button, int shift, int x, int y) { pctDataGrid_MouseMove(button, shift, x, y); });
  pctDataGrid.MouseUp.Connect(
      [this](int button, int shift, int x, int y) { pctDataGrid_MouseUp(button, shift, x, y); });
  pctDataGrid.DblClick.Connect([this] { pctDataGrid_DblClick(); });
  pctDataGrid.KeyDown.Connect([this](int& keyCode, int& shift) { pctDataGrid_KeyDown(keyCode, shift); });
}

// No host calls here: the host may be gone already. The kit undoes only its own connections.
frmProjectItemList::~frmProjectItemList() = default;

// ---------------------------------------------------------------- public members

void frmProjectItemList::ShowMe() {
  // Modeless and owned by the host's main window, then brought to the front.
  Show(ui::vbModeless, &m_.MainForm->Form());
  ZOrder(0);
}

void frmProjectItemList::mclsMainControl_ToolRefresh() {
  if (!Ready()) return;
  Hourglass hourglass;
  // The layout is saved under a guard, so a failed save still lets the reload run.
  Guarded([&] { kit_.Grid().SaveLayout(); });
  ReloadList();
}

void frmProjectItemList::sstPagesTab(int page) {
  // Loading can fail and unload the window again (Form_Load), so the load state is checked a
  // second time before the tab is set.
  if (!IsLoaded()) LoadForm();
  if (!IsLoaded()) return;
  sstPages.SetTab(page);
}

// ---------------------------------------------------------------- loading and closing

// Each step runs under the host's error handler; when the host gives up on one, the window closes.
void frmProjectItemList::Form_Load() {
  // While loading_ is set, sstPages_Click and chkShowall_Click ignore the tab and box changes the
  // steps below make.
  loading_ = true;
  host::WaitWindow* wait = nullptr;
  const std::function<void()> steps[] = {
      [&] {
        wait = &m_.clsBaseClass->WaitWindow();
        wait->PleaseWait();
        // Kept at 0 until the last step sets it to 1.
        kit_.mintActivate = 0;
      },
      [&] {
        SetHelpContextID(94001);
        mintShowAll = ui::vbUnchecked;
        // Read once here; the buttons and the page-0 commands use this snapshot, while the context
        // menu's business test rereads it on every UpdateContextMenu.
        mblnEditable = m_.clsBase->Organization().BusinessEditable();
        SetCaption("工程决算列表");
        // Page index to list ID; OpenPage, the column dialog and CreateGrid pick the list by page.
        mlngListID[0] = 1261;
        mlngListID[1] = 1262;
        kit_.mblnFindSync = true;
        mblnOpenCard = false;
        mlngCurrentID = 0;
      },
      [&] { kit_.LoadMarkCursor(); },
      [&] { kit_.CreateGrid(mlngListID[0]); },
      [&] { SetEnabledStates(cmdEAR, ButtonCommands()); },
      [&] {
        // mblnLoaded is held false while the find kinds are filled and put back afterwards, as
        // OpenPage also does.
        FlagDuring filling(kit_.mblnLoaded, false);
        kit_.FillFindKinds();
      },
      [&] {
        host::ListGrid& grid = kit_.Grid();
        grid.SetPageCount(2);
        grid.View().Clear();
        // The grid starts on page 0 with show-all off, matching the unticked, disabled box set
        // below.
        grid.SetCurrentPage(0);
        grid.SetShowAll(false);
        LoadPage(0);
        sstPages.SetTab(0);
        {
          // Setting the box from code must not reach chkShowall_Click's reload.
          FlagDuring setting(settingShowAll_, true);
          chkShowall.SetValue(ui::vbUnchecked);
        }
        chkShowall.SetEnabled(false);
        grid.Refresh();
      },
      [&] {
        // Registration and the MainControl connections are made only once, even if the window
        // loads again.
        if (!kit_.Registered()) {
          kit_.Register();
          ConnectMainControl();
        }
      },
      [&] {
        if (wait) wait->Unload();
        kit_.mintActivate = 1;
      },
  };
  for (const auto& step : steps) {
    // A step the host's handler gives up on ends the load: the wait window is closed under a guard
    // and the window unloads, so no half-built list stays open.
    if (!RetryStep(m_, step)) {
      loading_ = false;
      // wait stays null if the first step failed before it was set.
      if (wait) Guarded([&] { wait->Unload(); });
      UnloadForm();
      return;
    }
  }
  loading_ = false;
}

void frmProjectItemList::ConnectMainControl() {
  host::MainControl& c = kit_.Control();
  // Each handler is connected through the kit, so the kit's Unload can undo them.
  kit_.On(c.ToolRefresh, [this] { mclsMainControl_ToolRefresh(); });
  kit_.On(c.EditNew, [this] { mclsMainControl_EditNew(); });
  kit_.On(c.EditEdit, [this] { mclsMainControl_EditEdit(); });
  kit_.On(c.EditDel, [this] { mclsMainControl_EditDel(); });
  kit_.On(c.EditFilter, [this] { mclsMainControl_EditFilter(); });
  kit_.On(c.EditColumn, [this] { mclsMainControl_EditColumn(); });
  kit_.On(c.EditShowAll, [this] { mclsMainControl_EditShowAll(); });
  kit_.On(c.FilePrint, [this] { mclsMainControl_FilePrint(); });
  kit_.On(c.FilePrintSetup, [this] { mclsMainControl_FilePrintSetup(); });
  kit_.On(c.ChildActive, [this] { mclsMainControl_ChildActive(); });
  kit_.On(c.ListEditMenu, [this](int index) { mclsMainControl_ListEditMenu(index); });
}

void frmProjectItemList::Form_Unload(bool& cancel) {
  // cancel is never set, so unloading is never refused.
  kit_.Unload();
}

// ---------------------------------------------------------------- activation, keys, layout

void frmProjectItemList::Form_Resize() {
  // Changing the window state or size below can raise Resize again; resizing_ stops that re-entry.
  if (resizing_) return;
  FlagDuring resizing(resizing_, true);
  StepByStep({
      [&] {
        // A minimized window is restored, and a normal window is kept to at least 7300 by 3500
        // twips.
        if (WindowState() == ui::vbMinimized) SetWindowState(ui::vbNormal);
      },
      [&] {
        if (WindowState() == ui::vbNormal && Width() <= 7300) SetWidth(7300);
      },
      [&] {
        if (WindowState() == ui::vbNormal && Height() <= 3500) SetHeight(3500);
      },
  });
  // Read after the size fixes above, so the layout uses the final client size.
  const int w = ScaleWidth(), h = ScaleHeight();
  StepByStep({
      [&] { sstPages.Move(50, 600, w - 100, h - 1100); },
      [&] {
        // The grid sits inside the tab control, below its tabs.
        pctDataGrid.Move(150, sstPages.Top() + 450, sstPages.Width() - 230,
                         sstPages.Height() - sstPages.TabHeight() - 300);
      },
      [&] {
        int y = txtFind.Top() + txtFind.Height() + 130;
        fraLine.SetPoints(50, y, 50 + sstPages.Width(), y);
        fraLine.Move(50, y, sstPages.Width(), 15);
      },
      [&] {
        // The find box takes the width left before the Again button at the right margin, e.g. w =
        // 9500 with the box at 4050 and the button 800 wide: 9500 − 4050 − 50 − 800 − 15 = 4585.
        txtFind.SetWidth(w - txtFind.Left() - 50 - cmdAgain.Width() - 15);
        cmdAgain.Move(txtFind.Left() + txtFind.Width() + 15, txtFind.Top());
      },
      [&] {
        // Buttons and box share one row, 50 twips above the bottom edge.
        int top = h - cmdEAR[0].Height() - 50;
        for (auto& button : cmdEAR) button.SetTop(top);
        chkShowall.Move(w - chkShowall.Width() - 50, top);
      },
  });
}

// ---------------------------------------------------------------- pages

void frmProjectItemList::sstPages_Click(int previousTab) {
  // Ignored while Form_Load sets the first tab.
  if (loading_ || !Ready()) return;
  OpenPage(Page());
}

void frmProjectItemList::OpenPage(int page) {
  if (!Ready()) return;
  host::ListGrid& grid = kit_.Grid();
  StepByStep({
      [&] {
        // Page 0 always lists with show-all off and the box disabled; page 1 restores the choice
        // kept in mintShowAll. The flag keeps the box change from reloading, since OpenPage
        // reloads once at the end.
        FlagDuring setting(settingShowAll_, true);
        if (page == 0) {
          chkShowall.SetValue(ui::vbUnchecked);
          chkShowall.SetEnabled(false);
          grid.SetShowAll(false);
        } else {
          chkShowall.SetValue(mintShowAll);
          chkShowall.SetEnabled(true);
          grid.SetShowAll(mintShowAll == ui::vbChecked);
        }
      },
      [&] { grid.SaveLayout(); },
      [&] { grid.SetCurrentPage(page); },
      [&] { grid.ListSet().SetListID(mlngListID[page]); },
      [&] {
        FlagDuring filling(kit_.mblnLoaded, false);
        kit_.FillFindKinds();
      },
  });
  ReloadList();
}

void frmProjectItemList::ReloadList() {
  if (!Ready()) return;
  host::ListGrid& grid = kit_.Grid();
  StepByStep({
      [&] { grid.View().Clear(); },
      [&] { LoadPage(Page()); },
      [&] { grid.Refresh(); },
      [&] {
        // In page 1's show-all mode column 1 carries the mark; it is widened to at least 800 twips
        // in pixels, e.g. at 15 twips per pixel 800 / 15 = 53 pixels by integer division.
        if (Page() == 1 && grid.ShowAll()) {
          int pixels = kMarkColumnWidth / ui::Screen::TwipsPerPixelX();
          if (grid.View().ColumnWidth(1) < pixels) grid.View().SetColumnWidth(1, pixels);
        }
      },
      [&] { grid.View().Redraw(); },
  });
  // Runs even when a step above failed, so the menus follow whatever rows are now shown.
  UpdateMenus();
}

void frmProjectItemList::chkShowall_Click() {
  // Only page 1 keeps a show-all choice; changes made from code or during loading don't count.
  if (settingShowAll_ || loading_ || !Ready() || Page() != 1) return;
  // Kept so OpenPage can put it back when the user returns to page 1.
  mintShowAll = chkShowall.Value();
  Guarded([&] { kit_.Grid().SetShowAll(mintShowAll == ui::vbChecked); });
  ReloadList();
}

// ---------------------------------------------------------------- the list under the mouse and keys

void frmProjectItemList::pctDataGrid_MouseDown(int button, int shift, int x, int y) {
  // The position is noted before the Ready check, so the kit holds it for HitAtMouse on a later
  // double-click.
  kit_.NoteMouse(x, y);
  if (!Ready()) return;
  kit_.SyncFindText();
  UpdateMenus();
}

void frmProjectItemList::pctDataGrid_MouseMove(int button, int shift, int x, int y) {
  kit_.NoteMouse(x, y);
  kit_.ShowMarkPointer(x, y);
}

void frmProjectItemList::pctDataGrid_MouseUp(int button, int shift, int x, int y) {
  kit_.NoteMouse(x, y);
  if (!Ready()) return;
  // The right button pops the menu only when this window is the host's active one; the grid's
  // position is added to give form coordinates.
  if (button == ui::vbRightButton) {
    if (m_.MainForm->ActiveForm() == this)
      PopupContextMenu(true, pctDataGrid.Left() + x, pctDataGrid.Top() + y);
    return;
  }
  // A left click toggles the final-account mark only in page 1's show-all mode.
  if (button != ui::vbLeftButton || Page() != 1 || chkShowall.Value() != ui::vbChecked) return;
  host::HitInfo hit = kit_.HitTest(x, y);
  // Only data rows of the mark column count.
  if (hit.Col != 1 || hit.Row < 1 || hit.Area == host::HitArea::Header || hit.Area == host::HitArea::Nothing)
    return;
  {
    Hourglass hourglass;
    std::string mark;
    Guarded([&] { mark = base::Trim(kit_.Grid().View().CellText(hit.Row, 1)); });
    // An empty mark runs the final account and a tick cancels it; any other text does nothing.
    if (mark.empty())
      RunFinal();
    else if (mark == "√")
      RunFinalCancel();
  }
  UpdateMenus();
}

void frmProjectItemList::pctDataGrid_DblClick() {
  if (!Ready()) return;
  host::HitInfo hit = kit_.HitAtMouse();
  // A header double-click sorts from column 2 on; columns 0 and 1 are not sorted.
  if (hit.Area == host::HitArea::Header) {
    if (hit.Col >= 2) kit_.SortFromCaption(hit.Col);
    return;
  }
  if (hit.Row < 1 || hit.Area == host::HitArea::Nothing) return;
  if (Page() == 0) {
    // Page 0 edits the row only when the host's Edit menu allows it, as UpdateMenus last set it.
    if (m_.MainForm->mnuEditEdit().Enabled()) mclsMainControl_EditEdit();
    return;
  }
  // Page 1: the asset detail, when the context menu would offer it.
  int detail = -1;
  // The menu is built and updated first so the entry's enabled state is current; it is found by
  // caption, and its table index is also the index of the host's list-edit menu item.
  Guarded([&] {
    kit_.BuildContextMenu(ContextMenu());
    UpdateContextMenu();
    const ContextMenuTable menu = ContextMenu();
    for (int i = 0; i < static_cast<int>(menu.size()); ++i)
      if (menu[i].command.caption == kAssetDetailCaption && m_.MainForm->mnuListEditMenu()[i].Enabled())
        detail = i;
  });
  if (detail >= 0) mclsMainControl_ListEditMenu(detail);
}

void frmProjectItemList::pctDataGrid_KeyDown(int& keyCode, int& shift) {
  if (Ready()) kit_.ArrowKey(keyCode);
}

// A right click on the form itself uses the form's coordinates directly.
void frmProjectItemList::Form_MouseUp(int button, int shift, int x, int y) {
  if (button == ui::vbRightButton && Ready() && m_.MainForm->ActiveForm() == this)
    PopupContextMenu(true, x, y);
}

// ---------------------------------------------------------------- buttons and actions

// The five buttons are enabled only when the organization's business data could be changed at load.
CommandTable frmProjectItemList::ButtonCommands() {
  auto editable = [this] { return mblnEditable; };
  return {
      {"编辑", editable,
       [this] { PopupContextMenu(false, cmdEAR[0].Left(), cmdEAR[0].Top() + cmdEAR[0].Height()); }},
      {"固资标准(R)", editable, [this] { ShowStandard(); }},
      {"决算处理(P)", editable, [this] { RunFinal(); }},
      {"完工转固(F)", editable, [this] { RunToFixed(); }},
      {"取消决算(U)", editable, [this] { RunFinalCancel(); }},
  };
}

void frmProjectItemList::cmdEAR_Click(int index) {
  if (!Ready()) return;
  RunCommand(ButtonCommands(), index);
}

bool frmProjectItemList::Can(int right) {
  return common::CanEditModule(m_, right);
}

void frmProjectItemList::ShowStandard() {
  if (Can(kRightStandard)) Guarded([&] { m_.Self->frmProjectStandard_ShowMe(); });
}

// The list is reloaded even when the guarded call fails, so the shown marks match the data;
// RunToFixed, unlike this and RunFinalCancel, doesn't reload.
void frmProjectItemList::RunFinal() {
  if (!Can(kRightFinal)) return;
  Guarded([&] { m_.Self->frmFinal_Final(); });
  ReloadList();
}

void frmProjectItemList::RunToFixed() {
  if (Can(kRightToFixed)) Guarded([&] { m_.Self->frmProjectItemList_FinishToFixed(); });
}

void frmProjectItemList::RunFinalCancel() {
  if (!Can(kRightCancel)) return;
  Guarded([&] { m_.Self->frmFinalCancel_FinalCancel(); });
  ReloadList();
}

void frmProjectItemList::ReloadWithHourglass() {
  Hourglass hourglass;
  ReloadList();
}

void frmProjectItemList::Redraw() {
  if (Ready()) Guarded([&] { kit_.Grid().View().Redraw(); });
}

// The hourglass covers only the card; the redraw follows once it ends.
void frmProjectItemList::OpenItemCard(std::int32_t id) {
  {
    Hourglass hourglass;
    Guarded([&] { m_.Self->frmProjectItemPropertiy_ShowMe(id); });
  }
  Redraw();
}

// ---------------------------------------------------------------- menus

void frmProjectItemList::UpdateMenus() {
  if (!Ready()) return;
  host::MainWindow& main = *m_.MainForm;
  bool current = false;
  StepByStep({
      [&] { current = kit_.RowIsCurrent(); },
      [&] {
        // Page 0 offers new, edit and delete of cost items; page 1 disables them and mirrors the
        // show-all box in the host's menu.
        if (Page() == 0) {
          main.mnuEditEdit().SetEnabled(current && mblnEditable);
          main.mnuEditDel().SetEnabled(current && mblnEditable);
          main.mnuEditNew().SetEnabled(mblnEditable);
          main.mnuEditShowAll().SetChecked(false);
          main.mnuEditShowAll().SetEnabled(false);
        } else {
          main.mnuEditEdit().SetEnabled(false);
          main.mnuEditNew().SetEnabled(false);
          main.mnuEditDel().SetEnabled(false);
          main.mnuEditShowAll().SetChecked(chkShowall.Value() == ui::vbChecked);
          main.mnuEditShowAll().SetEnabled(chkShowall.Enabled());
        }
        // The host's in-active command is hidden on both pages.
        main.mnuEditInActive().SetChecked(false);
        main.mnuEditInActive().SetEnabled(false);
        main.mnuEditInActive().SetVisible(false);
      },
      [&] {
        for (ui::Menu* item : {&main.mnuEditColumn(), &main.mnuEditFilter(), &main.mnuFilePrint(),
                               &main.mnuToolRefresh(), &main.mnuFilePrintSetup()})
          item->SetEnabled(true);
        main.mnuEditEdit().SetCaption("修改(&E)");
        main.mnuEditNew().SetCaption("新增(&N)");
        main.mnuEditDel().SetCaption("删除(&D)");
        main.mnuEditShowAll().SetCaption("全部显示(&W)");
      },
      [&] {
        // With no rows the find text is cleared and Again disabled; with a current row its sort
        // value is shown.
        if (kit_.Records() == 0) {
          kit_.SetFindText("");
          cmdAgain.SetEnabled(false);
        } else if (current) {
          CurrentID();
          kit_.ShowSortValue();
        }
      },
      [&] { main.SetToolBar(); },
  });
}

// The context menu of each page. Entries without `enabled` keep the state they were built with; the
// enabled states read menuFacts_, which UpdateContextMenu fills first.
ContextMenuTable frmProjectItemList::ContextMenu() {
  host::MainWindow& main = *m_.MainForm;
  const MenuFacts& f = menuFacts_;
  // item entries stand alone; copy entries also carry a host menu item as their source.
  auto item = [](const char* caption, std::function<bool()> enabled, std::function<void()> run) {
    return ContextEntry{{caption, std::move(enabled), std::move(run)}, nullptr};
  };
  auto copy = [](ui::Menu& source, const char* caption, std::function<bool()> enabled,
                 std::function<void()> run) {
    return ContextEntry{{caption, std::move(enabled), std::move(run)}, &source};
  };
  // Every separator is the host's mnuEditBar2.
  const ContextEntry separator{{}, &main.mnuEditBar2()};
  // The enabled lambdas hold f, a reference to menuFacts_, so they read the facts when they are
  // called, not when the table is built.
  auto business = [&f] { return f.business; };
  auto filter = [this] { mclsMainControl_EditFilter(); };
  auto column = [this] { mclsMainControl_EditColumn(); };
  auto reload = [this] { ReloadWithHourglass(); };
  auto print = [this] { mclsMainControl_FilePrint(); };

  if (Page() == 0) {
    // A row command needs a current row and business data editable at load.
    auto editRow = [this, &f] { return f.current && mblnEditable; };
    return {
        copy(main.mnuEditEdit(), "修改(&E)", editRow,
             [this] {
               // The construction-cost right is tested here, on top of the page check in the
               // MainControl handler.
               if (!Can(kRightBuildCost)) return;
               mclsMainControl_EditEdit();
               // Edit only redraws; new and delete reload, as rows are added or removed.
               Redraw();
             }),
        item(
            "新增(&N)", [this] { return mblnEditable; },
            [this] {
              if (!Can(kRightBuildCost)) return;
              mclsMainControl_EditNew();
              ReloadList();
            }),
        copy(main.mnuEditDel(), "删除(&D)", editRow,
             [this] {
               if (!Can(kRightBuildCost)) return;
               mclsMainControl_EditDel();
               ReloadList();
             }),
        separator,
        item("平衡检查(&K)", business,
             [this] {
               Hourglass hourglass;
               Guarded([&] { m_.Self->frmProjectCheckBalance_ShowMe(); });
             }),
        separator,
        item("固资标准(&R)", business, [this] { ShowStandard(); }),
        item("决算处理(&P)", business, [this] { RunFinal(); }),
        item("完工转固(&F)", business, [this] { RunToFixed(); }),
        item("取消决算(&U)", business, [this] { RunFinalCancel(); }),
        separator,
        copy(main.mnuEditFilter(), "", nullptr, filter),
        copy(main.mnuEditColumn(), "", nullptr, column),
        separator,
        copy(main.mnuToolRefresh(), "", nullptr, reload),
        copy(main.mnuFilePrint(), "", nullptr, print),
    };
  }
  // Page 1. A failed read of the item's kind leaves the card and the asset detail to the windows.
  return {
      item("引入工程决算项目(&A)", business,
           [this] {
             if (!Can(kRightItems)) return;
             Guarded([&] { m_.Self->frmProjectIn_ShowMe(); });
             ReloadList();
           }),
      separator,
      // The card opens where the menu was popped up, once the menu is gone.
      item(
          "工程属性(&K)",
          [this, &f] {
            // Project types 1 and 2 get the card and types 2 and 3 the asset detail; only leaf
            // items get apportioning or the detail.
            return f.readFailed || (f.current && mblnEditable && (f.projectType == 1 || f.projectType == 2));
          },
          [this] { mblnOpenCard = true; }),
      item(
          "分摊属性(&S)", [&f] { return f.current && f.leaf && f.business; },
          [this] {
            // Acts on mlngCurrentID, which the popup or ListEditMenu set just before running the
            // entry.
            if (Can(kRightItems)) Guarded([&] { ItemApportion(mlngCurrentID); });
          }),
      separator,
      item(
          kAssetDetailCaption,
          [&f] {
            return f.readFailed ||
                   (f.current && f.leaf && (f.projectType == 2 || f.projectType == 3) && f.business);
          },
          [this] {
            if (!Can(kRightItems)) return;
            Hourglass hourglass;
            Guarded([&] { m_.Self->frmProjFixedDetail_ShowMe(mlngCurrentID); });
          }),
      item("平衡检查(&V)", business,
           [this] { Guarded([&] { m_.Self->frmProjFixedCheckBalance_ShowMe(); }); }),
      separator,
      copy(main.mnuEditFilter(), "", business, filter),
      copy(main.mnuEditColumn(), "", business, column),
      separator,
      copy(main.mnuToolRefresh(), "", nullptr, reload),
      copy(main.mnuFilePrint(), "", nullptr, print),
  };
}

void frmProjectItemList::UpdateContextMenu() {
  MenuFacts facts;
  // Each read is guarded: a failed row check leaves current false.
  Guarded([&] { facts.current = kit_.RowIsCurrent(); });
  facts.business = m_.clsBase->Organization().BusinessEditable();
  if (Page() == 1) {
    std::int32_t id = 0;
    // The item's kind is read only on page 1, for a current row with a positive ID.
    Guarded([&] { id = facts.current ? CurrentID() : 0; });
    if (facts.current && id > 0) {
      try {
        // Only std::exception is caught; readFailed then turns the card and the asset detail on.
        ReadItemKind(id, facts.leaf, facts.projectType);
      } catch (const std::exception&) {
        facts.readFailed = true;
      }
    }
  }
  // Stored before the kit reads the table, since the enabled tests read menuFacts_.
  menuFacts_ = facts;
  kit_.UpdateContextMenu(ContextMenu());
}

void frmProjectItemList::PopupContextMenu(bool rightButton, int x, int y) {
  StepByStep({
      [&] { mlngCurrentID = CurrentID(); },
      [&] { kit_.BuildContextMenu(ContextMenu()); },
      [&] { UpdateMenus(); },
      [&] { UpdateContextMenu(); },
  });
  // Cleared before the popup, so only a choice made in this menu opens the card.
  mblnOpenCard = false;
  PopupMenu(m_.MainForm->mnuListEdit(), x, y);
  // The item card is opened here, once the menu is gone; it edits final-account items, so it takes their
  // right whichever way the menu was opened.
  if (mblnOpenCard && Can(kRightItems)) OpenItemCard(mlngCurrentID);
  mblnOpenCard = false;
}

// ---------------------------------------------------------------- MainControl commands

void frmProjectItemList::mclsMainControl_EditNew() {
  if (!Ready() || Page() != 0) return;
  Guarded([&] { common::NewCard(m_, kBuildCostCard, host::CardArgs{}); });
  Redraw();
}

void frmProjectItemList::mclsMainControl_EditEdit() {
  // Page 1 lists final-account items, whose IDs are no construction-cost cards.
  if (!Ready() || Page() != 0) return;
  // The window is disabled while the card is edited and enabled again even if a step fails.
  SetEnabled(false);
  std::int32_t id = 0;
  StepByStep({
      [&] { id = CurrentID(); },
      [&] { common::EditCard(m_, kBuildCostCard, id); },
  });
  SetEnabled(true);
  Redraw();
  // ToolRefresh saves the layout and reloads, so the edited row's values show.
  mclsMainControl_ToolRefresh();
}

void frmProjectItemList::mclsMainControl_EditDel() {
  if (!Ready() || Page() != 0) return;
  std::int32_t id = 0;
  bool deleted = false;
  StepByStep({
      [&] { id = CurrentID(); },
      [&] { deleted = common::DeleteCard(m_, kBuildCostCard, id, 0); },
  });
  // A failed step leaves deleted false, so the list reloads only after DeleteCard reports a
  // deletion.
  if (deleted) ReloadList();
}

void frmProjectItemList::mclsMainControl_EditColumn() {
  // The dialog gets the current page's list ID; its callback reopens the page so the new columns
  // take effect.
  kit_.ColumnDialog(mlngListID[Page()], [this] { OpenPage(Page()); });
}

void frmProjectItemList::mclsMainControl_EditFilter() {
  kit_.FilterDialog();
}

void frmProjectItemList::mclsMainControl_EditShowAll() {
  // The host's "全部显示" ticks the box as the user would; the box's click reloads.
  if (!Ready() || !chkShowall.Enabled()) return;
  chkShowall.SetValue(chkShowall.Value() == ui::vbChecked ? ui::vbUnchecked : ui::vbChecked);
}

void frmProjectItemList::mclsMainControl_FilePrint() {
  if (!Ready()) return;
  // Reloaded first, so the printout matches the data.
  ReloadList();
  const int page = Page();
  // Any other page would index past the two-entry tables.
  if (page != 0 && page != 1) return;
  kit_.Print(page, kPrintReports[page], kit_.PrintTitle(kPageTitles[page]));
}

void frmProjectItemList::mclsMainControl_FilePrintSetup() {
  if (!Ready()) return;
  const int page = Page();
  if (page != 0 && page != 1) return;
  kit_.PrintSetup(kPrintReports[page], kit_.PrintTitle(kPageTitles[page]));
}

void frmProjectItemList::mclsMainControl_ChildActive() {
  StepByStep({
      [&] { common::SetHelpFile(m_); },
      [&] { m_.clsSys->ActivateChild(std::to_string(hWnd())); },
      [&] { UpdateMenus(); },
  });
}

// A context-menu item: the page's table says what it does (a module right is tested where it needs one).
void frmProjectItemList::mclsMainControl_ListEditMenu(int index) {
  if (!Ready()) return;
  StepByStep({
      [&] { kit_.StoreListOnFirstUse(); },
      [&] { mlngCurrentID = CurrentID(); },
  });
  // index is the host menu item's position, matching the order of the table ContextMenu builds for
  // the current page.
  ListWindowKit::RunContextEntry(ContextMenu(), index);
}

}  // namespace items
