#include "contracts/frmListJobItem.h"

#include <functional>
#include <string>
#include <vector>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Rights.h"
#include "facade/KpProjectClass.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/CardService.h"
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
#include "ui/Services.h"

namespace items {
namespace {

// Module function indexes of the rights the list checks (CanEditModule).
constexpr int kRightProjects = 0;   // construction projects
constexpr int kRightContracts = 1;  // project contracts
constexpr int kRightFunds = 2;      // funds allocated in
constexpr int kRightInvoices = 3;   // invoice registration
constexpr int kRightCheck = 4;      // approval check

// The host's cards (called without the base-card right check: the module rights above guard them).
constexpr int kProjectCard = 125;
constexpr int kContractCard = 124;

constexpr std::int32_t kListNumber = 1196;
constexpr const char* kCaption = "在建工程列表";
constexpr int kHelpContext = 94406;
constexpr std::int32_t kPrintReport = 99;
constexpr const char* kPrintTitle = "在建工程合同列表";
constexpr const char* kAllProjects = "所有的工程";
constexpr const char* kClearBelowQuestion = "是否取消所有下级的停用标记";

// Smallest size of the window in its normal state (twips).
constexpr int kMinWidth = 6300;
constexpr int kMinHeight = 3500;

}  // namespace

// Menu, list and mouse handlers ignore errors step by step: a failing step is dropped and the next one
// runs, so the list stays usable (StepByStep, Guarded). A missing right makes a command do nothing; this
// window shows no message of its own for it.

frmListJobItem::frmListJobItem(common::Module& module) : ui::Form("frmListJobItem"), m_(module) {
  // The window as designed; Form_Resize lays it out to its size.
  SetCaption(kCaption);
  Move(0, 0, 9600, 6300);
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
  pctDataGrid.SetBorderStyle(0);
  pctDataGrid.Move(50, 500, 9380, 4880);
  chkShowall.SetCaption("全部显示");
  SetCaptions(cmdEAR, ButtonCommands());
  for (int i = 0; i < 4; ++i) cmdEAR[i].Move(50 + i * 1200, 5430, 1100, 360);
  chkShowall.Move(8230, 5460, 1200, 300);

  Load.Connect([this] { Form_Load(); });
  Activate.Connect([this] { kit_.Activate(); });
  Deactivate.Connect([this] { kit_.Deactivate(); });
  Resize.Connect([this] { Form_Resize(); });
  Unload.Connect([this](bool& cancel) { Form_Unload(cancel); });
  KeyDown.Connect([this](int& keyCode, int& shift) { kit_.KeyDown(keyCode, shift); });
  MouseUp.Connect([this](int button, int shift, int x, int y) { Form_MouseUp(button, shift, x, y); });
  cboFindKind.Click.Connect([this] { kit_.ChooseFindKind(); });
  txtFind.Change.Connect([this] { kit_.FindTextChanged(); });
  txtFind.KeyDown.Connect([this](int& keyCode, int&) { kit_.FindKeyDown(keyCode); });
  cmdAgain.Click.Connect([this] { kit_.FindAgain(); });
  chkShowall.Click.Connect([this] { chkShowall_Click(); });
  for (auto& button : cmdEAR) button.Click.Connect([this, &button] { cmdEAR_Click(button.Index()); });
  pctDataGrid.MouseDown.Connect(
      [this](int button, int shift, int x, int y) { pctDataGrid_MouseDown(button, shift, x, y); });
  pctDataGrid.MouseMove.Connect([this](int, int, int x, int y) {
    kit_.NoteMouse(x, y);
    kit_.ShowMarkPointer(x, y);
  });
  pctDataGrid.MouseUp.Connect(
      [this](int button, int shift, int x, int y) { pctDataGrid_MouseUp(button, shift, x, y); });
  pctDataGrid.DblClick.Connect([this] { pctDataGrid_DblClick(); });
  pctDataGrid.KeyDown.Connect([this](int& keyCode, int& shift) { pctDataGrid_KeyDown(keyCode, shift); });
}

// No host calls here: the host may be gone already. The kit undoes only its own connections.
frmListJobItem::~frmListJobItem() = default;

// ---------------------------------------------------------------- public members

std::int32_t frmListJobItem::ListID() {
  if (!Ready()) return 0;
  return kit_.CurrentID();
}

void frmListJobItem::intcboFindKind() {
  if (!Ready()) return;
  // Only the box is filled: choosing its item must not flip the sort order or reload.
  FlagDuring filling(kit_.mblnLoaded, false);
  kit_.FillFindKinds();
}

bool frmListJobItem::ToolRefresh() {
  ReloadList();
  return false;
}

// ---------------------------------------------------------------- loading and closing

// Each step runs under the host's error handler; when the host gives up on one, the window closes.
void frmListJobItem::Form_Load() {
  FlagDuring loading(loading_, true);
  host::WaitWindow* wait = nullptr;
  const std::function<void()> steps[] = {
      [&] {
        wait = &m_.clsBaseClass->WaitWindow();
        wait->PleaseWait();
      },
      [&] {
        kit_.mintActivate = 0;
        SetHelpContextID(kHelpContext);
        mblnRight = Can(kRightProjects);
        SetCaption(kCaption);
        kit_.mblnFindSync = true;
        mblnEdit = mblnNewProject = mblnNewContract = false;
      },
      [&] { kit_.LoadMarkCursor(); },
      [&] { kit_.CreateGrid(kListNumber); },
      [&] {
        FlagDuring filling(kit_.mblnLoaded, false);
        kit_.FillFindKinds();
      },
      [&] {
        host::ListGrid& grid = kit_.Grid();
        grid.SetPageCount(1);
        chkShowall.SetValue(ui::vbUnchecked);  // every loading starts with the active projects
        grid.SetShowAll(false);
        grid.View().Clear();
        LoadPage();
        grid.Refresh();
        UpdateMenus();
      },
      [&] {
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
    if (!RetryStep(m_, step)) {
      if (wait) Guarded([&] { wait->Unload(); });
      UnloadForm();
      return;
    }
  }
}

void frmListJobItem::ConnectMainControl() {
  host::MainControl& c = kit_.Control();
  kit_.On(c.ToolRefresh, [this] { mclsMainControl_ToolRefresh(); });
  kit_.On(c.EditNew, [] {});  // the host's 新增 is disabled: new projects and contracts come from the menu
  kit_.On(c.EditEdit, [this] { mclsMainControl_EditEdit(); });
  kit_.On(c.EditDel, [this] { mclsMainControl_EditDel(); });
  kit_.On(c.EditInActive, [this] { mclsMainControl_EditInActive(); });
  kit_.On(c.EditShowAll, [this] { mclsMainControl_EditShowAll(); });
  kit_.On(c.EditFilter, [this] { mclsMainControl_EditFilter(); });
  kit_.On(c.EditColumn, [this] { mclsMainControl_EditColumn(); });
  kit_.On(c.FilePrint, [this] { mclsMainControl_FilePrint(); });
  kit_.On(c.FilePrintSetup, [this] { mclsMainControl_FilePrintSetup(); });
  kit_.On(c.ChildActive, [this] { mclsMainControl_ChildActive(); });
  kit_.On(c.ListEditMenu, [this](int index) { mclsMainControl_ListEditMenu(index); });
}

void frmListJobItem::Form_Unload(bool& cancel) {
  kit_.Unload();
}

// ---------------------------------------------------------------- layout

void frmListJobItem::Form_Resize() {
  if (resizing_) return;
  FlagDuring resizing(resizing_, true);
  StepByStep({
      [&] {
        if (WindowState() == ui::vbMinimized) SetWindowState(ui::vbNormal);
      },
      [&] {
        if (WindowState() == ui::vbNormal && Width() < kMinWidth) SetWidth(kMinWidth);
      },
      [&] {
        if (WindowState() == ui::vbNormal && Height() < kMinHeight) SetHeight(kMinHeight);
      },
  });
  const int w = ScaleWidth(), h = ScaleHeight();
  StepByStep({
      [&] { pctDataGrid.Move(50, 500, w - 100, h - 1000); },
      [&] {
        txtFind.SetWidth(w - txtFind.Left() - 50 - cmdAgain.Width() - 15);
        cmdAgain.Move(txtFind.Left() + txtFind.Width() + 15, txtFind.Top());
      },
      [&] {
        int top = h - cmdEAR[0].Height() - 50;
        for (auto& button : cmdEAR) button.SetTop(top);
        chkShowall.Move(w - chkShowall.Width() - 50, top + (cmdEAR[0].Height() - chkShowall.Height()) / 2);
      },
  });
}

// ---------------------------------------------------------------- the list

void frmListJobItem::ReloadList() {
  if (!Ready()) return;
  host::ListGrid& grid = kit_.Grid();
  StepByStep({
      [&] { grid.View().Clear(); },
      [&] { LoadPage(); },
      [&] { grid.Refresh(); },
  });
  UpdateMenus();
}

void frmListJobItem::OpenList() {
  if (!Ready()) return;
  host::ListGrid& grid = kit_.Grid();
  StepByStep({
      [&] { grid.ListSet().SetListID(kListNumber); },
      [&] {
        FlagDuring filling(kit_.mblnLoaded, false);
        kit_.FillFindKinds();
      },
  });
  ReloadList();
}

void frmListJobItem::Redraw() {
  if (Ready()) Guarded([&] { kit_.Grid().View().Redraw(); });
}

void frmListJobItem::chkShowall_Click() {
  if (loading_ || !Ready()) return;
  Guarded([&] { kit_.Grid().SetShowAll(chkShowall.Value() == ui::vbChecked); });
  ReloadList();
}

// ---------------------------------------------------------------- the list under the mouse and keys

void frmListJobItem::pctDataGrid_MouseDown(int button, int shift, int x, int y) {
  kit_.NoteMouse(x, y);
  if (!Ready()) return;
  kit_.SyncFindText();
  UpdateMenus();
}

void frmListJobItem::pctDataGrid_MouseUp(int button, int shift, int x, int y) {
  kit_.NoteMouse(x, y);
  if (!Ready()) return;
  if (button == ui::vbRightButton) {
    if (m_.MainForm->ActiveForm() == this) PopupContextMenu(pctDataGrid.Left() + x, pctDataGrid.Top() + y);
    return;
  }
  // A click on the inactive mark of a data row, while every project shows, sets or clears the mark.
  if (button != ui::vbLeftButton || chkShowall.Value() != ui::vbChecked) return;
  host::HitInfo hit = kit_.HitTest(x, y);
  if (hit.Row < 1 || hit.Area != host::HitArea::MarkColumn) return;
  {
    Hourglass hourglass;
    ToggleInActive();
  }
  UpdateMenus();
}

void frmListJobItem::pctDataGrid_DblClick() {
  if (!Ready()) return;
  host::HitInfo hit = kit_.HitAtMouse();
  if (hit.Area == host::HitArea::Header) {
    // A list column that is a find kind: sorts by it (the sort column again flips the order).
    if (hit.Col >= 2 && hit.Col <= cboFindKind.ListCount() + 1) kit_.SortFromCaption(hit.Col);
    return;
  }
  if (hit.Row < 1 || hit.Area == host::HitArea::Nothing) return;
  if (m_.MainForm->mnuEditEdit().Enabled()) EditRow();
}

void frmListJobItem::pctDataGrid_KeyDown(int& keyCode, int& shift) {
  if (Ready() && kit_.ArrowKey(keyCode)) UpdateMenus();
}

void frmListJobItem::Form_MouseUp(int button, int shift, int x, int y) {
  if (button == ui::vbRightButton && Ready() && m_.MainForm->ActiveForm() == this) PopupContextMenu(x, y);
}

// ---------------------------------------------------------------- menus and buttons

// The host's menus and the buttons follow the current row; run after every load, click, key move, pop-up
// and activation.
void frmListJobItem::UpdateMenus() {
  if (!Ready()) return;
  host::MainWindow& main = *m_.MainForm;
  MenuFacts f;
  CurrentRow row;
  StepByStep({
      [&] {
        f.business = m_.clsBase->Organization().BusinessEditable();
        chkShowall.SetEnabled(f.business);
      },
      [&] {
        row = ReadRow();
        f.current = row.current;
        f.projectRow = row.projectRow;
      },
      [&] {
        if (row.current) f.detail = IsDetailProject(row.projectID);
      },
  });
  facts_ = f;
  StepByStep({
      [&] {
        main.mnuEditEdit().SetEnabled(f.current);
        main.mnuEditNew().SetEnabled(false);
        main.mnuEditDel().SetEnabled(f.current && mblnRight && f.business);
        main.mnuEditInActive().SetChecked(false);
        main.mnuEditInActive().SetEnabled(f.current && mblnRight && f.projectRow);
        main.mnuEditInActive().SetVisible(false);
        main.mnuEditShowAll().SetChecked(chkShowall.Value() == ui::vbChecked);
        main.mnuEditShowAll().SetEnabled(chkShowall.Enabled());
      },
      [&] {
        for (ui::Menu* item : {&main.mnuEditColumn(), &main.mnuEditFilter(), &main.mnuFilePrint(),
                               &main.mnuToolRefresh(), &main.mnuFilePrintSetup()})
          item->SetEnabled(true);
        main.mnuEditEdit().SetCaption("修改(&E)");
        main.mnuEditNew().SetCaption("新增(&N)");
        main.mnuEditDel().SetCaption("删除(&D)");
        main.mnuEditInActive().SetCaption("作废(&H)");
        main.mnuEditShowAll().SetCaption("全部显示(&W)");
      },
      [&] { SetEnabledStates(cmdEAR, ButtonCommands()); },
      [&] {
        // The find text is written with find-sync off: it starts no search.
        if (kit_.Records() == 0) {
          kit_.SetFindText("");
          cmdAgain.SetEnabled(false);
        } else if (row.current) {
          kit_.ShowSortValue();
        }
      },
      [&] { main.SetToolBar(); },
  });
}

// cmdEAR(0) to cmdEAR(3). Funds and invoices take a detail project in the current row.
CommandTable frmListJobItem::ButtonCommands() {
  auto detail = [this] { return facts_.current && facts_.detail && facts_.business; };
  auto business = [this] { return facts_.business; };
  return {
      {"编辑", nullptr, [this] { PopupContextMenu(cmdEAR[0].Left(), cmdEAR[0].Top() + cmdEAR[0].Height()); }},
      {"拨入(P)", detail, [this] { FundsIn(); }},
      {"审批核对(N)", business, [this] { BalanceCheck(); }},
      {"发票(V)", detail, [this] { Invoices(); }},
  };
}

void frmListJobItem::cmdEAR_Click(int index) {
  if (!Ready()) return;
  RunCommand(ButtonCommands(), index);
}

// The context menu, in the order of the host's mnuListEditMenu. Copies of host items are enabled as
// their sources are (read once UpdateMenus has set them); the three card entries set one-shot flags that
// PopupContextMenu acts upon once the menu is gone.
ContextMenuTable frmListJobItem::ContextMenu() {
  host::MainWindow& main = *m_.MainForm;
  auto item = [](const char* caption, std::function<bool()> enabled, std::function<void()> run) {
    return ContextEntry{{caption, std::move(enabled), std::move(run)}, nullptr};
  };
  auto copy = [](ui::Menu& source, const char* caption, std::function<bool()> enabled,
                 std::function<void()> run, bool visible = false) {
    return ContextEntry{{caption, std::move(enabled), std::move(run)}, &source, visible};
  };
  auto like = [](ui::Menu& source) { return [&source] { return source.Enabled(); }; };
  const CommandTable buttons = ButtonCommands();
  const ContextEntry separator{{}, &main.mnuEditBar2()};
  return {
      copy(main.mnuEditEdit(), "", like(main.mnuEditEdit()), [this] { mblnEdit = true; }),
      item(
          "新增工程(&J)", [this] { return Can(kRightProjects); }, [this] { mblnNewProject = true; }),
      item(
          "新增合同(&K)", [this] { return Can(kRightContracts); }, [this] { mblnNewContract = true; }),
      copy(main.mnuEditDel(), "删除(&D)", like(main.mnuEditDel()), [this] { DeleteRow(); }),
      separator,
      item("资金拨入(&Z)", buttons[1].enabled, [this] { FundsIn(); }),
      item("开票登记(&P)", buttons[3].enabled, [this] { Invoices(); }),
      item("审批核对(&H)", buttons[2].enabled, [this] { BalanceCheck(); }),
      separator,
      copy(
          main.mnuEditInActive(), "停用(&H)", like(main.mnuEditInActive()), [this] { ToggleInActive(); },
          true),
      copy(
          main.mnuEditShowAll(), "全部显示(&W)", nullptr, [this] { mclsMainControl_EditShowAll(); }, true),
      copy(main.mnuEditBar2(), "", nullptr, nullptr, true),
      copy(main.mnuEditUse(), "", nullptr, nullptr),
      copy(main.mnuEditFilter(), "", nullptr, [this] { mclsMainControl_EditFilter(); }),
      copy(main.mnuEditColumn(), "", nullptr, [this] { mclsMainControl_EditColumn(); }),
      separator,
      copy(main.mnuToolRefresh(), "", nullptr, [this] { mclsMainControl_ToolRefresh(); }),
      copy(main.mnuFilePrint(), "", nullptr, [this] { mclsMainControl_FilePrint(); }),
  };
}

void frmListJobItem::PopupContextMenu(int x, int y) {
  StepByStep({
      [&] { kit_.BuildContextMenu(ContextMenu()); },
      [&] { UpdateMenus(); },
      [&] { kit_.UpdateContextMenu(ContextMenu()); },
  });
  mblnEdit = mblnNewProject = mblnNewContract = false;
  PopupMenu(m_.MainForm->mnuListEdit(), x, y);
  // The cards open here, once the menu is gone.
  const bool edit = mblnEdit, newProject = mblnNewProject, newContract = mblnNewContract;
  mblnEdit = mblnNewProject = mblnNewContract = false;
  if (edit) EditRow();
  if (newProject && Can(kRightProjects)) NewProject();
  if (newContract && Can(kRightContracts)) NewContract();
}

// ---------------------------------------------------------------- MainControl commands

void frmListJobItem::mclsMainControl_ToolRefresh() {
  if (!Ready()) return;
  Hourglass hourglass;
  host::ListGrid& grid = kit_.Grid();
  // The list grid reruns the page's query; the query is not built again.
  StepByStep({
      [&] { grid.View().Clear(); },
      [&] { grid.ReloadPage(0); },
      [&] { grid.Refresh(); },
      [&] { grid.View().Redraw(); },
  });
  UpdateMenus();
}

void frmListJobItem::mclsMainControl_EditEdit() {
  EditRow();
}

void frmListJobItem::mclsMainControl_EditDel() {
  DeleteRow();
}

void frmListJobItem::mclsMainControl_EditInActive() {
  ToggleInActive();
}

void frmListJobItem::mclsMainControl_EditShowAll() {
  // The host's "全部显示" mark and the box change together; the box's click reloads.
  if (!Ready() || !chkShowall.Enabled()) return;
  const bool all = chkShowall.Value() != ui::vbChecked;
  Guarded([&] { m_.MainForm->mnuEditShowAll().SetChecked(all); });
  chkShowall.SetValue(all ? ui::vbChecked : ui::vbUnchecked);
}

void frmListJobItem::mclsMainControl_EditFilter() {
  kit_.FilterDialog();
}

void frmListJobItem::mclsMainControl_EditColumn() {
  kit_.ColumnDialog(kListNumber, [this] { OpenList(); });
}

void frmListJobItem::mclsMainControl_FilePrint() {
  kit_.Print(0, kPrintReport, kit_.PrintTitle(kPrintTitle));
}

void frmListJobItem::mclsMainControl_FilePrintSetup() {
  kit_.PrintSetup(kPrintReport, kit_.PrintTitle(kPrintTitle));
}

// The host reports the window active: cards of projects or contracts changed elsewhere reload the list.
void frmListJobItem::mclsMainControl_ChildActive() {
  StepByStep({
      [&] { common::SetHelpFile(m_); },
      [&] { m_.clsSys->ActivateChild(std::to_string(hWnd())); },
      [&] {
        if (!kit_.Registered()) return;
        host::MainControl& control = kit_.Control();
        const std::vector<std::string> notices = control.ChangeNotices();
        for (const std::string& notice : notices) {
          if (notice != std::to_string(kContractCard) && notice != std::to_string(kProjectCard)) continue;
          ReloadList();
          control.ClearNotice(notice);
        }
      },
      [&] { UpdateMenus(); },
  });
}

// A context-menu item: the table says what it does (a module right is tested where it needs one).
void frmListJobItem::mclsMainControl_ListEditMenu(int index) {
  if (!Ready()) return;
  Guarded([&] { kit_.StoreListOnFirstUse(); });
  ListWindowKit::RunContextEntry(ContextMenu(), index);
  Redraw();
}

// ---------------------------------------------------------------- actions

bool frmListJobItem::Can(int right) {
  return common::CanEditModule(m_, right);
}

// A project row opens the host's project card, a contract row its contract card. The list is reloaded
// by the host's change notice or the next activation.
void frmListJobItem::EditRow() {
  if (!Ready()) return;
  SetEnabled(false);
  CurrentRow row;
  StepByStep({
      [&] { row = ReadRow(); },
      [&] {
        if (!row.current) return;
        if (row.projectRow)
          m_.clsCard->EditCard(kProjectCard, row.projectID, host::CardArgs{}, 0);
        else
          m_.clsCard->EditCard(kContractCard, OrderID(row), host::CardArgs{}, 0);
      },
  });
  SetEnabled(true);
}

void frmListJobItem::DeleteRow() {
  if (!Ready()) return;
  CurrentRow row;
  Guarded([&] { row = ReadRow(); });
  if (!row.current) return;
  bool deleted = false;
  Guarded([&] {
    if (row.projectRow) {
      if (Can(kRightProjects)) deleted = m_.clsCard->DeleteCard(kProjectCard, row.projectID, 0, true);
    } else if (Can(kRightContracts)) {
      deleted = m_.clsCard->DeleteCard(kContractCard, OrderID(row), 0, true);
    }
  });
  if (deleted) ReloadList();
}

void frmListJobItem::NewProject() {
  StepByStep({
      [&] { m_.clsCard->NewCard(kProjectCard, host::CardArgs{}, 1, 0); },
      [&] { m_.clsCard->ReloadCards(kProjectCard); },
  });
  Redraw();
}

// The new contract's project is the current row's.
void frmListJobItem::NewContract() {
  host::CardArgs parent;
  StepByStep({
      [&] {
        parent.ParentID = ListID();
        parent.ParentText = GetNewProjectName();
      },
      [&] { m_.clsCard->NewCard(kContractCard, parent, 1, 0); },
      [&] { m_.clsCard->ReloadCards(kContractCard); },
  });
  Redraw();
}

// Projects only (a contract row has no project code). Setting the mark sets it on every project below;
// clearing it clears the project's ancestors, and the projects below only when the user says so.
void frmListJobItem::ToggleInActive() {
  if (!Ready() || !mblnRight) return;
  CurrentRow row;
  Guarded([&] { row = ReadRow(); });
  if (!row.current || !row.projectRow || base::IsBlank(row.code)) return;
  bool done = false;
  Guarded([&] {
    if (!row.inactive) {
      done = SetInActive(row.code);
      return;
    }
    bool below = false;
    if (HasInactiveBelow(row.code))
      below = common::ShowMsg(m_, hWnd(), kClearBelowQuestion, ui::vbYesNo, Caption()) == ui::vbYes;
    done = ClearInActive(row.code, below);
  });
  if (done) ReloadList();
}

void frmListJobItem::FundsIn() {
  if (!Can(kRightFunds)) return;
  Guarded([&] { m_.Self->frmEnterPriceCard_ShowCard(ListID(), GetNewProjectName()); });
}

void frmListJobItem::Invoices() {
  if (!Can(kRightInvoices)) return;
  Guarded([&] { m_.Self->frmProDataCard_ShowCard(ListID(), GetNewProjectName()); });
}

void frmListJobItem::BalanceCheck() {
  if (!Can(kRightCheck)) return;
  Guarded([&] {
    std::string project = GetNewProjectName();
    m_.Self->frmBalCKCard_Project(base::IsBlank(project) ? std::string(kAllProjects) : project);
    m_.Self->frmBalCKCard_Show(ui::vbModal, nullptr);
  });
}

}  // namespace items
