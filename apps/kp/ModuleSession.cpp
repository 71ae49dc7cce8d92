/*
 * Turns the batch commands' session options into a logged-in host session with the module loaded
 * on it, and supplies the ui services a run without a screen needs. TakeSessionOption fills
 * SessionOptions from the arguments. The ModuleSession constructor then builds Services, opens the
 * database and picks a default operator and login date where none was given. It then logs in,
 * checks the command's right and hands the host's services to a new ProjectClass. Each refusal
 * Services throws is also recorded, so CheckRefusals can raise it again after the module has
 * swallowed it. Teardown runs in reverse: the project goes before the session is closed, and the
 * services go last.
 */
#include "ModuleSession.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string_view>
#include <utility>

#include "base/Date.h"
#include "base/Text.h"
#include "db/SuiteDatabase.h"
#include "facade/ProjectClass.h"
#include "sql/Connection.h"
#include "suite/ModuleLoader.h"
#include "suite/RightService.h"
#include "suite/Session.h"
#include "ui/Form.h"
#include "ui/Services.h"

namespace kp {

// Each line describes one of the four options TakeSessionOption accepts; main prints this after
// the commands' own usage lines, so the two must change together.
const char* const kSessionUsage =
    "  --org N            the organization (its lngOrganizationID); required\n"
    "  --operator CODE    who logs in; default: the first active operator by code with the command's right\n"
    "  --date YYYY-MM-DD  the login date; default: today, or the nearest day of the database's periods\n"
    "  --answer BUTTON    the answer to every question the module asks: yes, no, ok, cancel, retry, ignore\n"
    "                     or abort; without it a question fails the command\n"
    "  (the operator's password, if any, comes from the environment variable KP_PASSWORD)\n";

namespace {

struct ButtonName {
  const char* name;
  int button;
};
// Read both ways: TakeSessionOption looks a name up here for --answer, and NameOf turns a button
// code back into its name for stderr lines and refusals.
constexpr ButtonName kButtons[] = {{"ok", ui::vbOK},         {"cancel", ui::vbCancel}, {"abort", ui::vbAbort},
                                   {"retry", ui::vbRetry},   {"ignore", ui::vbIgnore}, {"yes", ui::vbYes},
                                   {"no", ui::vbNo}};

// A code missing from kButtons gives "?", so a box offering such a button can still be printed.
const char* NameOf(int button) {
  for (const ButtonName& b : kButtons)
    if (b.button == button) return b.name;
  return "?";
}

// One line: line breaks and tabs become blanks.
std::string OneLine(std::string s) {
  for (char& c : s)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return s;
}

std::string Titled(const std::string& caption, const std::string& text) {
  // Example: caption "Note" and text "a\nb" give "Note: a b"; an empty caption gives just "a b".
  return OneLine(caption.empty() ? text : caption + ": " + text);
}

// The login date when none is given: today, moved into the span of the database's periods when it lies
// outside (a database without periods gets today, which the login then refuses with its own reason).
std::string DefaultLoginDate(sql::Connection& conn) {
  std::string today = base::DateText(base::Today());
  sql::Resultset rs = conn.OpenResultset("SELECT MIN(strStartDate), MAX(strEndDate) FROM Period");
  // MIN and MAX over an empty Period table still return one row, of NULLs, so the NULL checks are
  // what catch a database without periods.
  if (rs.Eof() || rs.Get(0).IsNull() || rs.Get(1).IsNull()) return today;
  // The bounds are trimmed because they are compared as text with today's date, where a trailing
  // blank would change the order.
  const std::string first = base::TrimSpace(rs.Get(0).AsText()), last = base::TrimSpace(rs.Get(1).AsText());
  // Text comparison orders dates only because both sides share one fixed-width form; a today
  // before the first start gives that start, a today after the last end gives that end.
  if (today < first) return first;
  if (today > last) return last;
  return today;
}

// The first active operator, by code, who holds the right.
std::string DefaultOperator(sql::Connection& conn, std::int32_t right) {
  // The lowest operator code among matches comes first, and only that row is read.
  sql::Resultset rs = conn.OpenResultset(
      "SELECT Operator.strOperatorCode FROM Operator, OperatorRight WHERE OperatorRight.lngOperatorID = "
      "Operator.lngOperatorID AND OperatorRight.lngRightID = " +
      std::to_string(right) + " AND Operator.blnIsInActive = 0 ORDER BY Operator.strOperatorCode");
  if (rs.Eof())
    throw std::runtime_error("no active operator holds right " + std::to_string(right) +
                             " (the right of this command's menu entry); name one with --operator");
  return base::TrimSpace(rs.Get(0).AsText());
}

}  // namespace

// On a match i is left on the value, so the caller's ++i moves past it: args {"db", "--org", "7"}
// with i = 1 stores 7, leaves i = 2 and answers true.
bool TakeSessionOption(const std::vector<std::string>& args, std::size_t& i, SessionOptions& options) {
  const std::string& a = args[i];
  if (a != "--org" && a != "--operator" && a != "--date" && a != "--answer") return false;
  // An option given as the last argument has no value to take.
  if (i + 1 >= args.size()) throw std::runtime_error(a + " wants a value");
  const std::string& v = args[++i];
  if (a == "--org") {
    std::int32_t id = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), id);
    // Rejects an empty value, trailing text such as "7x", a sign, zero, negatives and anything
    // beyond the int32 range (from_chars reports that as out of range).
    if (ec != std::errc() || end != v.data() + v.size() || id <= 0)
      throw std::runtime_error("--org wants an organization ID (a whole number above 0), not '" + v + "'");
    options.organizationID = id;
  } else if (a == "--operator") {
    options.operatorCode = v;
  } else if (a == "--date") {
    if (!base::IsDateText(v)) throw std::runtime_error("--date wants a date YYYY-MM-DD, not '" + v + "'");
    options.loginDate = v;
  } else {
    // Reset first so a name that matches nothing is caught below; matching ignores case, so "YES"
    // works. The check relies on no listed button code being 0, since 0 stands for no answer.
    options.answer = 0;
    for (const ButtonName& b : kButtons)
      if (base::EqualNoCase(v, b.name)) options.answer = b.button;
    if (!options.answer)
      throw std::runtime_error("--answer wants yes, no, ok, cancel, retry, ignore or abort, not '" + v + "'");
  }
  return true;
}

