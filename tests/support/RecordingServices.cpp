/*
 * Wraps the logged-in session's host services so a test can watch and steer the module. Each
 * recording class forwards to the session's matching service and first appends the call to a
 * HostState record. For some calls it returns a queued or set scripted answer instead of asking
 * the host. InstallRecordingServices puts these wrappers into the module's service slots and
 * copies clsEniv and clsBusinessPub straight from the session. The wrappers hold references to the
 * state and the session, so both must outlive the module's use of them.
 */
#include "support/RecordingServices.h"

#include <cstdint>
#include <exception>
#include <string>

#include "common/ModuleState.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/CardService.h"
#include "host/FilterService.h"
#include "host/Organization.h"
#include "host/PublicFunctions.h"
#include "host/ReportBookService.h"
#include "host/RightService.h"
#include "host/SysService.h"
#include "host/WaitWindow.h"
#include "host/WindowManager.h"
#include "sql/Resultset.h"
#include "suite/BaseClassService.h"
#include "suite/BaseService.h"
#include "suite/CardService.h"
#include "suite/FilterService.h"
#include "suite/MainForm.h"
#include "suite/ReportBookService.h"
#include "suite/RightService.h"
#include "suite/Session.h"
#include "suite/SysService.h"
#include "suite/WindowManager.h"
#include "support/HostState.h"

namespace support {
namespace {


// The business-only closing and the per-organization report IDs are scripted; the rest is the host's.
class RecordingOrganization : public host::Organization {
 public:
  // businessEditable is held by reference, so a later change to the caller's flag takes effect on
  // the next BusinessEditable call without rebuilding anything.
  RecordingOrganization(HostState& s, suite::Session& session, const bool& businessEditable)
      : s_(s), session_(session), businessEditable_(businessEditable) {}
  std::int32_t OrganizationID() override { return Real().OrganizationID(); }
  bool IsLeafOrganization() override { return Real().IsLeafOrganization(); }
  std::string OrganizationIDList(std::int32_t id) override { return Real().OrganizationIDList(id); }
  // Both must be true, so the scripted flag can only close business data and never reopen what the
  // host has closed: flag false with host true gives false.
  bool BusinessEditable() override { return businessEditable_ && Real().BusinessEditable(); }
  bool BaseDataEditable() override { return Real().BaseDataEditable(); }
  // A number found in ReportIDs wins: with ReportIDs {5: 42}, ResolveReportID(5) gives 42, while
  // ResolveReportID(6) is answered by the host.
  std::int32_t ResolveReportID(std::int32_t n) override {
    auto it = s_.ReportIDs.find(n);
    return it == s_.ReportIDs.end() ? Real().ResolveReportID(n) : it->second;
  }

 private:
  // Looked up through the session on every call instead of being kept, so each call reaches
  // whatever organization the session currently returns.
  host::Organization& Real() { return session_.Base().Organization(); }
  HostState& s_;
  suite::Session& session_;
  const bool& businessEditable_;
};

// Stands in for the session's base service but hands out its own RecordingOrganization; operator,
// period and connection come straight from the session.
class RecordingBase : public host::BaseService {
 public:
  RecordingBase(HostState& s, suite::Session& session, const bool& businessEditable)
      : s_(s), session_(session), org_(s, session, businessEditable) {}
  host::Organization& Organization() override { return org_; }
  host::Operator& Operator() override { return Real().Operator(); }
  host::Period& Period() override { return Real().Period(); }
  sql::Connection& Connection() override { return Real().Connection(); }
  // Every statement is logged before it runs, whether or not it succeeds; SqlErrors gets one entry
  // per failed statement only, so its indices do not match those of ExecutedSql.
  bool ExecuteSql(std::string_view sql) override {
    s_.ExecutedSql.emplace_back(sql);
    if (Real().ExecuteSql(sql)) return true;
    s_.SqlErrors.push_back(Real().LastError());
    return false;
  }
  // With NewIDAvailable false, the host's NewID is not called at all, so id keeps whatever value
  // the caller passed in and the call fails.
  bool NewID(std::string_view table, std::int32_t& id) override {
    return s_.NewIDAvailable && Real().NewID(table, id);
  }
  // AppTitle, UnitName and the decimals are read straight from the host and leave no record.
  std::string AppTitle() override { return Real().AppTitle(); }
  std::string UnitName() override { return Real().UnitName(); }
  int AmountDecimals() override { return Real().AmountDecimals(); }
  int NumberDecimals() override { return Real().NumberDecimals(); }

