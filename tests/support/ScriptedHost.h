// A scripted host for tests: in-memory implementations of the host's services over a connection.
// Every request of the module is recorded (messages with flags and caption, cards, rights asked,
// registered windows, ...), and the answers are set by the test (rights granted, organization, decimals,
// dates, message-box answers queue, ...). The main window is a ui form with the host's menus.
//
//   auto db = support::NewTestDatabase();
//   support::ScriptedHost host(*db);
//   host.State.AmountDecimals = 3;
//   host.Answer(ui::vbNo);          // or, with a ui::Scripted alive, its Driver::Answer / ExpectMessage
//   common::Module& m = host.Module();
//
// Message boxes: an answer queued with Answer is used first; otherwise a ui::Scripted that is alive
// answers (and records, for Driver::ExpectMessage); otherwise the box's default button.
#pragma once
#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/DateText.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/TextRoutines.h"
#include "common/VbText.h"
#include "host/Host.h"
#include "sql/Connection.h"
#include "sql/Error.h"
#include "support/ScriptedLists.h"
#include "support/ScriptedMainWindow.h"
#include "ui/Control.h"
#include "ui/Input.h"
#include "ui/Menu.h"
#include "ui/Services.h"

namespace support {

struct ShownMessage {
  host::WindowHandle Owner = 0;
  std::string Text;
  int Flags = 0;
  std::string Caption;
};

struct CardCall {
  std::string Op;  // "NewCard", "EditCard", "DeleteCard", "ReloadCards", "AskNewCard"
  int Kind = 0;
  std::int32_t ID = 0;
  host::CardArgs Args;
  int Flag1 = 0, Flag2 = 0;
  std::string Caption, Text;  // AskNewCard
};

struct RightAsked {
  std::int32_t Right = 0;
  std::int32_t OperatorID = 0;
};

// Everything the scripted services answer with and everything they record.
struct HostState {
  explicit HostState(sql::Connection& c) : Conn(&c) {}
  sql::Connection* Conn;

  // Organization.
  std::int32_t OrganizationID = 1;
  bool LeafOrganization = true;
  std::string OrganizationIDList = "(1)";
  bool BusinessEditable = true;
  bool BaseDataEditable = true;
  std::map<std::int32_t, std::int32_t> ReportIDs;  // report number -> organization's report ID (default same)

  // Operator.
  std::int32_t OperatorID = 1;
  std::string OperatorName = "测试员";
  std::map<std::string, std::string> DataRightConditions;  // table -> condition

  // Period: period p of a year is month p unless PeriodTable says otherwise.
  std::string LoginDate = "2024-03-15", StartDate = "2024-01-01", EndDate = "2024-12-31",
              YearStartDate = "2024-01-01";
  int CurrentYear = 2024, CurrentPeriod = 3;
  std::map<std::string, host::DateRange> NamedRanges;  // DateRangeOf answers beyond the built-in ones

  // clsBase.
  std::string AppTitle = "会计核算系统";
  std::string UnitName = "测试单位";
  int AmountDecimals = 2, NumberDecimals = 4;
  std::map<std::string, std::int32_t> NextIDs;  // table -> next ID (1001 when not set)
  bool NewIDAvailable = true;
  std::vector<std::string> ExecutedSql;  // statements run through ExecuteSql
  std::vector<std::string> SqlErrors;    // their errors

  // Message boxes: answers are taken from the queue; with an empty queue OK (1) or Yes (6).
  std::vector<ShownMessage> Messages;
  std::deque<int> Answers;

  // Rights.
  bool GrantAll = true;
  std::set<std::int32_t> Granted, Denied;
  std::vector<RightAsked> RightsAsked;
  std::int32_t PrintRightsValue = 7;

  // Cards.
  std::vector<CardCall> Cards;
  std::deque<std::int32_t> NewCardIDs;  // IDs NewCard returns in turn (0 when empty)
  std::int32_t EditCardResult = 1;
  bool DeleteCardResult = true;
  std::deque<int> AskNewCardAnswers;  // 1 = add (0 when empty)

  // Filters.
  bool FilterDialogAnswer = true;
  std::vector<std::pair<std::int32_t, std::string>> FilterDialogs;       // list ID, caption
  std::function<void(std::int32_t listID)> OnFilterDialog;               // e.g. store a condition
  std::map<std::pair<std::int32_t, int>, std::string> FilterConditions;  // (list ID, option) -> text

  // Windows.
  std::vector<ui::Form*> Registered, Unregistered;
  std::map<ui::Form*, std::shared_ptr<host::MainControl>> Controls;
  std::vector<std::string> Activated;  // ActivateChild texts