// ---------------------------------------------------------------- the ui services of a run without a screen

class ModuleSession::Services : public ui::MessageBoxService, public ui::ModalService, public ui::PopupMenuService {
 public:
  // Members are built in declaration order, so scope_ is built last, once answer_ and the empty
  // maps exist, and is destroyed first.
  explicit Services(int answer) : answer_(answer), scope_(ui::Services{this, this, this}) {}

  // A box with one button is written to stderr and answered with it; a question gets --answer when the
  // box offers it, and fails the command otherwise.
  int MsgBox(ui::Handle, const std::string& text, int flags, const std::string& caption) override {
    const ui::MsgBoxButtons buttons = ui::ButtonsOf(flags);
    // A box with no buttons is answered vbOK.
    if (buttons.count <= 1) {
      std::fprintf(stderr, "kp: %s\n", Titled(caption, text).c_str());
      return buttons.count ? buttons.button[0] : ui::vbOK;
    }
    // --answer counts only when the box offers that button: a yes/no box with --answer yes prints
    // "-> yes" and returns vbYes, while --answer cancel is refused as "question not answered
    // (--answer yes/no): ...".
    for (int i = 0; i < buttons.count; ++i)
      if (buttons.button[i] == answer_) {
        std::fprintf(stderr, "kp: %s -> %s\n", Titled(caption, text).c_str(), NameOf(answer_));
        return answer_;
      }
    std::string offered;
    for (int i = 0; i < buttons.count; ++i) offered += std::string(i ? "/" : "") + NameOf(buttons.button[i]);
    // Refuse throws, so control never reaches the end of MsgBox without a return value.
    Refuse("question not answered (--answer " + offered + "): " + Titled(caption, text));
  }

