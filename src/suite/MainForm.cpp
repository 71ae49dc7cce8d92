#include "suite/MainForm.h"

#include <algorithm>

#include "suite/WindowManager.h"
#include "ui/Basics.h"

namespace suite {
namespace {

bool IsLoaded(const ui::Form* form) {
  const auto& forms = ui::Forms();
  return form && std::find(forms.begin(), forms.end(), form) != forms.end();
}

}  // namespace

std::vector<ModuleMenuEntry> DefaultModuleMenu() {
  return {
      {"建设成本及决算项目(&I)", "frmProjectItemList_ShowMe", 1609},
      {"在建工程列表(&L)", "frmListJobItem_Show", 1600},
      {"合同付款情况表(&P)", "frmContractPayment_ShowReport", 1601},
      {"合同汇总表(&S)", "frmContractReport_ShowReport", 1605},
      {"工程预算批复明细表(&B)", "MenuClick", 1605},
      {"-", "", 0},
      {"引入决算项目(&M)", "frmProjectIn_ShowMe", 1609},
      {"固资标准(&D)", "frmProjectStandard_ShowMe", 1610},
      {"工程决算(&F)", "frmFinal_Final", 1613},
      {"取消决算(&C)", "frmFinalCancel_FinalCancel", 1615},
      {"转固定资产(&T)", "frmProjectItemList_FinishToFixed", 1614},
      {"-", "", 0},
      {"平衡检查(&K)", "frmProjectCheckBalance_ShowMe", 1611},
      {"资产投资平衡检查(&A)", "frmProjFixedCheckBalance_ShowMe", 1611},
      {"审批金额平衡检查(&H)", "frmBalCKCard_Show", 1604},
  };
}

MainForm::MainForm(WindowManager& windows) : windows_(windows) {
  buttons_ = {{"New", "新增"},    {"Edit", "修改"},  {"Delete", "删除"}, {"Filter", "筛选"},
              {"Column", "栏目"}, {"Print", "打印"}, {"Refresh", "刷新"}};

  form_.mnuFilePrint.Click.Connect([this] { Route(&host::MainControl::FilePrint); });
  form_.mnuFilePrintSetup.Click.Connect([this] { Route(&host::MainControl::FilePrintSetup); });
  form_.mnuFileExit.Click.Connect([this] { ExitRequested(); });
  form_.mnuEditNew.Click.Connect([this] { Route(&host::MainControl::EditNew); });
  form_.mnuEditEdit.Click.Connect([this] { Route(&host::MainControl::EditEdit); });
  form_.mnuEditDel.Click.Connect([this] { Route(&host::MainControl::EditDel); });
  form_.mnuEditInActive.Click.Connect([this] { Route(&host::MainControl::EditInActive); });
  form_.mnuEditShowAll.Click.Connect([this] { Route(&host::MainControl::EditShowAll); });
  form_.mnuEditFilter.Click.Connect([this] { Route(&host::MainControl::EditFilter); });
  form_.mnuEditColumn.Click.Connect([this] { Route(&host::MainControl::EditColumn); });
  form_.mnuToolRefresh.Click.Connect([this] { Route(&host::MainControl::ToolRefresh); });
  form_.mnuListEditMenu.Click.Connect([this](int index) {
    if (auto control = windows_.ControlOf(ActiveForm())) control->ListEditMenu(index);
  });
  form_.mnuListReportMenu.Click.Connect([this](int index) {
    if (auto control = windows_.ControlOf(ActiveForm())) control->ListReportMenu(index);
  });

  entries_ = DefaultModuleMenu();
  for (size_t i = 0; i < entries_.size(); ++i) {
    auto item = std::make_unique<ui::Menu>(&form_, "mnuModuleItem", static_cast<int>(i), &form_.mnuModule);
    item->SetCaption(entries_[i].Caption);
    std::string member = entries_[i].Member;
    if (!member.empty()) item->Click.Connect([this, member] { ModuleCommand(member); });
    entries_[i].Item = item.get();
    moduleItems_.push_back(std::move(item));
  }

  SetEditUnEnabled();
  form_.mnuFilePrint.SetEnabled(false);
  form_.mnuFilePrintSetup.SetEnabled(false);
  form_.mnuToolRefresh.SetEnabled(false);
  SetToolBar();

  registeredKey_ = windows_.Registered.Connect([this](ui::Form* f) { OnRegistered(f); });
  unregisteredKey_ = windows_.Unregistered.Connect([this](ui::Form* f) { OnUnregistered(f); });
}

MainForm::~MainForm() {
  windows_.Registered.Disconnect(registeredKey_);
  windows_.Unregistered.Disconnect(unregisteredKey_);
  for (const Hook& h : hooks_) {
    if (IsLoaded(h.form)) h.form->Activate.Disconnect(h.activateId);
  }
}

void MainForm::OnRegistered(ui::Form* form) {
  int id = form->Activate.Connect([this, form] { OnActivated(form); });
  hooks_.push_back({form, id});
  if (form->IsActive()) activeChild_ = form;
}

void MainForm::OnUnregistered(ui::Form* form) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
    if (it->form == form) {
      form->Activate.Disconnect(it->activateId);
      hooks_.erase(it);
      break;
    }
  }
  if (activeChild_ == form) {
    activeChild_ = nullptr;
    SetEditUnEnabled();
    form_.mnuFilePrint.SetEnabled(false);
    form_.mnuFilePrintSetup.SetEnabled(false);
    form_.mnuToolRefresh.SetEnabled(false);
    SetToolBar();
  }
}

