// Minimal fakes of the host's ten service objects, enough to wire a ProjectClass. Operations the facade
// does not use throw. Each fake can note its destruction in a shared log (the release order).
#pragma once
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "facade/KpProjectClass.h"
#include "host/Host.h"
#include "ui/Form.h"
#include "ui/Menu.h"

namespace facade_test {

[[noreturn]] inline void Unused(const char* what) {
  throw std::logic_error(std::string("the facade does not use ") + what);
}

// Notes its name in the log when destroyed.
struct Tracked {
  std::vector<std::string>* log = nullptr;
  std::string name;
  ~Tracked() {
    if (log) log->push_back(name);
  }
};

struct FakePeriod : host::Period {
  std::string loginDate = "2024-03-15";
  std::string LoginDate() override { return loginDate; }
  std::string StartDate() override { Unused("StartDate"); }
  std::string EndDate() override { Unused("EndDate"); }
  std::string YearStartDate() override { Unused("YearStartDate"); }
  int CurrentYear() override { Unused("CurrentYear"); }
  int CurrentPeriod() override { Unused("CurrentPeriod"); }
  host::DateRange PeriodDates(int, int) override { Unused("PeriodDates"); }
  host::YearPeriod PeriodOfDate(std::string_view) override { Unused("PeriodOfDate"); }
  host::DateRange DateRangeOf(std::string_view) override { Unused("DateRangeOf"); }
};

struct FakeBase : host::BaseService, Tracked {
  FakePeriod period;
  host::Organization& Organization() override { Unused("Organization"); }
  host::Operator& Operator() override { Unused("Operator"); }
  host::Period& Period() override { return period; }
  sql::Connection& Connection() override { Unused("Connection"); }
  bool ExecuteSql(std::string_view) override { Unused("ExecuteSql"); }
  bool NewID(std::string_view, std::int32_t&) override { Unused("NewID"); }
  std::string AppTitle() override { return "KP"; }
  std::string UnitName() override { return "unit"; }
  int AmountDecimals() override { return 2; }
  int NumberDecimals() override { return 2; }
};

struct FakeBaseClass : host::BaseClassService, Tracked {
  host::PublicFunctions& PublicFunctions() override { Unused("PublicFunctions"); }
  host::WaitWindow& WaitWindow() override { Unused("WaitWindow"); }
  int HandleError(const std::exception&) override { return 1; }
  host::ListFactory& Lists() override { Unused("Lists"); }
};

struct FakeEnv : host::EnvironmentService, Tracked {
  int ScrollBarHeight() override { return 240; }
  int ScrollBarWidth() override { return 240; }
};

struct FakeFilter : host::FilterService, Tracked {
  bool FilterDialog(std::int32_t, int, std::string_view) override { Unused("FilterDialog"); }
  std::string FilterCondition(std::int32_t, int) override { Unused("FilterCondition"); }
  std::string NextConditionField(std::string&) override { Unused("NextConditionField"); }
};

struct FakeRight : host::RightService, Tracked {
  bool HasRight(std::int32_t, std::int32_t) override { return true; }
  host::PrintRights& PrintRights() override { Unused("PrintRights"); }
};

struct FakeSys : host::SysService, Tracked {
  host::WindowManager& WindowManager() override { Unused("WindowManager"); }
  void ActivateChild(std::string_view) override { Unused("ActivateChild"); }
};

struct FakeReportBook : host::ReportBookService, Tracked {
  bool OpenAccountBook(std::int32_t, int, std::int32_t) override { Unused("OpenAccountBook"); }
  host::ReportEngine& ReportEngine() override { Unused("ReportEngine"); }
};

struct FakeCard : host::CardService, Tracked {
  std::int32_t NewCard(int, const host::CardArgs&, int, int) override { Unused("NewCard"); }
  std::int32_t EditCard(int, std::int32_t, const host::CardArgs&, int) override { Unused("EditCard"); }
  bool DeleteCard(int, std::int32_t, int, bool) override { Unused("DeleteCard"); }
  void ReloadCards(int) override { Unused("ReloadCards"); }
  int AskNewCard(std::string_view, std::string_view) override { Unused("AskNewCard"); }
};

struct FakeBusinessPub : host::BusinessPubService, Tracked {
  std::string TakeToken(std::string&, std::string_view) override { Unused("TakeToken"); }
};

// The host's main window: records the handles ChildActive was called with.
struct FakeMainWindow : host::MainWindow, Tracked {
  ui::Form form{"frmMain"};
  std::vector<host::WindowHandle> activated;
  ui::Form& Form() override { return form; }
  void ChildActive(host::WindowHandle window) override { activated.push_back(window); }
  ui::Form* ActiveForm() override { Unused("ActiveForm"); }
  void SetActiveForm(ui::Form&) override { Unused("SetActiveForm"); }
  void SetToolBar() override { Unused("SetToolBar"); }
  void SetEditUnEnabled() override { Unused("SetEditUnEnabled"); }
  bool gblnShowMod() override { return false; }
  void SetgblnShowMod(bool) override { Unused("SetgblnShowMod"); }
  void SetToolButtonEnabled(std::string_view, bool) override { Unused("SetToolButtonEnabled"); }
  ui::Menu& mnuEditEdit() override { Unused("mnuEditEdit"); }
  ui::Menu& mnuEditNew() override { Unused("mnuEditNew"); }
  ui::Menu& mnuEditDel() override { Unused("mnuEditDel"); }
  ui::Menu& mnuEditInActive() override { Unused("mnuEditInActive"); }
  ui::Menu& mnuEditShowAll() override { Unused("mnuEditShowAll"); }
  ui::Menu& mnuEditUse() override { Unused("mnuEditUse"); }
  ui::Menu& mnuEditFilter() override { Unused("mnuEditFilter"); }
  ui::Menu& mnuEditColumn() override { Unused("mnuEditColumn"); }
  ui::Menu& mnuEditBar2() override { Unused("mnuEditBar2"); }
  ui::Menu& mnuFilePrint() override { Unused("mnuFilePrint"); }
  ui::Menu& mnuFilePrintSetup() override { Unused("mnuFilePrintSetup"); }
  ui::Menu& mnuToolRefresh() override { Unused("mnuToolRefresh"); }
  ui::Menu& mnuListEdit() override { Unused("mnuListEdit"); }
  ui::MenuArray& mnuListEditMenu() override { Unused("mnuListEditMenu"); }
  ui::Menu& mnuListReport() override { Unused("mnuListReport"); }
  ui::MenuArray& mnuListReportMenu() override { Unused("mnuListReportMenu"); }
};

// The ten objects a host hands over. Once wired, the host may drop its own references (Detach), so that
// the ProjectClass holds the only ones and the log shows when it lets them go.
struct FakeHost {
  std::shared_ptr<FakeMainWindow> mainForm = std::make_shared<FakeMainWindow>();
  std::shared_ptr<FakeBase> base = std::make_shared<FakeBase>();
  std::shared_ptr<FakeBaseClass> baseClass = std::make_shared<FakeBaseClass>();
  std::shared_ptr<FakeEnv> env = std::make_shared<FakeEnv>();
  std::shared_ptr<FakeFilter> filter = std::make_shared<FakeFilter>();
  std::shared_ptr<FakeRight> right = std::make_shared<FakeRight>();
  std::shared_ptr<FakeSys> sys = std::make_shared<FakeSys>();
  std::shared_ptr<FakeReportBook> reportBook = std::make_shared<FakeReportBook>();
  std::shared_ptr<FakeCard> card = std::make_shared<FakeCard>();
  std::shared_ptr<FakeBusinessPub> businessPub = std::make_shared<FakeBusinessPub>();