 private:
  suite::BaseService& Real() { return session_.Base(); }
  HostState& s_;
  suite::Session& session_;
  RecordingOrganization org_;
};

// Records message boxes, sent keys, picture loads and form attach and detach calls; the text,
// split and drawing helpers pass straight through unrecorded.
class RecordingPublicFunctions : public host::PublicFunctions {
 public:
  RecordingPublicFunctions(HostState& s, suite::Session& session) : s_(s), session_(session) {}
  // Every box is recorded, answered or not. Each queued answer is used once: with Answers {6, 7},
  // the first two boxes return 6 and 7, and the third goes to the host's message-box service.
  int HostMsgBox(host::WindowHandle owner, std::string_view text, int flags,
                 std::string_view caption) override {
    s_.Messages.push_back({owner, std::string(text), flags, std::string(caption)});
    if (!s_.Answers.empty()) {
      int answer = s_.Answers.front();
      s_.Answers.pop_front();
      return answer;
    }
    return Real().HostMsgBox(owner, text, flags, caption);
  }
  std::int32_t TextToLong(std::string_view text) override { return Real().TextToLong(text); }
  double TextToDouble(std::string_view text) override { return Real().TextToDouble(text); }
  std::string SplitField(std::string_view text, int index, std::string_view sep) override {
    return Real().SplitField(text, index, sep);
  }
  bool SplitFieldByChar(std::string_view text, std::string& piece, int index, int code) override {
    return Real().SplitFieldByChar(text, piece, index, code);
  }
  bool OnlyChars(std::string_view text, std::string_view allowed) override {
    return Real().OnlyChars(text, allowed);
  }
  bool HasAnyChar(std::string_view text, std::string_view chars) override {
    return Real().HasAnyChar(text, chars);
  }
  // Recorded before forwarding, so the key is listed even if the host's SendKey throws.
  void SendKey(host::WindowHandle window, int key) override {
    s_.SentKeys.emplace_back(window, key);
    Real().SendKey(window, key);
  }
  int LoWord(std::int32_t v) override { return Real().LoWord(v); }
  int HiWord(std::int32_t v) override { return Real().HiWord(v); }
  // Recorded whether or not the host manages to load the picture.
  bool LoadHostPicture(ui::Picture& picture, int number, int kind) override {
    s_.PicturesLoaded.emplace_back(number, kind);
    return Real().LoadHostPicture(picture, number, kind);
  }
  // Only the form's address is stored, so an entry in Attached is usable only while that form
  // lives.
  void AttachForm(ui::Form& f) override {
    s_.Attached.push_back(&f);
    Real().AttachForm(f);
  }
  void DetachForm(ui::Form& f) override {
    s_.Detached.push_back(&f);
    Real().DetachForm(f);
  }
  void CopyMenu(ui::Menu& source, ui::Menu& target) override { Real().CopyMenu(source, target); }
  void DrawFrame(host::WindowHandle w, int l, int t, int wd, int h) override {
    Real().DrawFrame(w, l, t, wd, h);
  }
  void DrawTotalFrame(std::int64_t device, int l, int t, int r, int b, int cl, int ct, int cr, int cb,
                      int color) override {
    Real().DrawTotalFrame(device, l, t, r, b, cl, ct, cr, cb, color);
  }
  sql::Resultset ReferenceRecordset(int kind) override { return Real().ReferenceRecordset(kind); }

