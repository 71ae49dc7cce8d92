// SQL text of the list settings: the WHERE text of a stored filter condition (a ListCond row). Every
// value a user types (find texts, filter values, captions looked up by text) reaches SQL only through
// base::Quote.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace suite {

// Data-type names whose values are numbers: INTEGER, LONG, DOUBLE, SINGLE, BOOLEAN (any case).
bool IsNumericType(std::string_view typeName);

// A stored filter condition. Date conditions carry strDateOP and the dates; the others an operator and
// one or two values.
struct ListCondition {
  std::int32_t viewFieldID = 0;
  std::string path;    // strPath: the field as the filter names it ("日期")
  std::string dateOp;  // strDateOP: "1" on date1, "2" from date1, "3" up to date2, "4" date1 to date2
  std::string date1;   // dtmDate1 / dtmDate2: "YYYY-MM-DD", a time part is ignored
  std::string date2;
  // strOperator: "=", "<>", "<", "<=", ">", ">=", "like" (contains value1), "begins" (starts with
  // value1), "between" (value1 to value2), "null" (empty), "notnull" (not empty).
  std::string op;
  std::string value1;
  std::string value2;

  bool IsDate() const { return !dateOp.empty(); }
  bool operator==(const ListCondition&) const = default;
};

// The condition on the field `expression` of type `typeName`, as WHERE text in parentheses; "" when it
// cannot apply (unknown operator, a date that is no date, a number that is no number).
std::string ConditionText(const ListCondition& condition, std::string_view expression,
                          std::string_view typeName);

}  // namespace suite
