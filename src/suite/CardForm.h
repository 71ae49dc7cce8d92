// The base of the host's card dialogs: code, name and inactive boxes with OK and Cancel. OK checks the
// input, writes the card in one transaction and closes; a refusal or a database error leaves the dialog
// open with the user's input and says why.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "ui/CheckBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/TextBox.h"

namespace sql {
class Connection;
}

namespace suite {

class BaseService;
struct CodeTree;

// A save refused for a reason the user can put right; the text is shown as it is.
class CardRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Longest texts the cards accept, in double-byte bytes.
inline constexpr int kMaxCodeBytes = 40;
inline constexpr int kMaxNameBytes = 80;

class CardForm : public ui::Form {
 public:
  // id 0 opens a new card.
  CardForm(std::string formName, std::string cardName, BaseService& base, std::int32_t id);

  // The ID written by OK; 0 while nothing was saved.
  std::int32_t SavedID() const { return savedID_; }
  bool IsNew() const { return id_ == 0; }
  // Loads the card's row (or the defaults of a new card); false when the row no longer exists.
  virtual bool LoadCard() = 0;

  ui::Label lblCode{this, "lblCode"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::Label lblName{this, "lblName"};
  ui::TextBox txtName{this, "txtName"};
  ui::CheckBox chkInActive{this, "chkInActive"};
  ui::CommandButton cmdOK{this, "cmdOK"};
  ui::CommandButton cmdCancel{this, "cmdCancel"};

 protected:
  // Writes the card inside the open transaction and returns its ID; throws CardRefused for input the
  // database shows to be wrong (a code that exists, a missing parent).
  virtual std::int32_t Write() = 0;
  // Checks of the input alone, before the transaction; the message, or empty when it is fine.
  virtual std::string CheckInput();

  // For the coded trees: throws CardRefused unless `code` may be the code of row selfID (0 = new) whose
  // code was oldCode: sound syntax, not taken in uniqueTree, its parent present in parentTree, and no
  // change of the code of a row that has rows under it.
  void CheckTreeCode(const CodeTree& uniqueTree, const CodeTree& parentTree, const std::string& code,
                     std::int32_t selfID, const std::string& oldCode);
  void Say(const std::string& text, int flags = 48);

  std::string Code() const;  // trimmed
  std::string Name() const;  // trimmed

  BaseService& base_;
  sql::Connection& conn_;
  std::string cardName_;
  std::int32_t id_;

 private:
  void cmdOK_Click();
  std::int32_t savedID_ = 0;
};

}  // namespace suite
