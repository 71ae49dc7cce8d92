// LoginDialog: the suite's login: database file, organization, operator, password and business date.
// The organizations and operators offered are the active ones of the chosen database (read again when
// the file changes). OK hands the entries to TryLogin; a refusal (a wrong password, a date outside the
// periods, a file that is no suite database) shows its text and keeps the dialog open with the input.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

#include "desktop/LoginChoices.h"
#include "suite/Session.h"

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace desktop {

class LoginDialog : public QDialog {
  Q_OBJECT
 public:
  explicit LoginDialog(QWidget* parent = nullptr);

  // Presets (before exec); an organization or operator the database does not offer is left unchosen.
  void SetDatabase(const std::string& path);
  void SetOrganization(const std::string& codeOrId);
  void SetOperator(const std::string& code);
  void SetLoginDate(const std::string& date);  // "YYYY-MM-DD"

  std::string Database() const;
  suite::LoginRequest Request() const;

  // Runs the login with the entries; throws (suite::LoginError, sql::Error, std::exception) to refuse it.
  std::function<void(const std::string& database, const suite::LoginRequest& login)> TryLogin;

  void accept() override;

 private:
  void Browse();
  void LoadChoices();

  QLineEdit* database_;
  QComboBox* organization_;
  QComboBox* operator_;
  QLineEdit* password_;
  QDateEdit* date_;
  std::string loadedFrom_;
};

}  // namespace desktop