  // Errors while loading: answers of HandleError (1 = leave when empty).
  std::deque<int> HandleErrorAnswers;
  std::vector<std::string> ErrorsHandled;

  // Public functions and the rest.
  std::map<int, std::string> ReferenceSql = {
      {1, "SELECT lngCustomerID,strCustomerCode,strCustomerName FROM Customer ORDER BY strCustomerCode"},
      {7, "SELECT lngAccountID,strAccountCode,strAccountName FROM Account ORDER BY strAccountCode"},
  };
  std::string DefaultForbiddenChars = "'\"`";
  std::vector<std::pair<host::WindowHandle, int>> SentKeys;
  std::vector<std::pair<int, int>> PicturesLoaded;  // number, kind
  std::vector<ui::Form*> Attached, Detached;
  int FramesDrawn = 0, TotalFramesDrawn = 0;
  int WaitShown = 0, WaitUnloaded = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> AccountBooks;  // report ID, item ID
  std::vector<std::string> ParentCodesAsked;

  ListLibrary Lists;
};

class ScriptedOrganization : public host::Organization {
 public:
  explicit ScriptedOrganization(HostState& s) : s_(s) {}
  std::int32_t OrganizationID() override { return s_.OrganizationID; }
  bool IsLeafOrganization() override { return s_.LeafOrganization; }
  std::string OrganizationIDList(std::int32_t) override { return s_.OrganizationIDList; }
  bool BusinessEditable() override { return s_.BusinessEditable; }
  bool BaseDataEditable() override { return s_.BaseDataEditable; }
  std::int32_t ResolveReportID(std::int32_t n) override {
    auto it = s_.ReportIDs.find(n);
    return it == s_.ReportIDs.end() ? n : it->second;
  }

 private:
  HostState& s_;
};

class ScriptedOperator : public host::Operator {
 public:
  explicit ScriptedOperator(HostState& s) : s_(s) {}
  std::int32_t OperatorID() override { return s_.OperatorID; }
  std::string OperatorName() override { return s_.OperatorName; }
  std::string DataRightCondition(std::string_view table) override {
    auto it = s_.DataRightConditions.find(std::string(table));
    return it == s_.DataRightConditions.end() ? "" : it->second;
  }

 private:
  HostState& s_;
};

class ScriptedPeriod : public host::Period {
 public:
  explicit ScriptedPeriod(HostState& s) : s_(s) {}
  std::string LoginDate() override { return s_.LoginDate; }
  std::string StartDate() override { return s_.StartDate; }
  std::string EndDate() override { return s_.EndDate; }
  std::string YearStartDate() override { return s_.YearStartDate; }
  int CurrentYear() override { return s_.CurrentYear; }
  int CurrentPeriod() override { return s_.CurrentPeriod; }
  host::DateRange PeriodDates(int year, int period) override {
    if (period < 1 || period > 12) return {};
    common::Date first{year, period, 1};
    common::Date last{year, period, common::DaysInMonth(year, period)};
    return {common::DateText(first), common::DateText(last)};
  }
  host::YearPeriod PeriodOfDate(std::string_view date) override {
    auto d = common::ParseDate(date);
    return d ? host::YearPeriod{d->Year, d->Month} : host::YearPeriod{};
  }
  host::DateRange DateRangeOf(std::string_view name) override {
    auto it = s_.NamedRanges.find(std::string(name));
    if (it != s_.NamedRanges.end()) return it->second;
    if (name == "所有") return {s_.StartDate, s_.EndDate};
    if (name == "今天") return {s_.LoginDate, s_.LoginDate};
    if (name == "本期" || name == "本月") return PeriodDates(s_.CurrentYear, s_.CurrentPeriod);
    if (name == "本年") return {s_.YearStartDate, common::DateText(common::Date{s_.CurrentYear, 12, 31})};
    return {};
  }

