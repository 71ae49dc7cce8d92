/*
 * Builds the test host. The constructor seeds the database, logs a suite::Session in as operator
 * 001, sends the session's print jobs into State and binds the HostState settings. Each binding
 * pairs a getter that reads the session with a setter that rewrites rows through the connection
 * (Organization, Operator, OperatorRight, Period, TableID, host settings) and then calls Relogin
 * or ReloadSettings, so the session rereads what changed. Count and Text run one-value queries on
 * that same connection. When the host goes away, the module is cleared before the session is
 * closed.
 */
#include "support/ScriptedHost.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "base/Text.h"
#include "db/Tables.h"
#include "host/MainControl.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/HostSettings.h"
#include "suite/RightService.h"
#include "suite/Session.h"
#include "suite/WindowManager.h"
#include "ui/Scripted.h"
#include "ui/Services.h"

namespace support {
namespace {

// Keeps the print jobs of the host's list printer in the state instead of printing them.
class RecordingPrintSink : public suite::PrintSink {
 public:
  // Holds the state by reference, so the HostState must outlive the sink the session keeps.
  explicit RecordingPrintSink(HostState& s) : s_(s) {}
  void Print(const suite::PrintJob& job) override { s_.Printed.push_back(job); }
  void PrintSetup(const suite::PrintJob& job) override { s_.PrintSetups.push_back(job); }

