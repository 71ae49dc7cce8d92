// frmBalCKCard: the approved-amount balance check ("审批金额平衡检查"). For one construction project with its
// sub-projects, or for all projects of the organization ("所有的工程"), and a range of dates, it sets the
// funds allocated in as recorded (ProjectFundIn) beside the credit the ledger booked on the account that
// receives them from the superior unit, with an equals sign of two green lines or, when the two differ, red
// lines crossed by a red stroke. The account is remembered per project (Project.lngFundAccountID) and for
// all projects, the range for the organization (Setting rows of module 16, section "所有的工程").
//
// The window's user actions live in frmBalCKCard.cpp, its statements in frmBalCKCardSql.cpp.
#pragma once
#include <cstdint>
#include <string>

#include "ui/Calendar.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/Line.h"
#include "ui/ListText.h"

namespace common {
struct Module;
}

namespace items {

// The project box's entry for every project of the organization.
inline constexpr const char* kAllProjects = "所有的工程";
// The range box's custom range.
inline constexpr const char* kCustomRange = "自定义";

class frmBalCKCard : public ui::Form {
 public:
  explicit frmBalCKCard(common::Module& module);
  ~frmBalCKCard() override;

  // The entry to preselect in the project box (the property Project), read when the window loads.
  void SetProject(const std::string& text) { project_ = text; }
  const std::string& Project() const { return project_; }

  // The check (the button and the loading): the chosen account becomes the window's, both sums are shown
  // with their sign, and the account is remembered.
  void CheckBalance();

  // State for tests and the renderer.
  std::int32_t AccountID() const { return accountID_; }
  bool Balanced() const { return balanced_; }
  const std::string& CustomFrom() const { return customFrom_; }
  const std::string& CustomTo() const { return customTo_; }

  // ---- controls (the frame first: it lies behind the result)
  ui::Frame fraResult{this, "fraResult"};
  // 0 project, 1 account, 2 range, 3 "从", 4 "到", 5 "上级拨入：", 6 its value, 7 the approved amount,
  // 8 "审批金额：".
  ui::Label lblBalCk[9]{{this, "lblBalCk", 0}, {this, "lblBalCk", 1}, {this, "lblBalCk", 2},
                        {this, "lblBalCk", 3}, {this, "lblBalCk", 4}, {this, "lblBalCk", 5},
                        {this, "lblBalCk", 6}, {this, "lblBalCk", 7}, {this, "lblBalCk", 8}};
  ui::ComboBox cboProject{this, "cboProject"};
  ui::ListText lstBalCK{this, "lstBalCK"};
  ui::ComboBox cboBalCK{this, "cboBalCK"};
  ui::Calendar dteBalCK[2]{{this, "dteBalCK", 0}, {this, "dteBalCK", 1}};
  ui::Line Line1[2]{{this, "Line1", 0}, {this, "Line1", 1}};
  ui::Line Line2{this, "Line2"};
  // 0 the check, 1 close (tag "1022", also Esc).
  ui::CommandButton cmdOK[2]{{this, "cmdOK", 0}, {this, "cmdOK", 1}};

 private:
  void LayOut();
  void ConnectEvents();
  void Form_Load();
  void Form_Unload();
  void Form_Paint();
  void Form_KeyDown(int& keyCode, int& shift);
  void cboProject_Click();
  void cboBalCK_Click();
  void dteBalCK_Change(int index);
  void dteBalCK_LostFocus(int index);
  void FillProjects();
  void SelectProject();
  void RestoreRange();
  // The chosen project: its ID (0 for all projects) and code ("" for all projects).
  std::int32_t ProjectIDChosen() const;
  std::string ProjectCodeChosen() const;
  bool AllProjects() const;
  // The range as it is remembered: its name, or "自定义 from to".
  std::string RangeSetting() const;
  void SetDates(const std::string& from, const std::string& to);

  // frmBalCKCardSql.cpp: the statements.
  std::int32_t StoredAccount();
  std::string StoredRange();
  double FundsRecorded(const std::string& from, const std::string& to);
  double LedgerCredit(const std::string& from, const std::string& to, bool allDates);
  void RememberAccount();
  void RememberRange();

  common::Module& m_;
  std::string project_;
  std::int32_t accountID_ = 0;
  std::string customFrom_, customTo_;
  bool settingDates_ = false;  // the code sets the date boxes or the range box: no reaction
  bool balanced_ = true;
};

}  // namespace items