  void RunModal(ui::Form& form) override {
    auto handler = modal_.find(form.Name());
    if (handler == modal_.end()) {
      // The window is unloaded before the refusal, so it does not stay loaded behind the failing
      // command.
      CloseQuietly(form);
      Refuse("the window '" + OneLine(form.Caption()) + "' needs a user");
    }
    handler->second(form);
    // The handler must have unloaded or hidden the form; checking after it returns catches one
    // that only filled it in.
    if (form.IsLoaded() && form.Visible()) {
      CloseQuietly(form);
      Refuse("the window '" + OneLine(form.Caption()) + "' was left open");
    }
  }

  // Returning nullptr answers every pop-up menu as dismissed.
  ui::Menu* PopupMenu(ui::Form&, ui::Menu&, int, int) override { return nullptr; }

  void OnModal(std::string name, std::function<void(ui::Form&)> handler) {
    // Registering a second handler for the same name replaces the first.
    modal_[std::move(name)] = std::move(handler);
  }
  const std::vector<std::string>& Refusals() const { return refusals_; }

 private:
  [[noreturn]] void Refuse(std::string what) {
    // Recorded before throwing, so CheckRefusals still finds it when the module catches and
    // ignores the exception.
    refusals_.push_back(what);
    throw Refusal(std::move(what));
  }
  // A window nobody can close is unloaded; the questions its closing asks are refused in turn.
  static void CloseQuietly(ui::Form& form) {
    try {
      // Any exception from unloading, including a Refusal for a question it asks, is dropped here,
      // so the refusal the caller then throws is the window's own; a dropped Refusal is still
      // recorded.
      form.UnloadForm();
    } catch (const std::exception&) {
    }
  }

  int answer_;
  // std::less<> lets find take the form's name without building a new key.
  std::map<std::string, std::function<void(ui::Form&)>, std::less<>> modal_;
  std::vector<std::string> refusals_;
  ui::ServicesScope scope_;
};

// ---------------------------------------------------------------- the session

ModuleSession::ModuleSession(const SessionOptions& options, std::int32_t right, db::Access access)
    : services_(std::make_unique<Services>(options.answer)) {
  // Checked before the database is opened, so a missing option fails without touching the file.
  if (options.database.empty()) throw std::runtime_error("no database given");
  if (options.organizationID <= 0) throw std::runtime_error("--org N (the organization's ID) is required");
  std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(options.database, access);

  suite::LoginRequest login;
  // The default operator is read on the raw connection before any login exists.
  login.OperatorCode = options.operatorCode.empty() ? DefaultOperator(*conn, right) : options.operatorCode;
  if (const char* password = std::getenv("KP_PASSWORD")) login.Password = password;
  login.OrganizationID = options.organizationID;
  login.LoginDate = options.loginDate.empty() ? DefaultLoginDate(*conn) : options.loginDate;
  // A session that only reads changes nothing: the windows show business data read-only.
  login.ReadOnly = access == db::Access::Read;
  // The connection moves into the session, which owns it from here on.
  session_ = suite::Session::Login(std::move(conn), login);
  if (!session_->Rights().HasRight(right, 0))
    throw std::runtime_error("operator " + login.OperatorCode + " does not hold right " + std::to_string(right) +
                             ", the right of this command's menu entry");

  project_ = std::make_unique<facade::ProjectClass>();
  const suite::HostServices host = session_->Services();
// KP_HOST_SERVICES expands this once per host service, calling the ProjectClass setter of that
// name with the session's value.
#define KP_HAND_OVER(property, interface) project_->property(host.property);
  KP_HOST_SERVICES(KP_HAND_OVER)
#undef KP_HAND_OVER
}

ModuleSession::~ModuleSession() {
  // The project is released before the session closes, so the module never outlives its host.
  project_.reset();
  if (session_) session_->Close();
}

common::Module& ModuleSession::Module() const {
  return project_->Module();
}

void ModuleSession::OnModal(std::string formName, std::function<void(ui::Form&)> handler) {
  services_->OnModal(std::move(formName), std::move(handler));
}

void ModuleSession::CheckRefusals() const {
  // Only the first recorded refusal is raised, as a new Refusal with the same text; later ones go
  // unreported.
  if (!services_->Refusals().empty()) throw Refusal(services_->Refusals().front());
}

}  // namespace kp
