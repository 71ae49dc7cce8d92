// The statement pieces of the budget approval tables (report kind 1 of frmContractReport): the payer
// columns and the derived table of the live table, the select list of a saved table, and the texts the
// saves and adjustments write. Pure text: the window runs them.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace items {

// At most this many payers get a column of their own; the rest are dropped.
inline constexpr int kMaxPayers = 100;
// A saved table keeps at most this many columns (dblData1 .. dblData18).
inline constexpr int kMaxSavedColumns = 18;

struct Payer {
  std::int32_t id = 0;
  std::string name;
};

// The payer columns of the live table: one per payer (at most kMaxPayers) and their total "合计", or the
// single column "实际支付" when there is no payer.
struct PayColumns {
  std::string planPart;     // the columns of the payment plan rows of the derived table (all 0)
  std::string fundPart;     // of the funds allocated in (all 0)
  std::string paymentPart;  // of the payments: the amount under its payer's column and the total's
  std::string sums;         // $RPROJECTPAY$: each column summed up to the end date (JZRQ)
  std::vector<std::string> names;  // the group's headers in order
  bool dropped = false;            // payers beyond kMaxPayers were left out
};
PayColumns MakePayColumns(const std::vector<Payer>& payers);

// An SQL identifier in double quotes (a payer's name as a column name); a '"' inside is doubled.
std::string QuotedName(std::string_view name);

// $RPROJECT$: the contract payment plans, the funds allocated in and the non-void payments with a payer,
// each with its project and date, restricted by the organization condition o (" And Project...").
std::string LiveDerivedTable(const PayColumns& pay, const std::string& o);

// Replaces every occurrence of `what` in text.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with);

// The live table's statement: the list's fields with the hidden columns, its FROM text, the condition
// (with the organization's), the group and order parts; the placeholders replaced.
struct LiveTableParts {
  std::string fieldList, extraTables, condition, orgCondition, groupBy, orderPart;
  std::string endDate, useDate;  // yyyy-MM-dd
};
std::string LiveTableSql(const LiveTableParts& parts, const PayColumns& pay);

// One column of a saved table (RatifyField).
struct SavedField {
  int order = 0;     // intOrder: the column's dblData number
  std::string desc;  // its header
};
// The select list of a saved table, without the leading comma: the code, name and unit columns from the
// current Project rows, every other column dblData<order> under its header, then 增减变动 and 审批金额.
std::string SavedTableSelect(const std::vector<SavedField>& fields);
// The whole statement of a saved table.
std::string SavedTableSql(const std::vector<SavedField>& fields, std::int32_t tableID,
                          const std::string& orderPart);

// Whether a saved column's header names the project (its code or name): such columns keep no data.
bool IsProjectColumn(std::string_view header);

// A number as SQL text (the shortest decimal text that reads back as it).
std::string SqlNumber(double value);

}  // namespace items