 private:
  HostState& s_;
};

}  // namespace

// The steps run in a fixed order. Seeding comes before the login, which needs its rows. The
// session must exist before BindSettings and the main window use it. Services are installed last,
// once the session and window exist.
ScriptedHost::ScriptedHost(sql::Connection& conn) : conn_(conn) {
  const ui::Services& installed = ui::CurrentServices();
  // A ui::Scripted is made and kept for the host's life only when the installed services lack any
  // of the modal, menu or message-box parts.
  if (!installed.modal || !installed.menus || !installed.messages) ownUi_ = std::make_unique<ui::Scripted>();
  SeedTestHost(conn);
  suite::LoginRequest login;
  login.OperatorCode = "001";
  login.OrganizationID = kTestOrganizationID;
  login.LoginDate = kTestLoginDate;
  session_ = suite::Session::Login(conn, login);
  session_->SetPrintSink(std::make_shared<RecordingPrintSink>(State));
  BindSettings();
  mainWindow_ = std::make_shared<RecordingMainWindow>(*session_);
  InstallRecordingServices(module_, State, *session_, businessEditable_, mainWindow_);
}

// The module's services are cleared before the session they forward to is closed.
ScriptedHost::~ScriptedHost() {
  module_.Clear();
  session_->Close();
}

// Clears grantAll_ first, so any later ApplyRights writes only these rights, less the denied ones.
void ScriptedHost::GrantOnly(std::set<std::int32_t> rights) {
  grantAll_ = false;
  State.Granted = std::move(rights);
}

host::MainControl* ScriptedHost::ControlOf(ui::Form& window) {
  // Hands back the raw pointer of what the window manager keeps; it is nullptr for a window the
  // manager does not hold.
  return session_->Windows().ControlOf(&window).get();
}


// Logs the session in again with a change of the login.
void ScriptedHost::Relogin(const std::function<void(Login&)>& change) {
  // Starts from the current login, so a change that touches one field keeps the others.
  Login login = session_->CurrentLogin();
  change(login);
  session_->Relogin(login);
}
// Reads the first column of the first row as an integer. It is also used below to read single
// numeric values such as intLevel, lngParentID and MAX.
std::int64_t ScriptedHost::Count(const std::string& sql) { return conn_.OpenResultset(sql).Get(0).AsInt(); }
std::string ScriptedHost::Text(const std::string& sql) {
  sql::Resultset rs = conn_.OpenResultset(sql);
  // Gives an empty string when the query returns no row, which SwitchOperator takes as "no such
  // operator".
  return rs.Eof() ? std::string() : base::TrimSpace(rs.Get(0).AsText());
}
// Pads values below ten: 7 gives "07", 12 gives "12", 123 gives "123".
static std::string TwoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::int32_t ScriptedHost::CurrentOrganization() { return session_->Base().Org().OrganizationID(); }

// An organization, made when missing: at the top (code "NN") or under parent (its code "-NN"); a
// missing one is named 测试单位NN.
void ScriptedHost::EnsureOrganization(std::int32_t id, std::int32_t parent) {
  // Example: id 13 under parent 12, whose code is "12" and which has no children yet, gets code
  // "12-01" and the parent's level plus one. The parent is marked as not a detail organization.
  const std::string where = " WHERE lngOrganizationID = " + std::to_string(id);
  std::string code = TwoDigits(id);
  int level = 1;
  if (parent != 0) {
    const std::string p = std::to_string(parent);
    code = Text("SELECT strOrganizationCode FROM Organization WHERE lngOrganizationID = " + p) + "-" +
           TwoDigits(Count("SELECT COUNT(*) FROM Organization WHERE lngParentID = " + p) + 1);
    level = static_cast<int>(Count("SELECT intLevel FROM Organization WHERE lngOrganizationID = " + p)) + 1;
    conn_.Execute("UPDATE Organization SET blnIsDetail = 0 WHERE lngOrganizationID = " + p);
  }
  // An existing organization is changed only when it sits under another parent. Its code suffix is
  // then the parent's child count before the move, plus one.
  if (Count("SELECT COUNT(*) FROM Organization" + where) == 0) {
    conn_.Execute(
        "INSERT INTO Organization (lngOrganizationID, strOrganizationCode, strOrganizationName, "
        "lngParentID, "
        "intLevel, blnIsDetail, blnIsInActive) VALUES (" +
        std::to_string(id) + ", " + base::Quote(code) + ", " + base::Quote("测试单位" + TwoDigits(id)) +
        ", " + std::to_string(parent) + ", " + std::to_string(level) + ", 1, 0)");
  } else if (parent != 0 &&
             Count("SELECT lngParentID FROM Organization" + where) != static_cast<std::int64_t>(parent)) {
    conn_.Execute("UPDATE Organization SET lngParentID = " + std::to_string(parent) +
                  ", strOrganizationCode = " + base::Quote(code) + ", intLevel = " + std::to_string(level) +
                  where);
  }
}

// A leaf has no organization under it: those under it move to the top. A parent gets one when it has none.
void ScriptedHost::SetLeaf(bool leaf) {
  // When leaf is true, the children are moved to the top before the organization is marked as a
  // detail.
  const std::int32_t current = CurrentOrganization();
  const std::string id = std::to_string(current);
  if (leaf) {
    conn_.Execute("UPDATE Organization SET lngParentID = 0 WHERE lngParentID = " + id +
                  " AND lngOrganizationID <> " + id);
    conn_.Execute("UPDATE Organization SET blnIsDetail = 1 WHERE lngOrganizationID = " + id);
  } else if (session_->Base().Org().IsLeafOrganization()) {
    // Builds a new child with the next free id. EnsureOrganization also clears the current
    // organization's blnIsDetail.
    const auto next =
        static_cast<std::int32_t>(Count("SELECT MAX(lngOrganizationID) FROM Organization") + 1);
    EnsureOrganization(next, current);
  }
}

// "(12,13,14)": the organizations after the first are put under the first.
void ScriptedHost::SetOrganizationList(const std::string& list) {
  // Any non-digit ends a number, and the trailing comma flushes the last one. std::stoi throws
  // std::out_of_range on a number too large for int.
  std::vector<std::int32_t> ids;
  std::string digits;
  for (char c : list + ",") {
    if (c >= '0' && c <= '9') {
      digits += c;
    } else if (!digits.empty()) {
      ids.push_back(std::stoi(digits));
      digits.clear();
    }
  }
  if (ids.empty()) throw std::invalid_argument("no organization in " + list);
  EnsureOrganization(ids[0], 0);
  for (size_t i = 1; i < ids.size(); ++i) EnsureOrganization(ids[i], ids[0]);
}

// The operator, made when missing (code "NNN", named 测试员NNN), given the rights of the state.
void ScriptedHost::SwitchOperator(std::int32_t id) {
  const std::string where = " WHERE lngOperatorID = " + std::to_string(id);
  // The code is taken from the table first, so an existing operator keeps its own code.
  std::string code = Text("SELECT strOperatorCode FROM Operator" + where);
  if (code.empty()) {
    // Pads to three digits below 100: 7 gives "007", 42 gives "042", 100 gives "100".
    code = (id < 100 ? "0" : "") + TwoDigits(id);
    conn_.Execute(
        "INSERT INTO Operator (lngOperatorID, strOperatorCode, strOperatorName, strPasswordHash, "
        "blnIsInActive) "
        "VALUES (" +
        std::to_string(id) + ", " + base::Quote(code) + ", " + base::Quote("测试员" + code) + ", ' ', 0)");
  }
  Relogin([&](Login& l) {
    l.OperatorCode = code;
    l.Password.clear();
  });
  // Runs after the login, so the rights rows are written for the new operator's ID.
  ApplyRights();
}

// The OperatorRight rows of the logged-in operator: every right (or those granted), less those denied.
void ScriptedHost::ApplyRights() {
  const std::string op = std::to_string(session_->Base().Op().OperatorID());
  // Rights that are denied are removed last, so a denial wins over a grant and over grantAll_. The
  // old rows are deleted before the set is inserted.
  std::set<std::int32_t> rights = State.Granted.Rights();
  if (grantAll_) rights.insert(EveryRight().begin(), EveryRight().end());
  for (std::int32_t r : State.Denied.Rights()) rights.erase(r);
  conn_.Execute("DELETE FROM OperatorRight WHERE lngOperatorID = " + op);
  for (std::int32_t r : rights)
    conn_.Execute("INSERT INTO OperatorRight (lngOperatorID, lngRightID) VALUES (" + op + ", " +
                  std::to_string(r) + ")");
}

// Makes the twelve monthly periods of a year that has none.
void ScriptedHost::EnsureYear(int year) {
  // A year that already has any period row is left as it is, even if some months are missing.
  if (Count("SELECT COUNT(*) FROM Period WHERE intYear = " + std::to_string(year)) > 0) return;
  for (int m = 1; m <= 12; ++m) {
    // Gregorian rule: 2024 and 2000 give 29 days, 1900 gives 28.
    int days = m == 2 ? ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28)
                      : (m == 4 || m == 6 || m == 9 || m == 11 ? 30 : 31);
    const std::string month = std::to_string(year) + "-" + TwoDigits(m);
    conn_.Execute("INSERT INTO Period (intYear, intPeriod, strStartDate, strEndDate) VALUES (" +
                  std::to_string(year) + ", " + std::to_string(m) + ", '" + month + "-01', '" + month +
                  "-" + TwoDigits(days) + "')");
  }
}

