#include "suite/Session.h"

#include <stdexcept>

#include "base/Date.h"
#include "base/Text.h"
#include "db/Schema.h"
#include "db/SuiteDatabase.h"
#include "sql/Connection.h"
#include "suite/BaseClassService.h"
#include "suite/BaseService.h"
#include "suite/CardService.h"
#include "suite/FilterService.h"
#include "suite/ListFactory.h"
#include "suite/MainForm.h"
#include "suite/Operator.h"
#include "suite/ReportBookService.h"
#include "suite/RightService.h"
#include "suite/SmallServices.h"
#include "suite/SysService.h"
#include "suite/WindowManager.h"

namespace suite {
namespace {

std::string Today() {
  return base::DateText(base::Today());
}

// A login the database accepts: who logs in where, and the calendar with the business date.
struct CheckedLogin {
  std::int32_t operatorID = 0;
  std::string operatorCode, operatorName;
  std::int32_t organizationID = 0;
  std::unique_ptr<Period> period;
};

CheckedLogin CheckLogin(sql::Connection& conn, const LoginRequest& login) {
  CheckedLogin out;

  // The operator.
  out.operatorCode = base::TrimSpace(login.OperatorCode);
  sql::Resultset op = conn.OpenResultset(
      "SELECT lngOperatorID, strOperatorName, strPasswordHash, blnIsInActive FROM Operator WHERE "
      "strOperatorCode = " +
      base::Quote(out.operatorCode));
  if (out.operatorCode.empty() || op.Eof()) throw LoginError("操作员“" + out.operatorCode + "”不存在。");
  if (op.Get(3).AsInt() != 0) throw LoginError("操作员“" + out.operatorCode + "”已停用，不能登录。");
  out.operatorID = static_cast<std::int32_t>(op.Get(0).AsInt());
  if (!CheckOperatorPassword(conn, out.operatorID, login.Password, op.Get(2).AsText()))
    throw LoginError("密码不正确。");
  out.operatorName = base::TrimSpace(op.Get(1).AsText());

  // The organization.
  const std::string orgCode = base::TrimSpace(login.OrganizationCode);
  sql::Resultset org =
      conn.OpenResultset("SELECT lngOrganizationID, blnIsInActive FROM Organization WHERE " +
                         (orgCode.empty() ? "lngOrganizationID = " + std::to_string(login.OrganizationID)
                                          : "strOrganizationCode = " + base::Quote(orgCode)));
  std::string orgText = orgCode.empty() ? std::to_string(login.OrganizationID) : orgCode;
  if (org.Eof()) throw LoginError("单位“" + orgText + "”不存在。");
  if (org.Get(1).AsInt() != 0) throw LoginError("单位“" + orgText + "”已停用，不能登录。");
  out.organizationID = static_cast<std::int32_t>(org.Get(0).AsInt());

  // The business date in the calendar.
  auto calendar = Period::LoadCalendar(conn);
  if (calendar.empty()) throw LoginError("没有设置会计期间，不能登录。");
  std::string date = base::TrimSpace(login.LoginDate);
  if (date.empty()) date = Today();
  if (!base::IsDateText(date)) throw LoginError("登录日期“" + date + "”不是正确的日期（YYYY-MM-DD）。");
  out.period = std::make_unique<Period>(std::move(calendar), date);
  if (out.period->CurrentYear() == 0)
    throw LoginError("登录日期“" + date + "”不在会计期间内（" + out.period->StartDate() + " 至 " +
                     out.period->EndDate() + "）。");
  return out;
}

}  // namespace

std::unique_ptr<Session> Session::Open(const std::string& databasePath, const LoginRequest& login) {
  return Login(db::OpenSuiteDatabase(databasePath, db::Access::Write), login);
}

std::unique_ptr<Session> Session::Login(std::unique_ptr<sql::Connection> conn, const LoginRequest& login) {
  std::unique_ptr<Session> s = Start(*conn, login);
  s->ownedConn_ = std::move(conn);
  return s;
}

std::unique_ptr<Session> Session::Login(sql::Connection& conn, const LoginRequest& login) {
  return Start(conn, login);
}

std::unique_ptr<Session> Session::Start(sql::Connection& c, const LoginRequest& login) {
  db::CheckSchema(c);
  CheckedLogin in = CheckLogin(c, login);

  std::unique_ptr<Session> s(new Session());
  s->conn_ = &c;
  s->login_ = login;
  s->login_.Password.clear();
  s->base_ = std::make_shared<BaseService>(
      c, std::make_unique<Organization>(c, in.organizationID, !login.ReadOnly),
      std::make_unique<Operator>(c, in.operatorID, in.operatorCode, in.operatorName), std::move(in.period));
  s->baseClass_ = std::make_shared<BaseClassService>(*s->base_);
  s->env_ = std::make_shared<EnvironmentService>();
  s->windows_ = std::make_shared<WindowManager>();
  s->main_ = std::make_shared<MainForm>(*s->windows_);
  s->filter_ = std::make_shared<FilterService>(c, *s->main_);
  s->rights_ = std::make_shared<RightService>(c, in.operatorID);
  s->sys_ = std::make_shared<SysService>(*s->windows_, *s->main_);
  s->reportBook_ = std::make_shared<ReportBookService>(*s->base_, *s->main_);
  s->cards_ = std::make_shared<CardService>(*s->base_, *s->windows_, *s->main_);
  s->businessPub_ = std::make_shared<BusinessPubService>();

  // The host's list library, sharing the session's connection, operator, decimals and IDs.
  ListContext lists;
  lists.connection = &c;
  BaseService* base = s->base_.get();
  lists.newID = [base](std::string_view table) {
    std::int32_t id = 0;
    if (!base->NewID(table, id)) throw std::runtime_error("no new ID for table " + std::string(table));
    return id;
  };
  s->lists_ = std::make_shared<ListFactory>(std::move(lists));
  s->baseClass_->SetLists(s->lists_);
  s->SyncLists();

  s->ShowLogin();
  Session* self = s.get();
  s->moduleCommandKey_ = s->main_->ModuleCommand.Connect([self](std::string member) {
    if (self->module_) self->module_->Invoke(member);
  });
  return s;
}

void Session::Relogin(const LoginRequest& login) {
  if (!conn_) throw std::logic_error("the session is closed");
  sql::Connection& c = *conn_;
  CheckedLogin in = CheckLogin(c, login);
  base_->Relogin(std::make_unique<Organization>(c, in.organizationID, !login.ReadOnly),
                 std::make_unique<Operator>(c, in.operatorID, in.operatorCode, in.operatorName),
                 std::move(in.period));
  rights_->SetOperator(in.operatorID);
  login_ = login;
  login_.Password.clear();
  SyncLists();
  ShowLogin();
}

void Session::ReloadSettings() {
  if (!base_) return;
  base_->ReloadSettings();
  SyncLists();
}

// The list library follows the login's operator and decimals.
void Session::SyncLists() {
  ListContext& lists = lists_->Context();
  lists.operatorID = base_->Op().OperatorID();
  lists.amountDecimals = base_->AmountDecimals();
  lists.numberDecimals = base_->NumberDecimals();
}

// The login in the main window's caption, and the module menu by the operator's rights.
void Session::ShowLogin() {
  main_->Window().SetCaption(base_->AppTitle() + " - " + base_->Org().Name() + " - " +
                             base_->Op().OperatorName() + " - " + base_->Per().LoginDate());
  RightService* rights = rights_.get();
  const std::int32_t operatorID = base_->Op().OperatorID();
  main_->ApplyRights([rights, operatorID](int right) { return rights->HasRight(right, operatorID); });
}

Session::~Session() {
  Close();
}

HostServices Session::Services() const {
  return {main_, base_, baseClass_, env_, filter_, rights_, sys_, reportBook_, cards_, businessPub_};
}

void Session::SetListFactory(std::shared_ptr<host::ListFactory> lists) {
  baseClass_->SetLists(std::move(lists));
}

void Session::SetPrintSink(std::shared_ptr<PrintSink> sink) {
  if (lists_) lists_->Context().printSink = std::move(sink);
}

void Session::LoadModule(const std::string& path, const ModuleLoader& loader) {
  ReleaseModule();
  std::unique_ptr<ModuleInstance> module = loader(path);
  if (!module) throw std::runtime_error("the module library " + path + " created no ProjectClass");
  module->SetServices(Services());
  module_ = std::move(module);
}

void Session::ReleaseModule() {
  module_.reset();
}

void Session::Close() {
  if (!conn_) return;
  ReleaseModule();
  if (main_) main_->ModuleCommand.Disconnect(moduleCommandKey_);
  cards_.reset();
  reportBook_.reset();
  sys_.reset();
  filter_.reset();
  main_.reset();
  windows_.reset();
  rights_.reset();
  env_.reset();
  businessPub_.reset();
  baseClass_.reset();
  base_.reset();
  conn_ = nullptr;
  ownedConn_.reset();
}

}  // namespace suite
