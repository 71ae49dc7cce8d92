#include "desktop/LoginDialog.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "desktop/Metrics.h"

namespace desktop {

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("登录"));
  setObjectName(QStringLiteral("frmLogin"));
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->setHorizontalSpacing(10);
  form->setVerticalSpacing(8);

  database_ = new QLineEdit(this);
  database_->setObjectName(QStringLiteral("txtDatabase"));
  database_->setMinimumWidth(300);
  auto* browse = new QPushButton(QStringLiteral("浏览(&B)..."), this);
  browse->setAutoDefault(false);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(database_, 1);
  fileRow->addWidget(browse);
  auto* fileLabel = new QLabel(QStringLiteral("账套数据库(&D)："), this);
  fileLabel->setBuddy(database_);
  form->addRow(fileLabel, fileRow);

  organization_ = new QComboBox(this);
  organization_->setObjectName(QStringLiteral("cboOrganization"));
  form->addRow(QStringLiteral("单位(&O)："), organization_);
  operator_ = new QComboBox(this);
  operator_->setObjectName(QStringLiteral("cboOperator"));
  form->addRow(QStringLiteral("操作员(&U)："), operator_);
  password_ = new QLineEdit(this);
  password_->setObjectName(QStringLiteral("txtPassword"));
  password_->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("密码(&P)："), password_);
  date_ = new QDateEdit(QDate::currentDate(), this);
  date_->setObjectName(QStringLiteral("dtpLoginDate"));
  date_->setCalendarPopup(true);
  date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  form->addRow(QStringLiteral("登录日期(&T)："), date_);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  auto* title = new QLabel(QStringLiteral("请选择账套、单位和操作员，输入密码后登录。"), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 16, 18, 14);
  layout->setSpacing(12);
  layout->addWidget(title);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(browse, &QPushButton::clicked, this, &LoginDialog::Browse);
  connect(database_, &QLineEdit::editingFinished, this, &LoginDialog::LoadChoices);
  connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &LoginDialog::reject);
}

void LoginDialog::SetDatabase(const std::string& path) {
  database_->setText(Q(path));
  LoadChoices();
}

void LoginDialog::SetOrganization(const std::string& codeOrId) {
  const LoginChoices choices = ReadLoginChoices(Database());
  const LoginChoices::Organization* o = FindOrganization(choices, codeOrId);
  const int i = o ? organization_->findData(Q(o->code)) : -1;
  if (i >= 0) organization_->setCurrentIndex(i);
}

void LoginDialog::SetOperator(const std::string& code) {
  const int i = operator_->findData(Q(code));
  if (i >= 0) operator_->setCurrentIndex(i);
}

void LoginDialog::SetLoginDate(const std::string& date) {
  const QDate d = QDate::fromString(Q(date), QStringLiteral("yyyy-MM-dd"));
  if (d.isValid()) date_->setDate(d);
}

std::string LoginDialog::Database() const {
  return U(database_->text().trimmed());
}

suite::LoginRequest LoginDialog::Request() const {
  suite::LoginRequest r;
  r.OrganizationCode = U(organization_->currentData().toString());
  r.OperatorCode = U(operator_->currentData().toString());
  r.Password = U(password_->text());
  r.LoginDate = U(date_->date().toString(QStringLiteral("yyyy-MM-dd")));
  return r;
}

void LoginDialog::Browse() {
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("选择账套数据库"), database_->text(),
                                                    QStringLiteral("账套数据库 (*.kpdb *.db);;所有文件 (*)"));
  if (file.isEmpty()) return;
  database_->setText(file);
  LoadChoices();
}

void LoginDialog::LoadChoices() {
  const std::string path = Database();
  if (path == loadedFrom_) return;
  loadedFrom_ = path;
  const LoginChoices choices = ReadLoginChoices(path);
  organization_->clear();
  for (const auto& o : choices.organizations)
    organization_->addItem(Q(o.code) + QStringLiteral("  ") + Q(o.name), Q(o.code));
  if (const LoginChoices::Organization* o = DefaultOrganization(choices))
    organization_->setCurrentIndex(organization_->findData(Q(o->code)));
  operator_->clear();
  for (const auto& o : choices.operators) operator_->addItem(Q(o.code) + QStringLiteral("  ") + Q(o.name), Q(o.code));
}

void LoginDialog::accept() {
  QString problem;
  if (Database().empty())
    problem = QStringLiteral("请选择账套数据库。");
  else if (organization_->currentIndex() < 0)
    problem = QStringLiteral("账套数据库中没有可登录的单位，请检查数据库文件。");
  else if (operator_->currentIndex() < 0)
    problem = QStringLiteral("请选择操作员。");
  if (problem.isEmpty() && TryLogin) {
    try {
      TryLogin(Database(), Request());
    } catch (const std::exception& e) {
      problem = Q(e.what());
    }
  }
  if (!problem.isEmpty()) {
    QMessageBox::warning(this, windowTitle(), problem);
    return;
  }
  QDialog::accept();
}

}  // namespace desktop