 private:
  // The session's own public functions, not this wrapper's, so forwarded calls reach the host
  // instead of coming back here.
  host::PublicFunctions& Real() { return session_.BaseClass().PublicFunctions(); }
  HostState& s_;
  suite::Session& session_;
};

class RecordingWaitWindow : public host::WaitWindow {
 public:
  RecordingWaitWindow(HostState& s, suite::Session& session) : s_(s), session_(session) {}
  // Counted apart from Unload, so a test can compare WaitShown with WaitUnloaded to see whether a
  // wait window was left shown.
  void PleaseWait() override {
    ++s_.WaitShown;
    session_.BaseClass().WaitWindow().PleaseWait();
  }
  void Unload() override {
    ++s_.WaitUnloaded;
    session_.BaseClass().WaitWindow().Unload();
  }

 private:
  HostState& s_;
  suite::Session& session_;
};

// Hands out its own recording public functions and wait window, so module calls made through
// clsBaseClass reach the recorders; Lists goes straight to the session.
class RecordingBaseClass : public host::BaseClassService {
 public:
  RecordingBaseClass(HostState& s, suite::Session& session)
      : s_(s), session_(session), functions_(s, session), wait_(s, session) {}
  host::PublicFunctions& PublicFunctions() override { return functions_; }
  host::WaitWindow& WaitWindow() override { return wait_; }
  // The error text is recorded first. With HandleErrorAnswers empty, the host's Retry/Cancel box
  // decides; otherwise the front answer is taken and used once.
  int HandleError(const std::exception& error) override {
    s_.ErrorsHandled.emplace_back(error.what());
    if (s_.HandleErrorAnswers.empty()) return session_.BaseClass().HandleError(error);
    int answer = s_.HandleErrorAnswers.front();
    s_.HandleErrorAnswers.pop_front();
    return answer;
  }
  host::ListFactory& Lists() override { return session_.BaseClass().Lists(); }

 private:
  HostState& s_;
  suite::Session& session_;
  RecordingPublicFunctions functions_;
  RecordingWaitWindow wait_;
};

class RecordingWindowManager : public host::WindowManager {
 public:
  RecordingWindowManager(HostState& s, suite::Session& session) : s_(s), session_(session) {}
  // The main control returned is the session's own, passed back unchanged; only the form's address
  // is recorded.
  std::shared_ptr<host::MainControl> RegisterChild(ui::Form& window) override {
    s_.Registered.push_back(&window);
    return session_.Windows().RegisterChild(window);
  }
  void UnregisterChild(ui::Form& window) override {
    s_.Unregistered.push_back(&window);
    session_.Windows().UnregisterChild(window);
  }

 private:
  HostState& s_;
  suite::Session& session_;
};

class RecordingSys : public host::SysService {
 public:
  // WindowManager hands out the recording manager, so registrations made through clsSys are
  // logged.
  RecordingSys(HostState& s, suite::Session& session) : s_(s), session_(session), windows_(s, session) {}
  host::WindowManager& WindowManager() override { return windows_; }
  void ActivateChild(std::string_view text) override {
    s_.Activated.emplace_back(text);
    session_.Sys().ActivateChild(text);
  }

 private:
  HostState& s_;
  suite::Session& session_;
  RecordingWindowManager windows_;
};

class RecordingRights : public host::RightService {
 public:
  RecordingRights(HostState& s, suite::Session& session) : s_(s), session_(session) {}
  // Every query is logged with the operator it was asked about and is then answered by the
  // session's right service; PrintRights passes through unrecorded.
  bool HasRight(std::int32_t right, std::int32_t op) override {
    s_.RightsAsked.push_back({right, op});
    return session_.Rights().HasRight(right, op);
  }
  host::PrintRights& PrintRights() override { return session_.Rights().PrintRights(); }

 private:
  HostState& s_;
  suite::Session& session_;
};

class RecordingFilter : public host::FilterService {
 public:
  RecordingFilter(HostState& s, suite::Session& session) : s_(s), session_(session) {}
  // With OnFilterDialog set, the host's dialog is skipped and the call reports true, as if
  // confirmed; the callback receives only the list ID, not mode or caption.
  bool FilterDialog(std::int32_t listID, int mode, std::string_view caption) override {
    s_.FilterDialogs.emplace_back(listID, std::string(caption));
    if (!s_.OnFilterDialog) return session_.Filter().FilterDialog(listID, mode, caption);
    s_.OnFilterDialog(listID);
    return true;
  }
  std::string FilterCondition(std::int32_t listID, int option) override {
    return session_.Filter().FilterCondition(listID, option);
  }
  std::string NextConditionField(std::string& condition) override {
    return session_.Filter().NextConditionField(condition);
  }

