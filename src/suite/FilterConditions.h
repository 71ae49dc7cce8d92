// The stored filter conditions of the operator's lists (table ListCond) and the condition texts composed
// from them. Every value the user typed reaches the SQL text as a checked number or as a quoted literal.
//
// A condition text is a list of atoms joined by " AND ": "field op value", "field Like 'x%'" or, for a
// range, "(field >= a And field <= b)". The field is the view field's SQL expression (ViewField).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sql {
class Connection;
}

namespace suite {

// The comparison operators of the filter dialog: the stored code and the caption shown.
struct FilterOperator {
  const char* Code;  // "=", "<>", ">", ">=", "<", "<=", "like", "like%", "between"
  const char* Caption;  // 等于, 不等于, 大于, 大于等于, 小于, 小于等于, 包含, 开头是, 介于
};
const std::vector<FilterOperator>& FilterOperators();
const FilterOperator* FindFilterOperator(std::string_view code);

// One ListCond row with its view field.
struct StoredCondition {
  std::int32_t ViewFieldID = 0;
  std::string FieldName;  // ViewField.strFieldName: the SQL expression
  std::string Caption;    // ViewField.strViewFieldDesc
  std::string FieldType;  // ViewField.strFieldType: "INTEGER", "DOUBLE", "STRING", "DATE", ...
  // The date form (strPath "日期", strDateOP 4 = between dtmDate1 and dtmDate2; 1 = on dtmDate1,
  // 2 = from dtmDate1, 3 = up to dtmDate2).
  std::string Path, DateOp, Date1, Date2;
  // The value form.
  std::string Operator, Value1, Value2;

  bool IsDateForm() const;
};

// True for the numeric data types of view fields.
bool IsNumericFieldType(std::string_view type);

std::vector<StoredCondition> LoadConditions(sql::Connection& conn, std::int32_t listID);
// Replaces the list's conditions (the caller holds the transaction).
void SaveConditions(sql::Connection& conn, std::int32_t listID,
                    const std::vector<StoredCondition>& conditions);

// The SQL atom of one condition; empty when the stored row cannot make one (no field, a bad date).
std::string ConditionAtom(const StoredCondition& c);
// What the user reads: "合同号 等于 HT-01", "日期 介于 2024-01-01 至 2024-01-31".
std::string DescribeCondition(const StoredCondition& c);
// The atoms joined by " AND ".
std::string ComposeConditions(const std::vector<StoredCondition>& conditions);

// The stored condition of a list. Option 0: the whole condition. Option 16: seven parts separated by "`":
// 1 the whole condition, 2 the having condition (always empty), 3 the description, 4 the date item
// ("日期" when a date condition is stored), 5 the condition on the list's base table (the atoms whose field
// is a column of the first suite table of the view's FROM text, written "Table.column"), 6 empty, 7 the
// first date condition's dates "from,to".
std::string FilterConditionText(sql::Connection& conn, std::int32_t listID, int option);

// Takes the first atom off the front of a condition text and returns its field; the text keeps what
// follows the atom and its " AND ". Empty (and an empty text) at the end. The atom itself is the part of
// the text before the call that the call removed.
std::string TakeConditionField(std::string& condition);

}  // namespace suite