// Moves the business date into a period, keeping its day where the period has it.
void ScriptedHost::MoveInto(int year, int period) {
  EnsureYear(year);
  sql::Resultset rs = conn_.OpenResultset(
      "SELECT strStartDate, strEndDate FROM Period WHERE intYear = " + std::to_string(year) +
      " AND intPeriod = " + std::to_string(period));
  if (rs.Eof())
    throw std::invalid_argument("no period " + std::to_string(period) + " in " + std::to_string(year));
  const std::string first = base::TrimSpace(rs.Get(0).AsText()).substr(0, 10);
  const std::string last = base::TrimSpace(rs.Get(1).AsText()).substr(0, 10);
  // Keeps the login day and clamps it as text between the period's bounds. For example, login
  // 2024-03-31 moved into period 2 of 2024 builds "2024-02-31", which is clamped to "2024-02-29".
  std::string date = first.substr(0, 8) + session_->Base().Per().LoginDate().substr(8, 2);
  date = std::clamp(date, first, last);
  Relogin([&](Login& l) { l.LoginDate = date; });
}

void ScriptedHost::WriteSetting(const char* key, const std::string& value) {
  // The new value is only seen after the session reloads its settings.
  suite::WriteHostSetting(conn_, key, value, 0);
  session_->ReloadSettings();
}

