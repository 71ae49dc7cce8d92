// FinalComputation: the final-accounts run behind the wizard frmFinal ("决算处理") and the batch command:
// the two checks before the wizard opens, the refresh of cost amounts from the ledger, the saving of the
// confirmed bases, and the run that apportions each chosen project's financial expense and management fee
// down the project tree to the asset details, applies the fixed-asset standard and stamps the final date.
//
// It holds the run state (the standard, the accepted-without-cost-items flag, the project-without-details
// flag, the error text). Messages and questions go through the host's message box (common::ShowMsg) with
// the caption "决算处理", so the window and a headless command behave alike. Every amount is computed on
// the exact decimal and rounded to the host's AmountDecimals, halves away from zero.
//
// The checks live in FinalChecks.cpp, the refresh and the bases in FinalPrepare.cpp, the run in
// FinalRun.cpp.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/Types.h"
#include "items/WindowKit.h"

namespace common {
struct Module;
}

namespace items {

// A project of the wizard's chosen list, in list order.
struct FinalChoice {
  std::int32_t id = 0;  // Class2.lngClassID
  std::string code;     // Class2.strClassCode
};

// One row of the step-2 grid as the wizard confirms it.
struct FinalBaseRow {
  std::int32_t id = 0;  // Class2.lngClassID; a row without an ID (0) is skipped
  double amount = 0;    // "账面金额"
  double base = 0;      // "分摊基数"
  std::string note;     // "备注" as shown; stored trimmed, a blank note as " "
};

// What one successful run finalised, for reports and the audit trail.
struct FinalRunResult {
  IdSet ids;               // the chosen projects and their asset groups (the run's ID list)
  std::string finalDate;   // "YYYY-MM-DD"
  double apportioned = 0;  // financial expense + management fee given to the asset details
  bool missingDetails = false;
};

class FinalComputation {
 public:
  // The caption of every message and question of the run.
  static constexpr std::string_view kCaption = "决算处理";

  explicit FinalComputation(common::Module& module);

  // The window that owns the message boxes (the wizard's handle; 0 = the host's main window).
  void SetOwner(host::WindowHandle owner) { owner_ = owner; }

  // ---- run state
  double Standard() const { return standard_; }
  bool AcceptedWithoutCostItems() const { return acceptedWithoutCostItems_; }
  void SetAcceptedWithoutCostItems(bool accepted) { acceptedWithoutCostItems_ = accepted; }
  bool MissingAssetDetails() const { return missingDetails_; }
  const std::string& ErrorText() const { return errorText_; }

  // ---- before the wizard opens

  // True when the asset details of every detail project of type 2 or 3 add up to its book amount for every
  // cost item (compared in the amount format). No message.
  bool AssetsMatchBooks();
  // The cost-item check's question: "(" + the first detail items without cost items + [等] +
  // ")未设置建设成本项目,是否继续"; empty when every detail item has cost items.
  std::string ProjectsWithoutCostItemsText();
  // Both checks as Final runs them: AssetsMatchBooks (false:
  // "资产明细的原始价值之和与相应工程决算项目的账面金额 必须相等!"), then the cost-item question and
  // "决算结果可能有误，是否继续" (Yes/No). Clears and sets the accepted-without-cost-items flag. False: the
  // wizard does not open.
  bool CheckBeforeOpening();

  // ---- entering step 2

  // Rewrites ProjFinalCost.dblAmount of the chosen projects from the ledger, in one transaction (false,
  // nothing written and "写数据库发生错误。" shown on a database error). Builds the group-code list that the
  // wizard's "参加决算" reads.
  bool RefreshCostAmounts(const std::vector<FinalChoice>& chosen);
  // The group-code list of the last refresh: one blank entry, then per chosen type-2 project the group
  // code current when it was reached.
  const std::vector<std::string>& GroupCodes() const { return groupCodes_; }

  // ---- finishing

  // Writes base, note and book amount of each row into ProjFinal, all rows or none (false and
  // "写数据库发生错误。" on a database error).
  bool SaveFinalBases(const std::vector<FinalBaseRow>& rows);
  // The run over the chosen projects in list order, in one transaction. calendarText: the final date as
  // the calendar shows it (not a date: the login date). True on success (then "本次决算中包含未指定资产明细的
  // 工程" when a project had no asset details); false after a rollback with the error message. Either way
  // one row goes to the audit trail.
  bool RunFinal(const std::vector<FinalChoice>& chosen, std::string_view calendarText);
  // What the last successful RunFinal finalised.
  const FinalRunResult& LastResult() const { return result_; }

  // ---- the run's procedures (inside RunFinal's transaction)

  // The IDs finalised with one chosen project: its own and those of its non-detail asset groups (all
  // deeper ones for a single-item project, one level down otherwise). Empty when the code is unknown.
  IdSet FinalIDList(std::string_view code);
  // Apportions the project's expense and fee over its direct children and, for a detail project, to its
  // asset details. False with errorText set (possibly blank) when it cannot. The detail projects among
  // SetChosen's are passed on to their asset details with the asset items.
  bool FinalProject(std::string_view code, std::int32_t id, std::string& errorText);
  // Apportions the items' expense and fee to their untransferred asset details and applies the standard.
  // An ID may appear more than once.
  void ApportionToDetails(const std::vector<std::int32_t>& ids);
  // The chosen projects FinalProject looks at and the final date the procedures stamp (RunFinal sets
  // both; for calling the procedures one by one).
  void SetChosen(const std::vector<FinalChoice>& chosen);
  void SetFinalDate(std::string_view date) { finalDate_ = std::string(date); }

 private:
  int Msg(std::string_view text, int flags);

  common::Module& m_;
  host::WindowHandle owner_ = 0;
  double standard_ = 0;
  bool acceptedWithoutCostItems_ = false;
  bool missingDetails_ = false;
  std::string errorText_;
  std::vector<std::string> groupCodes_;
  FinalRunResult result_;
  // The run's final date as stamped ("YYYY-MM-DD").
  std::string finalDate_;
  IdSet chosenIDs_;
  // What each project's asset details received in this run (a project passed on twice counts once).
  std::map<std::int32_t, double> toDetails_;
};

}  // namespace items