 private:
  HostState& s_;
};

class ScriptedBase : public host::BaseService {
 public:
  explicit ScriptedBase(HostState& s) : s_(s), org_(s), op_(s), period_(s) {}
  host::Organization& Organization() override { return org_; }
  host::Operator& Operator() override { return op_; }
  host::Period& Period() override { return period_; }
  sql::Connection& Connection() override { return *s_.Conn; }
  bool ExecuteSql(std::string_view sql) override {
    s_.ExecutedSql.emplace_back(sql);
    try {
      s_.Conn->Execute(sql);
      return true;
    } catch (const std::exception& e) {
      s_.SqlErrors.emplace_back(e.what());
      return false;
    }
  }
  bool NewID(std::string_view table, std::int32_t& id) override {
    if (!s_.NewIDAvailable) return false;
    auto [it, fresh] = s_.NextIDs.try_emplace(std::string(table), 1001);
    id = it->second++;
    return true;
  }
  std::string AppTitle() override { return s_.AppTitle; }
  std::string UnitName() override { return s_.UnitName; }
  int AmountDecimals() override { return s_.AmountDecimals; }
  int NumberDecimals() override { return s_.NumberDecimals; }

 private:
  HostState& s_;
  ScriptedOrganization org_;
  ScriptedOperator op_;
  ScriptedPeriod period_;
};

class ScriptedPublicFunctions : public host::PublicFunctions {
 public:
  explicit ScriptedPublicFunctions(HostState& s) : s_(s) {}
  int HostMsgBox(host::WindowHandle owner, std::string_view text, int flags,
                 std::string_view caption) override {
    s_.Messages.push_back({owner, std::string(text), flags, std::string(caption)});
    if (!s_.Answers.empty()) {
      int a = s_.Answers.front();
      s_.Answers.pop_front();
      return a;
    }
    // A test driving windows through ui::Scripted answers and checks the boxes there.
    if (ui::CurrentServices().messages)
      return ui::Messages().MsgBox(owner, std::string(text), flags, std::string(caption));
    return ui::DefaultButtonOf(flags);
  }
  std::int32_t TextToLong(std::string_view text) override {
    return static_cast<std::int32_t>(std::lround(common::ToNumber(text)));
  }
  double TextToDouble(std::string_view text) override { return common::ToNumber(text); }
  std::string SplitField(std::string_view text, int index, std::string_view sep) override {
    auto pieces = Split(text, sep);
    return index >= 1 && index <= static_cast<int>(pieces.size()) ? pieces[index - 1] : "";
  }
  bool SplitFieldByChar(std::string_view text, std::string& piece, int index, int code) override {
    auto pieces = Split(text, common::Chr(code));
    if (index < 1 || index > static_cast<int>(pieces.size())) return false;
    piece = pieces[index - 1];
    return true;
  }
  bool OnlyChars(std::string_view text, std::string_view allowed) override {
    for (std::size_t i = 1; i <= common::Len(text); ++i)
      if (common::InStr(allowed, common::Mid(text, i, 1)) == 0) return false;
    return true;
  }
  bool HasAnyChar(std::string_view text, std::string_view chars) override {
    std::string_view set = chars.empty() ? std::string_view(s_.DefaultForbiddenChars) : chars;
    for (std::size_t i = 1; i <= common::Len(set); ++i)
      if (common::InStr(text, common::Mid(set, i, 1)) > 0) return true;
    return false;
  }
  // The key goes through the ui's input pipeline to the control of that handle, as if typed.
  void SendKey(host::WindowHandle window, int key) override {
    s_.SentKeys.emplace_back(window, key);
    if (ui::Control* c = ui::FindHandle(window)) ui::Input::PressKey(*c, key);
  }
  int LoWord(std::int32_t v) override { return static_cast<int>(static_cast<std::uint32_t>(v) & 0xFFFF); }
  int HiWord(std::int32_t v) override {
    return static_cast<int>((static_cast<std::uint32_t>(v) >> 16) & 0xFFFF);
  }
  bool LoadHostPicture(ui::Picture&, int number, int kind) override {
    s_.PicturesLoaded.emplace_back(number, kind);
    return true;
  }
  void AttachForm(ui::Form& f) override { s_.Attached.push_back(&f); }
  void DetachForm(ui::Form& f) override { s_.Detached.push_back(&f); }
  void CopyMenu(ui::Menu& source, ui::Menu& target) override { target.CopyFrom(source); }
  void DrawFrame(host::WindowHandle, int, int, int, int) override { ++s_.FramesDrawn; }
  void DrawTotalFrame(std::int64_t, int, int, int, int, int, int, int, int, int) override {
    ++s_.TotalFramesDrawn;
  }
  sql::Resultset ReferenceRecordset(int kind) override {
    auto it = s_.ReferenceSql.find(kind);
    if (it == s_.ReferenceSql.end()) throw sql::Error("no reference list of kind " + std::to_string(kind));
    return s_.Conn->OpenResultset(it->second, sql::rdOpenStatic);
  }

