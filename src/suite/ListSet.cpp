#include "suite/ListSet.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/ListSetColumnDialog.h"

namespace suite {
namespace {

std::string N(std::int64_t v) {
  return std::to_string(v);
}

// A stored text: the blank the suite stores for "empty" reads as empty; other texts as stored.
std::string Text(const sql::Value& v) {
  std::string s = v.AsText();
  if (s.find_first_not_of(' ') == std::string::npos) return {};
  return s;
}

std::string Trimmed(const sql::Value& v) {
  return base::Trim(Text(v));
}

// Stored form of a text: empty text is the single blank.
std::string Stored(std::string_view s) {
  return base::Quote(s.empty() ? std::string_view(" ") : s);
}

// A caption as a column alias: in double quotes, a double quote inside doubled.
std::string Alias(std::string_view caption) {
  std::string out = "\"";
  for (char c : caption) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

// Runs a write step in the caller's transaction, or in one of its own.
template <class F>
void InTransaction(sql::Connection& conn, F f) {
  bool own = !conn.InTransaction();
  if (own) conn.BeginTrans();
  try {
    f();
    if (own) conn.CommitTrans();
  } catch (...) {
    if (own && conn.InTransaction()) conn.RollbackTrans();
    throw;
  }
}

}  // namespace

ListSet::ListSet(ListContextPtr context) : context_(std::move(context)) {
  if (!context_) throw std::invalid_argument("ListSet: no list context");
}

sql::Connection& ListSet::Conn() {
  if (!context_->connection) throw std::logic_error("ListSet: the list context has no connection");
  return *context_->connection;
}

void ListSet::SetListID(std::int32_t listNumber) {
  listNumber_ = listNumber;
  userListID_ = 0;
  hasDefinition_ = false;
  replaced_ = false;
  fromText_.clear(), extraTables_.clear(), condition_.clear(), extraConditions_.clear(), groupBy_.clear();
  frozenCount_ = 0;
  fields_.clear();
  viewFields_.clear();
  conditions_.clear();
  targets_.clear();
  conditionsChanged_ = false;
  // The module's own grids keep settings that are never stored: no need to look.
  if (listNumber == 0 || listNumber == kUnstoredList) return;
  LoadDefinition();
  LoadConditions();
}

void ListSet::LoadDefinition() {
  sql::Connection& conn = Conn();
  sql::Resultset view = conn.OpenResultset(
      "Select strFromText, strExtraTables, strCondition, strExtraConditions, strGroupBy, intFrozenCount "
      "From View1 Where lngViewID = " +
      N(listNumber_));
  if (view.Eof()) return;  // a list without definition: the caller sets its fields
  hasDefinition_ = true;
  fromText_ = Trimmed(view.Get(0));
  extraTables_ = Text(view.Get(1));
  condition_ = Trimmed(view.Get(2));
  extraConditions_ = Text(view.Get(3));
  groupBy_ = Trimmed(view.Get(4));
  frozenCount_ = int(view.Get(5).AsInt());

  sql::Resultset rs = conn.OpenResultset(
      "Select lngViewFieldID, strViewFieldDesc, strFieldName, strFieldType, intFieldSize, bytDecimals, "
      "bytDataKind, intWidth, blnIsSortable, bytSortOrder, blnIsVisible From ViewField Where lngViewID = " +
      N(listNumber_) + " Order By intOrder, lngViewFieldID");
  for (; !rs.Eof(); rs.MoveNext()) {
    ListField f;
    f.viewFieldID = std::int32_t(rs.Get(0).AsInt());
    f.description = Trimmed(rs.Get(1));
    f.caption = f.description;
    f.expression = Trimmed(rs.Get(2));
    f.type = Trimmed(rs.Get(3));
    if (f.type.empty()) f.type = "STRING";
    f.size = int(rs.Get(4).AsInt());
    f.decimals = int(rs.Get(5).AsInt());
    f.dataKind = int(rs.Get(6).AsInt());
    f.width = rs.Get(7).IsNull() ? 1200 : int(rs.Get(7).AsInt());
    f.sortable = rs.Get(8).AsInt() != 0;
    f.sortOrder = int(rs.Get(9).AsInt());
    f.visible = rs.Get(10).IsNull() || rs.Get(10).AsInt() != 0;
    viewFields_.push_back(std::move(f));
  }

  sql::Resultset list =
      conn.OpenResultset("Select lngListID From List Where lngOperatorID = " + N(context_->operatorID) +
                         " And lngViewID = " + N(listNumber_) + " Order By lngListID");
  if (list.Eof()) {
    fields_ = viewFields_;
    return;
  }
  userListID_ = std::int32_t(list.Get(0).AsInt());
  // The operator's fields in the operator's order; fields the view gained since come after them, as the
  // view defines them; fields the view dropped are gone.
  std::vector<bool> used(viewFields_.size(), false);
  sql::Resultset own = conn.OpenResultset(
      "Select lngViewFieldID, strListFieldDesc, intWidth, blnIsVisible, bytSortOrder From ListField "
      "Where lngListID = " +
      N(userListID_) + " Order By intOrder, lngViewFieldID");
  for (; !own.Eof(); own.MoveNext()) {
    std::int32_t id = std::int32_t(own.Get(0).AsInt());
    for (size_t i = 0; i < viewFields_.size(); ++i) {
      if (used[i] || viewFields_[i].viewFieldID != id) continue;
      used[i] = true;
      ListField f = viewFields_[i];
      std::string caption = Trimmed(own.Get(1));
      if (!caption.empty()) f.caption = caption;
      if (!own.Get(2).IsNull() && own.Get(2).AsInt() > 0) f.width = int(own.Get(2).AsInt());
      f.visible = own.Get(3).IsNull() || own.Get(3).AsInt() != 0;
      f.sortOrder = int(own.Get(4).AsInt());
      fields_.push_back(std::move(f));
      break;
    }
  }
  for (size_t i = 0; i < viewFields_.size(); ++i) {
    if (!used[i]) fields_.push_back(viewFields_[i]);
  }
}

void ListSet::LoadConditions() {
  conditions_.clear();
  targets_.clear();
  if (userListID_ <= 0) return;
  sql::Resultset rs = Conn().OpenResultset(
      "Select lngViewFieldID, strPath, strDateOP, dtmDate1, dtmDate2, strOperator, strValue1, strValue2 "
      "From ListCond Where lngListID = " +
      N(userListID_));
  for (; !rs.Eof(); rs.MoveNext()) {
    suite::ListCondition c;
    c.viewFieldID = std::int32_t(rs.Get(0).AsInt());
    c.path = Trimmed(rs.Get(1));
    c.dateOp = Trimmed(rs.Get(2));
    c.date1 = Trimmed(rs.Get(3));
    c.date2 = Trimmed(rs.Get(4));
    c.op = Trimmed(rs.Get(5));
    c.value1 = Text(rs.Get(6));
    c.value2 = Text(rs.Get(7));
    conditions_.push_back(std::move(c));
  }
  for (const auto& c : conditions_) targets_.push_back(Resolve(c));
}

ListSet::Target ListSet::Resolve(const suite::ListCondition& c) {
  for (const ListField& f : viewFields_) {
    if (f.viewFieldID == c.viewFieldID) return {f.expression, f.type};
  }
  // Another view's field, or a field shared by several lists (the period date): it applies to this
  // list's field of the same description, when there is one.
  std::string description = c.path;
  if (c.viewFieldID != 0) {
    sql::Resultset rs = Conn().OpenResultset(
        "Select strViewFieldDesc From ViewField Where lngViewFieldID = " + N(c.viewFieldID));
    if (!rs.Eof()) description = Trimmed(rs.Get(0));
  }
  for (const ListField& f : viewFields_) {
    if (!description.empty() && f.description == description) return {f.expression, f.type};
  }
  return {};
}

void ListSet::ReloadConditions() {
  LoadConditions();
  conditionsChanged_ = false;
}

void ListSet::SetConditions(std::vector<suite::ListCondition> conditions) {
  conditions_ = std::move(conditions);
  targets_.clear();
  for (const auto& c : conditions_) targets_.push_back(Resolve(c));
  conditionsChanged_ = true;
}

std::string ListSet::FilterText() const {
  std::string out;
  for (size_t i = 0; i < conditions_.size() && i < targets_.size(); ++i) {
    std::string text = ConditionText(conditions_[i], targets_[i].expression, targets_[i].type);
    if (text.empty()) continue;
    if (!out.empty()) out += " And ";
    out += text;
  }
  return out;
}

std::int32_t ListSet::NewListID() {
  if (context_->newID) return context_->newID("List");
  // As the session draws keys: the last key of the table in TableID, never below the table's highest.
  sql::Connection& conn = Conn();
  int64_t changed = conn.Execute("Update TableID Set lngLastID = lngLastID + 1 Where strTableName = 'List'");
  int64_t highest = conn.OpenResultset("Select NVL(Max(lngListID),0) As n From List").Get(0).AsInt();
  int64_t next = highest + 1;
  if (changed == 0) {
    conn.Execute("Insert Into TableID (strTableName, lngLastID) Values ('List', " + N(next) + ")");
    return std::int32_t(next);
  }
  int64_t last =
      conn.OpenResultset("Select lngLastID From TableID Where strTableName = 'List'").Get(0).AsInt();
  if (last > highest) return std::int32_t(last);
  conn.Execute("Update TableID Set lngLastID = " + N(next) + " Where strTableName = 'List'");
  return std::int32_t(next);
}

void ListSet::Save() {
  // A list without definition has nothing the tables could hold, and fields replaced by the caller
  // (SetFieldCount on a defined list) are not the operator's settings.
  if (!hasDefinition_ || replaced_) return;
  sql::Connection& conn = Conn();
  std::int32_t id = userListID_;
  InTransaction(conn, [&] {
    if (id <= 0) {
      id = NewListID();
      conn.Execute("Insert Into List (lngListID, lngOperatorID, lngViewID) Values (" + N(id) + ", " +
                   N(context_->operatorID) + ", " + N(listNumber_) + ")");
    }
    conn.Execute("Delete From ListField Where lngListID = " + N(id));
    int order = 0;
    for (const ListField& f : fields_) {
      if (f.viewFieldID == 0) continue;
      // A caption equal to the description is stored as such: the operator's caption is what shows.
      conn.Execute(
          "Insert Into ListField (lngListID, lngViewFieldID, strListFieldDesc, intWidth, intOrder, "
          "blnIsVisible, bytSortOrder) Values (" +
          N(id) + ", " + N(f.viewFieldID) + ", " + Stored(f.caption) + ", " + N(f.width) + ", " + N(++order) +
          ", " + N(f.visible ? 1 : 0) + ", " + N(f.sortOrder) + ")");
    }
    if (conditionsChanged_) {
      conn.Execute("Delete From ListCond Where lngListID = " + N(id));
      for (const auto& c : conditions_) {
        conn.Execute(
            "Insert Into ListCond (lngListID, lngViewFieldID, strPath, strDateOP, dtmDate1, dtmDate2, "
            "strOperator, strValue1, strValue2) Values (" +
            N(id) + ", " + N(c.viewFieldID) + ", " + Stored(c.path) + ", " + Stored(c.dateOp) + ", " +
            (c.date1.empty() ? std::string("Null") : base::Quote(c.date1)) + ", " +
            (c.date2.empty() ? std::string("Null") : base::Quote(c.date2)) + ", " + Stored(c.op) + ", " +
            Stored(c.value1) + ", " + Stored(c.value2) + ")");
      }
    }
  });
  userListID_ = id;
  conditionsChanged_ = false;
}

// ---------------------------------------------------------------- fields

ListField& ListSet::Visible(int field) {
  if (field >= 1) {
    int k = 0;
    for (ListField& f : fields_) {
      if (f.visible && ++k == field) return f;
    }
  }
  throw std::out_of_range("list " + N(listNumber_) + " has no field " + N(field) +
                          " (fields: " + N(FieldCount()) + ")");
}

const ListField& ListSet::Field(int field) {
  return Visible(field);
}

int ListSet::FieldCount() {
  return int(std::count_if(fields_.begin(), fields_.end(), [](const ListField& f) { return f.visible; }));
}

void ListSet::SetFieldCount(int count) {
  count = std::max(count, 0);
  std::vector<ListField> shown;
  for (ListField& f : fields_) {
    if (f.visible) shown.push_back(std::move(f));
  }
  shown.resize(size_t(count));
  fields_ = std::move(shown);
  if (hasDefinition_) replaced_ = true;
}

std::string ListSet::FieldCaption(int field) {
  return Visible(field).caption;
}
void ListSet::SetFieldCaption(int field, std::string_view caption) {
  Visible(field).caption = caption;
}
std::string ListSet::FieldName(int field) {
  return Visible(field).expression;
}
std::string ListSet::FieldType(int field) {
  return Visible(field).type;
}
void ListSet::SetFieldType(int field, std::string_view typeName) {
  Visible(field).type = typeName;
}
int ListSet::FieldSize(int field) {
  return Visible(field).size;
}
int ListSet::FieldDecimals(int field) {
  return Visible(field).decimals;
}
int ListSet::FieldDataKind(int field) {
  return Visible(field).dataKind;
}
bool ListSet::FieldSortable(int field) {
  return Visible(field).sortable;
}
int ListSet::FieldSortOrder(int field) {
  return Visible(field).sortOrder;
}

void ListSet::SetFieldSortOrder(int field, int order) {
  if (order < 0 || order > 2) throw std::out_of_range("sort order " + N(order) + " (0, 1 or 2)");
  Visible(field).sortOrder = order;
}

int ListSet::FieldWidth(int field) {
  return Visible(field).width;
}

void ListSet::SetFieldWidth(int field, int twips) {
  Visible(field).width = std::max(twips, 0);
}

int ListSet::FrozenCount() {
  return std::clamp(frozenCount_, 0, FieldCount());
}

void ListSet::MoveField(int field, int neighbour) {
  if (std::abs(field - neighbour) != 1) {
    throw std::out_of_range("MoveField swaps neighbouring fields, not " + N(field) + " and " + N(neighbour));
  }
  std::swap(Visible(field), Visible(neighbour));
}

std::string ListSet::FieldList() {
  std::string out;
  for (const ListField& f : fields_) {
    if (!f.visible || f.expression.empty()) continue;
    if (!out.empty()) out += ',';
    out += f.expression;
    // A placeholder ("$RPROJECTPAY$") stands for columns the window names itself: no alias.
    const bool placeholder = f.expression.size() > 2 && f.expression.front() == '$' && f.expression.back() == '$';
    if (!f.caption.empty() && !placeholder) out += " As " + Alias(f.caption);
  }
  return out;
}

void ListSet::QueryParts(std::string& conditions, std::string& tables) {
  tables = fromText_;
  std::string filter = FilterText();
  if (condition_.empty() || filter.empty()) {
    conditions = condition_.empty() ? filter : condition_;
  } else {
    conditions = "(" + condition_ + ") And " + filter;
  }
}

bool ListSet::FieldOfViewField(std::int32_t viewFieldID, int& field) {
  int k = 0;
  for (const ListField& f : fields_) {
    if (!f.visible) continue;
    ++k;
    if (f.viewFieldID == viewFieldID) {
      field = k;
      return true;
    }
  }
  return false;
}

bool ListSet::ColumnDialog(std::int32_t listNumber) {
  if (listNumber != listNumber_) {
    ListSet other(context_);
    other.SetListID(listNumber);
    return other.ColumnDialog(listNumber);
  }
  if (!hasDefinition_) return false;
  std::vector<ListField> edited = fields_;
  if (!RunColumnDialog(edited) || edited == fields_) return false;
  std::vector<ListField> before = std::move(fields_);
  fields_ = std::move(edited);
  try {
    Save();
  } catch (...) {
    fields_ = std::move(before);
    throw;
  }
  return true;
}

}  // namespace suite
