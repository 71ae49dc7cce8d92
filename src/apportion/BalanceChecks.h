// BalanceChecks: the two checks an accountant runs before the final accounts, as rows of cells. The check
// windows (frmProjectCheckBalance, frmProjFixedCheckBalance) show these rows in their grids, and kp check
// prints them, so both read one computation.
//
// - The account check: the accounts kept by project (Account.blnIsClass2 = 1, in the organization's merged
//   chart, limited by the operator's data rights) that no construction-cost item of the organization names
//   in its account links.
// - The asset-investment check: for every detail project of type 2 or 3 and each of its detail cost items,
//   the book amount (the balance of the cost item's accounts for the project, over all dates) against the
//   asset amount (the original values of the project's asset details of that cost item, transferred ones
//   included), compared as texts in the amount format: "平衡" or "不平衡".
#pragma once
#include <string>
#include <vector>

namespace common {
struct Module;
}

namespace items {

// A column of a check grid: its caption, width in twips and flex-grid alignment.
struct CheckColumn {
  const char* title;
  int width;
  int alignment;
};

// The account check's grid: the hidden ID (left blank), code and name.
extern const std::vector<CheckColumn> kAccountCheckColumns;
// The asset-investment check's grid: the hidden project ID, project code and name, cost-item code and
// name, book amount, asset amount, difference and result.
extern const std::vector<CheckColumn> kAssetCheckColumns;
// The asset-investment check's result column.
constexpr int kResultColumn = 8;
inline constexpr const char* kBalanced = "平衡";
inline constexpr const char* kUnbalanced = "不平衡";

// One grid row: the cells from column 0 on, one per column of its grid.
using CheckRow = std::vector<std::string>;

// The rows of each check, in the order of its query (the account check's in the order the database gives
// them, the asset-investment check's by project ID). Database errors pass to the caller.
std::vector<CheckRow> AccountCheckRows(const common::Module& m);
std::vector<CheckRow> AssetCheckRows(const common::Module& m);

// The rows in the order the windows show them when they open (the grid's Sort(1, 1)): by column 1
// ascending, ignoring case, rows with equal texts keeping their order.
void SortAsOpened(std::vector<CheckRow>& rows);

}  // namespace items