  // Every fake notes its destruction in log under its property's name.
  void TrackInto(std::vector<std::string>& log) {
    auto track = [&log](Tracked& t, const char* name) { t.log = &log, t.name = name; };
    track(*mainForm, "MainForm");
    track(*base, "clsBase");
    track(*baseClass, "clsBaseClass");
    track(*env, "clsEniv");
    track(*filter, "clsFilter");
    track(*right, "clsRight");
    track(*sys, "clsSys");
    track(*reportBook, "clsReportBook");
    track(*card, "clsCard");
    track(*businessPub, "clsBusinessPub");
  }

  // Sets the ten properties early bound.
  void Wire(facade::_ProjectClass& pc) const {
    pc.MainForm(mainForm);
    pc.clsBase(base);
    pc.clsBaseClass(baseClass);
    pc.clsEniv(env);
    pc.clsFilter(filter);
    pc.clsRight(right);
    pc.clsSys(sys);
    pc.clsReportBook(reportBook);
    pc.clsCard(card);
    pc.clsBusinessPub(businessPub);
  }

  // The ten properties as Variants, in slot order (MainForm first).
  std::vector<facade::Variant> Objects() const {
    return {std::shared_ptr<host::MainWindow>(mainForm),
            std::shared_ptr<host::BaseService>(base),
            std::shared_ptr<host::BaseClassService>(baseClass),
            std::shared_ptr<host::EnvironmentService>(env),
            std::shared_ptr<host::FilterService>(filter),
            std::shared_ptr<host::RightService>(right),
            std::shared_ptr<host::SysService>(sys),
            std::shared_ptr<host::ReportBookService>(reportBook),
            std::shared_ptr<host::CardService>(card),
            std::shared_ptr<host::BusinessPubService>(businessPub)};
  }

  void Detach() {
    mainForm.reset(), base.reset(), baseClass.reset(), env.reset(), filter.reset();
    right.reset(), sys.reset(), reportBook.reset(), card.reset(), businessPub.reset();
  }
};

}  // namespace facade_test