 private:
  static std::vector<std::string> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) return {std::string(text)};
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(sep, from)) != std::string_view::npos; from = at + sep.size())
      out.emplace_back(text.substr(from, at - from));
    out.emplace_back(text.substr(from));
    return out;
  }
  HostState& s_;
};

class ScriptedWaitWindow : public host::WaitWindow {
 public:
  explicit ScriptedWaitWindow(HostState& s) : s_(s) {}
  void PleaseWait() override { ++s_.WaitShown; }
  void Unload() override { ++s_.WaitUnloaded; }

 private:
  HostState& s_;
};

class ScriptedBaseClass : public host::BaseClassService {
 public:
  explicit ScriptedBaseClass(HostState& s) : s_(s), pub_(s), wait_(s), lists_(s.Lists) {}
  host::PublicFunctions& PublicFunctions() override { return pub_; }
  host::WaitWindow& WaitWindow() override { return wait_; }
  int HandleError(const std::exception& error) override {
    s_.ErrorsHandled.emplace_back(error.what());
    if (s_.HandleErrorAnswers.empty()) return 1;
    int a = s_.HandleErrorAnswers.front();
    s_.HandleErrorAnswers.pop_front();
    return a;
  }
  host::ListFactory& Lists() override { return lists_; }

 private:
  HostState& s_;
  ScriptedPublicFunctions pub_;
  ScriptedWaitWindow wait_;
  ScriptedListFactory lists_;
};

class ScriptedWindowManager : public host::WindowManager {
 public:
  explicit ScriptedWindowManager(HostState& s) : s_(s) {}
  std::shared_ptr<host::MainControl> RegisterChild(ui::Form& window) override {
    s_.Registered.push_back(&window);
    auto control = std::make_shared<host::MainControl>();
    s_.Controls[&window] = control;
    return control;
  }
  void UnregisterChild(ui::Form& window) override {
    s_.Unregistered.push_back(&window);
    s_.Controls.erase(&window);
  }

 private:
  HostState& s_;
};

class ScriptedSys : public host::SysService {
 public:
  explicit ScriptedSys(HostState& s) : s_(s), wm_(s) {}
  host::WindowManager& WindowManager() override { return wm_; }
  void ActivateChild(std::string_view text) override { s_.Activated.emplace_back(text); }

 private:
  HostState& s_;
  ScriptedWindowManager wm_;
};

class ScriptedEnvironment : public host::EnvironmentService {
 public:
  int ScrollBarHeight() override { return 255; }
  int ScrollBarWidth() override { return 255; }
};

class ScriptedPrintRights : public host::PrintRights {
 public:
  explicit ScriptedPrintRights(HostState& s) : s_(s) {}
  std::int32_t PrintRightsValue() override { return s_.PrintRightsValue; }

 private:
  HostState& s_;
};

class ScriptedRights : public host::RightService {
 public:
  explicit ScriptedRights(HostState& s) : s_(s), print_(s) {}
  bool HasRight(std::int32_t right, std::int32_t op) override {
    s_.RightsAsked.push_back({right, op});
    if (s_.Denied.count(right)) return false;
    return s_.GrantAll || s_.Granted.count(right) > 0;
  }
  host::PrintRights& PrintRights() override { return print_; }

 private:
  HostState& s_;
  ScriptedPrintRights print_;
};

class ScriptedFilter : public host::FilterService {
 public:
  explicit ScriptedFilter(HostState& s) : s_(s) {}
  bool FilterDialog(std::int32_t listID, int, std::string_view caption) override {
    s_.FilterDialogs.emplace_back(listID, std::string(caption));
    if (s_.FilterDialogAnswer && s_.OnFilterDialog) s_.OnFilterDialog(listID);
    return s_.FilterDialogAnswer;
  }
  std::string FilterCondition(std::int32_t listID, int option) override {
    auto it = s_.FilterConditions.find({listID, option});
    return it == s_.FilterConditions.end() ? "" : it->second;
  }
  // Field names in a condition text are separated by backquotes.
  std::string NextConditionField(std::string& condition) override {
    std::size_t at = condition.find('`');
    std::string field = condition.substr(0, at);
    condition = at == std::string::npos ? "" : condition.substr(at + 1);
    return field;
  }

 private:
  HostState& s_;
};