 private:
  HostState& s_;
  suite::Session& session_;
};

class RecordingCards : public host::CardService {
 public:
  RecordingCards(HostState& s, suite::Session& session) : s_(s), session_(session) {}
  // NewCardIDs are used front first: with {40, 41}, the first two NewCard calls return 40 and 41
  // without asking the host, and the third goes to the session's card service.
  std::int32_t NewCard(int kind, const host::CardArgs& args, int f1, int f2) override {
    s_.Cards.push_back({"NewCard", kind, 0, args, f1, f2, {}, {}});
    if (s_.NewCardIDs.empty()) return session_.Cards().NewCard(kind, args, f1, f2);
    std::int32_t id = s_.NewCardIDs.front();
    s_.NewCardIDs.pop_front();
    return id;
  }
  std::int32_t EditCard(int kind, std::int32_t id, const host::CardArgs& args, int flag) override {
    s_.Cards.push_back({"EditCard", kind, id, args, flag, 0, {}, {}});
    // EditCardResult, once set, answers every later call until it is reset, unlike the queued
    // NewCardIDs, which are consumed.
    return s_.EditCardResult ? *s_.EditCardResult : session_.Cards().EditCard(kind, id, args, flag);
  }
  bool DeleteCard(int kind, std::int32_t id, int flag, bool confirm) override {
    // confirm is kept in Flag2 as 1 or 0, since CardCall has no field of its own for it.
    s_.Cards.push_back({"DeleteCard", kind, id, {}, flag, confirm ? 1 : 0, {}, {}});
    return s_.DeleteCardResult ? *s_.DeleteCardResult : session_.Cards().DeleteCard(kind, id, flag, confirm);
  }
  void ReloadCards(int kind) override {
    s_.Cards.push_back({"ReloadCards", kind, 0, {}, 0, 0, {}, {}});
    session_.Cards().ReloadCards(kind);
  }
  // Always answered by the host; there is no scripted answer for AskNewCard.
  int AskNewCard(std::string_view caption, std::string_view text) override {
    s_.Cards.push_back({"AskNewCard", 0, 0, host::CardArgs(), 0, 0, std::string(caption), std::string(text)});
    return session_.Cards().AskNewCard(caption, text);
  }

 private:
  HostState& s_;
  suite::Session& session_;
};

class RecordingReportBook : public host::ReportBookService {
 public:
  RecordingReportBook(HostState& s, suite::Session& session) : s_(s), session_(session) {}
  // kind is passed on to the host but not recorded; AccountBooks keeps only the report ID and the
  // item ID.
  bool OpenAccountBook(std::int32_t reportID, int kind, std::int32_t itemID) override {
    s_.AccountBooks.emplace_back(reportID, itemID);
    return session_.ReportBook().OpenAccountBook(reportID, kind, itemID);
  }
  host::ReportEngine& ReportEngine() override { return session_.ReportBook().ReportEngine(); }

