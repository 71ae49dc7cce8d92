#include "suite/Session.h"

#include <ctime>

#include "db/Schema.h"
#include "sql/Connection.h"
#include "suite/BaseClassService.h"
#include "suite/BaseService.h"
#include "suite/CardService.h"
#include "suite/DateText.h"
#include "suite/FilterService.h"
#include "suite/ListFactory.h"
#include "suite/MainForm.h"
#include "suite/Password.h"
#include "suite/ReportBookService.h"
#include "suite/RightService.h"
#include "suite/SmallServices.h"
#include "suite/SqlText.h"
#include "suite/SysService.h"
#include "suite/WindowManager.h"

namespace suite {
namespace {

std::string Today() {
  std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return DateText({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace

std::unique_ptr<Session> Session::Open(const std::string& databasePath, const LoginRequest& login) {
  return Login(sql::Connection::OpenSQLite(databasePath, false), login);
}

std::unique_ptr<Session> Session::Login(std::unique_ptr<sql::Connection> conn, const LoginRequest& login) {
  db::CheckSchema(*conn);

  // The operator.
  const std::string operatorCode = Trim(login.OperatorCode);
  sql::Resultset op = conn->OpenResultset(
      "SELECT lngOperatorID, strOperatorName, strPasswordHash, blnIsInActive FROM Operator WHERE "
      "strOperatorCode = " +
      Quote(operatorCode));
  if (operatorCode.empty() || op.Eof()) throw LoginError("操作员“" + operatorCode + "”不存在。");
  if (op.Get(3).AsInt() != 0) throw LoginError("操作员“" + operatorCode + "”已停用，不能登录。");
  if (!CheckPassword(login.Password, op.Get(2).AsText())) throw LoginError("密码不正确。");
  const auto operatorID = static_cast<std::int32_t>(op.Get(0).AsInt());
  const std::string operatorName = Trim(op.Get(1).AsText());

  // The organization.
  const std::string orgCode = Trim(login.OrganizationCode);
  sql::Resultset org =
      conn->OpenResultset("SELECT lngOrganizationID, blnIsInActive FROM Organization WHERE " +
                          (orgCode.empty() ? "lngOrganizationID = " + std::to_string(login.OrganizationID)
                                           : "strOrganizationCode = " + Quote(orgCode)));
  std::string orgText = orgCode.empty() ? std::to_string(login.OrganizationID) : orgCode;
  if (org.Eof()) throw LoginError("单位“" + orgText + "”不存在。");
  if (org.Get(1).AsInt() != 0) throw LoginError("单位“" + orgText + "”已停用，不能登录。");
  const auto organizationID = static_cast<std::int32_t>(org.Get(0).AsInt());

  // The business date in the calendar.
  auto calendar = Period::LoadCalendar(*conn);
  if (calendar.empty()) throw LoginError("没有设置会计期间，不能登录。");
  std::string date = Trim(login.LoginDate);
  if (date.empty()) date = Today();
  if (!IsDateText(date)) throw LoginError("登录日期“" + date + "”不是正确的日期（YYYY-MM-DD）。");
  auto period = std::make_unique<Period>(std::move(calendar), date);
  if (period->CurrentYear() == 0)
    throw LoginError("登录日期“" + date + "”不在会计期间内（" + period->StartDate() + " 至 " +
                     period->EndDate() + "）。");

  std::unique_ptr<Session> s(new Session());
  s->conn_ = std::move(conn);
  sql::Connection& c = *s->conn_;
  s->base_ = std::make_shared<BaseService>(
      c, std::make_unique<Organization>(c, organizationID, !login.ReadOnly),
      std::make_unique<Operator>(c, operatorID, operatorCode, operatorName), std::move(period));
  s->baseClass_ = std::make_shared<BaseClassService>(*s->base_);
  s->env_ = std::make_shared<EnvironmentService>();
  s->windows_ = std::make_shared<WindowManager>();
  s->main_ = std::make_shared<MainForm>(*s->windows_);
  s->filter_ = std::make_shared<FilterService>(c, *s->main_);
  s->rights_ = std::make_shared<RightService>(c, operatorID);
  s->sys_ = std::make_shared<SysService>(*s->windows_, *s->main_);
  s->reportBook_ = std::make_shared<ReportBookService>(*s->base_, *s->main_);
  s->cards_ = std::make_shared<CardService>(*s->base_, *s->windows_, *s->main_);
  s->businessPub_ = std::make_shared<BusinessPubService>();

  // The host's list library, sharing the session's connection, operator, decimals and IDs.
  ListContext lists;
  lists.connection = &c;
  lists.operatorID = operatorID;
  lists.amountDecimals = s->base_->AmountDecimals();
  lists.numberDecimals = s->base_->NumberDecimals();
  BaseService* base = s->base_.get();
  lists.newID = [base](std::string_view table) {
    std::int32_t id = 0;
    if (!base->NewID(table, id)) throw std::runtime_error("no new ID for table " + std::string(table));
    return id;
  };
  s->lists_ = std::make_shared<ListFactory>(std::move(lists));
  s->baseClass_->SetLists(s->lists_);

  s->main_->Window().SetCaption(s->base_->AppTitle() + " - " + s->base_->Org().Name() + " - " + operatorName +
                                " - " + date);
  RightService* rights = s->rights_.get();
  s->main_->ApplyRights([rights, operatorID](int right) { return rights->HasRight(right, operatorID); });
  Session* self = s.get();
  s->moduleCommandKey_ = s->main_->ModuleCommand.Connect([self](std::string member) {
    if (self->module_) self->module_->Invoke(member);
  });
  return s;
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
  conn_.reset();
}

}  // namespace suite