class ScriptedCards : public host::CardService {
 public:
  explicit ScriptedCards(HostState& s) : s_(s) {}
  std::int32_t NewCard(int kind, const host::CardArgs& args, int f1, int f2) override {
    s_.Cards.push_back({"NewCard", kind, 0, args, f1, f2, {}, {}});
    if (s_.NewCardIDs.empty()) return 0;
    std::int32_t id = s_.NewCardIDs.front();
    s_.NewCardIDs.pop_front();
    return id;
  }
  std::int32_t EditCard(int kind, std::int32_t id, const host::CardArgs& args, int flag) override {
    s_.Cards.push_back({"EditCard", kind, id, args, flag, 0, {}, {}});
    return s_.EditCardResult;
  }
  bool DeleteCard(int kind, std::int32_t id, int flag, bool confirm) override {
    s_.Cards.push_back({"DeleteCard", kind, id, {}, flag, confirm ? 1 : 0, {}, {}});
    return s_.DeleteCardResult;
  }
  void ReloadCards(int kind) override { s_.Cards.push_back({"ReloadCards", kind, 0, {}, 0, 0, {}, {}}); }
  int AskNewCard(std::string_view caption, std::string_view text) override {
    s_.Cards.push_back({"AskNewCard", 0, 0, {}, 0, 0, std::string(caption), std::string(text)});
    if (s_.AskNewCardAnswers.empty()) return 0;
    int a = s_.AskNewCardAnswers.front();
    s_.AskNewCardAnswers.pop_front();
    return a;
  }

 private:
  HostState& s_;
};

class ScriptedReportEngine : public host::ReportEngine {
 public:
  explicit ScriptedReportEngine(HostState& s) : s_(s) {}
  std::string ParentCode(std::string_view code, std::string_view sep) override {
    s_.ParentCodesAsked.emplace_back(code);
    return common::CodeParent(code, sep);
  }

 private:
  HostState& s_;
};

class ScriptedReportBook : public host::ReportBookService {
 public:
  explicit ScriptedReportBook(HostState& s) : s_(s), engine_(s) {}
  bool OpenAccountBook(std::int32_t reportID, int, std::int32_t itemID) override {
    s_.AccountBooks.emplace_back(reportID, itemID);
    return true;
  }
  host::ReportEngine& ReportEngine() override { return engine_; }

 private:
  HostState& s_;
  ScriptedReportEngine engine_;
};

class ScriptedBusinessPub : public host::BusinessPubService {
 public:
  std::string TakeToken(std::string& text, std::string_view sep) override {
    std::size_t at = sep.empty() ? std::string::npos : text.find(sep);
    std::string piece = text.substr(0, at);
    text = at == std::string::npos ? "" : text.substr(at + sep.size());
    return piece;
  }
};

// The scripted host: its state, its services and a Module wired to them.
class ScriptedHost {
 public:
  explicit ScriptedHost(sql::Connection& conn) : State(conn) {
    module_.clsBase = std::make_shared<ScriptedBase>(State);
    module_.clsBaseClass = std::make_shared<ScriptedBaseClass>(State);
    module_.clsEniv = std::make_shared<ScriptedEnvironment>();
    module_.clsFilter = std::make_shared<ScriptedFilter>(State);
    module_.clsRight = std::make_shared<ScriptedRights>(State);
    module_.clsSys = std::make_shared<ScriptedSys>(State);
    module_.clsReportBook = std::make_shared<ScriptedReportBook>(State);
    module_.clsCard = std::make_shared<ScriptedCards>(State);
    module_.clsBusinessPub = std::make_shared<ScriptedBusinessPub>();
    mainWindow_ = std::make_shared<ScriptedMainWindow>();
    module_.MainForm = mainWindow_;
  }
  ScriptedHost(const ScriptedHost&) = delete;
  ScriptedHost& operator=(const ScriptedHost&) = delete;

  HostState State;
  common::Module& Module() { return module_; }

  // Short forms for the common settings and checks.
  void Answer(int button) { State.Answers.push_back(button); }
  void Deny(std::int32_t right) { State.Denied.insert(right); }
  void GrantOnly(std::set<std::int32_t> rights) {
    State.GrantAll = false;
    State.Granted = std::move(rights);
  }
  const std::vector<ShownMessage>& Messages() const { return State.Messages; }
  std::string LastMessage() const { return State.Messages.empty() ? "" : State.Messages.back().Text; }
  // The command object the host gave a registered window (nullptr when it is not registered).
  ScriptedMainWindow& MainWindow() { return *mainWindow_; }
  host::MainControl* ControlOf(ui::Form& window) {
    auto it = State.Controls.find(&window);
    return it == State.Controls.end() ? nullptr : it->second.get();
  }

 private:
  std::shared_ptr<ScriptedMainWindow> mainWindow_;
  common::Module module_;
};

}  // namespace support