 private:
  HostState& s_;
  suite::Session& session_;
};

}  // namespace

// Every member forwards to the session's main form. Only ChildActive, SetToolBar and
// SetEditUnEnabled leave a record, in ChildActivated, ToolBarSets and EditUnEnabledCalls.
ui::Form& RecordingMainWindow::Form() { return Real().Form(); }
void RecordingMainWindow::ChildActive(host::WindowHandle window) {
  ChildActivated.push_back(window);
  Real().ChildActive(window);
}
ui::Form* RecordingMainWindow::ActiveForm() { return Real().ActiveForm(); }
void RecordingMainWindow::SetActiveForm(ui::Form& window) { Real().SetActiveForm(window); }
void RecordingMainWindow::SetToolBar() {
  ++ToolBarSets;
  Real().SetToolBar();
}
void RecordingMainWindow::SetEditUnEnabled() {
  ++EditUnEnabledCalls;
  Real().SetEditUnEnabled();
}
bool RecordingMainWindow::gblnShowMod() { return Real().gblnShowMod(); }
void RecordingMainWindow::SetgblnShowMod(bool v) { Real().SetgblnShowMod(v); }
void RecordingMainWindow::SetToolButtonEnabled(std::string_view key, bool enabled) {
  Real().SetToolButtonEnabled(key, enabled);
}
ui::Menu& RecordingMainWindow::mnuEditEdit() { return Real().mnuEditEdit(); }
ui::Menu& RecordingMainWindow::mnuEditNew() { return Real().mnuEditNew(); }
ui::Menu& RecordingMainWindow::mnuEditDel() { return Real().mnuEditDel(); }
ui::Menu& RecordingMainWindow::mnuEditInActive() { return Real().mnuEditInActive(); }
ui::Menu& RecordingMainWindow::mnuEditShowAll() { return Real().mnuEditShowAll(); }
ui::Menu& RecordingMainWindow::mnuEditUse() { return Real().mnuEditUse(); }
ui::Menu& RecordingMainWindow::mnuEditFilter() { return Real().mnuEditFilter(); }
ui::Menu& RecordingMainWindow::mnuEditColumn() { return Real().mnuEditColumn(); }
ui::Menu& RecordingMainWindow::mnuEditBar2() { return Real().mnuEditBar2(); }
ui::Menu& RecordingMainWindow::mnuFilePrint() { return Real().mnuFilePrint(); }
ui::Menu& RecordingMainWindow::mnuFilePrintSetup() { return Real().mnuFilePrintSetup(); }
ui::Menu& RecordingMainWindow::mnuToolRefresh() { return Real().mnuToolRefresh(); }
ui::Menu& RecordingMainWindow::mnuListEdit() { return Real().mnuListEdit(); }
ui::Menu& RecordingMainWindow::mnuListReport() { return Real().mnuListReport(); }
ui::MenuArray& RecordingMainWindow::mnuListEditMenu() { return Real().mnuListEditMenu(); }
ui::MenuArray& RecordingMainWindow::mnuListReportMenu() { return Real().mnuListReportMenu(); }
// MainForm gives the frmMain window behind the session's main form, while Host gives that main
// form itself.
suite::frmMain& RecordingMainWindow::MainForm() { return Real().Window(); }
suite::MainForm& RecordingMainWindow::Host() { return Real(); }
// Looked up on every call instead of being kept.
suite::MainForm& RecordingMainWindow::Real() { return session_.Main(); }

// Replaces the module's services in place. The module then shares ownership of the recorders,
// which keep references to state, session and businessEditable, so all three must outlive the
// module's use of them.
void InstallRecordingServices(common::Module& module, HostState& state, suite::Session& session,
                              const bool& businessEditable, std::shared_ptr<RecordingMainWindow> mainWindow) {
  // Only clsEniv and clsBusinessPub are taken from this copy of the session's services; the other
  // slots get recording wrappers that call the session directly.
  suite::HostServices real = session.Services();
  // Stored as given; because it is shared, a caller that keeps its own pointer can read the
  // recorded counts later.
  module.MainForm = std::move(mainWindow);
  module.clsBase = std::make_shared<RecordingBase>(state, session, businessEditable);
  module.clsBaseClass = std::make_shared<RecordingBaseClass>(state, session);
  module.clsEniv = real.clsEniv;
  module.clsFilter = std::make_shared<RecordingFilter>(state, session);
  module.clsRight = std::make_shared<RecordingRights>(state, session);
  module.clsSys = std::make_shared<RecordingSys>(state, session);
  module.clsReportBook = std::make_shared<RecordingReportBook>(state, session);
  module.clsCard = std::make_shared<RecordingCards>(state, session);
  module.clsBusinessPub = real.clsBusinessPub;
}

}  // namespace support