void ScriptedHost::BindSettings() {
  HostState& s = State;
  // A reference to the session's base is captured once. Its organization, operator and period are
  // read at each call, so the getters follow a relogin.
  auto& base = session_->Base();  // its organization, operator and period change with a login
  // Produces a setter that throws std::logic_error for values the test may read but not set.
  auto readOnly = [](const char* name) {
    return [name](const auto&) { throw std::logic_error(std::string(name) + " is the host's own"); };
  };

  // Organization.
  s.OrganizationID.Bind([&base] { return base.Org().OrganizationID(); },
                        [this](const std::int32_t& id) {
                          // The organization is made at the top level if missing. The login's
                          // organization code is cleared, so the login carries only the ID.
                          EnsureOrganization(id, 0);
                          Relogin([&](Login& l) {
                            l.OrganizationCode.clear();
                            l.OrganizationID = id;
                          });
                        });
  s.LeafOrganization.Bind([&base] { return base.Org().IsLeafOrganization(); },
                          [this](const bool& leaf) { SetLeaf(leaf); });
  s.OrganizationIDList.Bind([this, &base] { return base.Org().OrganizationIDList(CurrentOrganization()); },
                            [this](const std::string& list) { SetOrganizationList(list); });
  // The test's flag is ANDed with the organization's own. The setter changes only the flag, which
  // the installed services read at every call.
  s.BusinessEditable.Bind([this, &base] { return businessEditable_ && base.Org().BusinessEditable(); },
                          [this](const bool& editable) { businessEditable_ = editable; });

  // Operator and rights.
  s.OperatorID.Bind([&base] { return base.Op().OperatorID(); },
                    [this](const std::int32_t& id) { SwitchOperator(id); });
  // Granted and Denied carry one callback that rewrites the rights rows.
  s.Granted.Bind([this] { ApplyRights(); });
  s.Denied.Bind([this] { ApplyRights(); });
  s.PrintRightsValue.Bind([this] { return session_->Rights().PrintRights().PrintRightsValue(); },
                          readOnly("PrintRightsValue"));

  // Period.
  s.StartDate.Bind([&base] { return base.Per().StartDate(); },
                   [this](const std::string& date) {
                     // Drops the periods that end before the date. A relogin with no change then
                     // makes the session reread its period.
                     conn_.Execute("DELETE FROM Period WHERE strEndDate < " + base::Quote(date));
                     Relogin([](Login&) {});
                   });
  // Setting the year keeps the current period number, and setting the period keeps the year.
  // MoveInto makes the year's periods if missing.
  s.CurrentYear.Bind([&base] { return base.Per().CurrentYear(); },
                     [this](const int& year) { MoveInto(year, session_->Base().Per().CurrentPeriod()); });
  s.CurrentPeriod.Bind(
      [&base] { return base.Per().CurrentPeriod(); },
      [this](const int& period) { MoveInto(session_->Base().Per().CurrentYear(), period); });

  // Settings and IDs.
  s.AppTitle.Bind([&base] { return base.AppTitle(); },
                  [this](const std::string& v) { WriteSetting(suite::kAppTitleKey, v); });
  s.AmountDecimals.Bind(
      [&base] { return base.AmountDecimals(); },
      [this](const int& v) { WriteSetting(suite::kAmountDecimalsKey, std::to_string(v)); });
  s.NumberDecimals.Bind(
      [&base] { return base.NumberDecimals(); },
      [this](const int& v) { WriteSetting(suite::kNumberDecimalsKey, std::to_string(v)); });
  // Maps a table to the name db::FindTable knows; an unknown table is used as given.
  auto tableName = [](const std::string& table) {
    const db::Table* t = db::FindTable(table);
    return t ? t->name : table;
  };
  s.NextIDs.Bind(
      [this, tableName](const std::string& table) {
        // The next ID is one past the stored last ID; with no row, NVL gives 0 and the next ID is
        // 1.
        return static_cast<std::int32_t>(
            Count("SELECT NVL(MAX(lngLastID), 0) FROM TableID WHERE strTableName = " +
                  base::Quote(tableName(table))) +
            1);
      },
      [this, tableName](const std::string& table, std::int32_t next) {
        const std::string name = base::Quote(tableName(table));
        // Stores next minus one: setting 100 writes lngLastID 99, which the getter reads back as
        // 100.
        conn_.Execute("DELETE FROM TableID WHERE strTableName = " + name);
        conn_.Execute("INSERT INTO TableID (strTableName, lngLastID) VALUES (" + name + ", " +
                      std::to_string(next - 1) + ")");
      });
}


}  // namespace support