void MainForm::OnActivated(ui::Form* form) {
  // The window runs its own activation; the host only notes which child is active.
  activeChild_ = form;
}

void MainForm::MainWindowActivated() {
  if (ui::Form* form = ActiveForm()) RaiseChildActive(form);
}

void MainForm::RaiseChildActive(ui::Form* form) {
  if (raising_ == form) return;  // the window's own ChildActive handler activated it again
  auto control = windows_.ControlOf(form);
  if (!control) return;
  ui::Form* previous = raising_;
  raising_ = form;
  try {
    control->ChildActive();
  } catch (...) {
    raising_ = previous;
    throw;
  }
  raising_ = previous;
}

void MainForm::ChildActive(host::WindowHandle window) {
  ui::Form* form = windows_.FindChild(window);
  if (!form) return;
  if (form->WindowState() == ui::vbMinimized) form->SetWindowState(ui::vbNormal);
  bool wasActive = form->IsActive();
  if (!form->Visible())
    form->Show();
  else
    form->ZOrder(0);
  activeChild_ = form;
  // Already active: the window sees no activation, so the host tells it through its MainControl.
  if (wasActive) RaiseChildActive(form);
}

ui::Form* MainForm::ActiveForm() {
  if (!IsLoaded(activeChild_)) activeChild_ = nullptr;
  return activeChild_;
}

void MainForm::SetActiveForm(ui::Form& window) {
  activeChild_ = &window;
}

ui::Menu* MainForm::MenuOfButton(std::string_view key) {
  if (key == "New") return &form_.mnuEditNew;
  if (key == "Edit") return &form_.mnuEditEdit;
  if (key == "Delete") return &form_.mnuEditDel;
  if (key == "Filter") return &form_.mnuEditFilter;
  if (key == "Column") return &form_.mnuEditColumn;
  if (key == "Print") return &form_.mnuFilePrint;
  if (key == "Refresh") return &form_.mnuToolRefresh;
  return nullptr;
}

void MainForm::SetToolBar() {
  for (suite::ToolButton& b : buttons_) {
    if (ui::Menu* m = MenuOfButton(b.Key)) b.Enabled = m->Enabled() && m->Visible();
  }
}

void MainForm::SetEditUnEnabled() {
  for (ui::Menu* m : {&form_.mnuEditNew, &form_.mnuEditEdit, &form_.mnuEditDel, &form_.mnuEditInActive,
                      &form_.mnuEditShowAll, &form_.mnuEditUse, &form_.mnuEditFilter, &form_.mnuEditColumn}) {
    m->SetEnabled(false);
  }
  SetToolBar();
}

void MainForm::SetToolButtonEnabled(std::string_view key, bool enabled) {
  for (suite::ToolButton& b : buttons_) {
    if (b.Key == key) b.Enabled = enabled;
  }
}

const suite::ToolButton* MainForm::FindToolButton(std::string_view key) const {
  for (const suite::ToolButton& b : buttons_) {
    if (b.Key == key) return &b;
  }
  return nullptr;
}

bool MainForm::ClickToolButton(std::string_view key) {
  const suite::ToolButton* b = FindToolButton(key);
  if (!b || !b->Enabled || !b->Visible) return false;
  if (key == "New") Route(&host::MainControl::EditNew);
  if (key == "Edit") Route(&host::MainControl::EditEdit);
  if (key == "Delete") Route(&host::MainControl::EditDel);
  if (key == "Filter") Route(&host::MainControl::EditFilter);
  if (key == "Column") Route(&host::MainControl::EditColumn);
  if (key == "Print") Route(&host::MainControl::FilePrint);
  if (key == "Refresh") Route(&host::MainControl::ToolRefresh);
  return true;
}

void MainForm::Route(host::Event<> host::MainControl::*command) {
  if (auto control = windows_.ControlOf(ActiveForm())) ((*control).*command)();
}

ModuleMenuEntry* MainForm::FindModuleEntry(std::string_view member) {
  for (ModuleMenuEntry& e : entries_) {
    if (e.Member == member) return &e;
  }
  return nullptr;
}

void MainForm::ApplyRights(const std::function<bool(int)>& hasRight) {
  for (ModuleMenuEntry& e : entries_) {
    if (e.Right != 0) e.Item->SetEnabled(hasRight(e.Right));
  }
}

}  // namespace suite
