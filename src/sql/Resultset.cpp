#include "sql/Resultset.h"

#include <algorithm>

#include "sql/Error.h"
#include "sql/ResultsetImpl.h"
#include "sql/SqliteEngine.h"

namespace sql {

namespace {

using Impl = Resultset::Impl;

bool OnRow(const Impl& m) {
  return m.pos >= 0 && m.pos < m.nrows;
}
bool AtEof(const Impl& m) {
  return m.pos >= m.nrows || (m.live == 0 && !OnRow(m));
}
bool AtBof(const Impl& m) {
  return m.pos < 0 || (m.live == 0 && !OnRow(m));
}

int NextLive(const Impl& m, int from) {
  while (from < m.nrows && m.deleted[from]) ++from;
  return from;
}
int PreviousLive(const Impl& m, int from) {
  while (from >= 0 && m.deleted[from]) --from;
  return from;
}

// Moving drops a pending AddNew or Edit, as the automation objects do.
void DropPending(Impl& m) {
  m.mode = EditMode::None;
  m.pending.clear();
  m.assigned.clear();
}

void RequireUpdatable(const Impl& m, const char* what) {
  if (!m.plan) {
    throw Error(std::string(what) +
                    ": the result set is read-only (only a SELECT of plain columns from one table "
                    "can be updated)",
                m.source);
  }
}

sqlite3* Database(const Impl& m) {
  auto h = m.handle.lock();
  if (!h) throw Error("the connection of this result set is closed", m.source);
  return h->db;
}

std::string StaleMessage(const Impl& m, const char* action) {
  return "cannot " + std::string(action) + " the row in table " + m.plan->table +
         ": it was changed or removed by another user since it was read";
}

// " WHERE rowid = ? AND "a" IS ? AND ...": the row as it was read, NULL-safe.
void AppendRowCheck(const Impl& m, int row, std::string& text, std::vector<Value>& values) {
  text += " WHERE rowid = ?";
  values.emplace_back(m.rowids[row]);
  for (int c = 0; c < m.ncols; ++c) {
    if (m.origin[c].empty()) continue;
    text += " AND " + sqlite::QuoteName(m.origin[c]) + " IS ?";
    values.push_back(m.cells[static_cast<size_t>(row) * m.ncols + c]);
  }
}

// The select list of the set's columns as the table holds them ("a", NULL, "b", ...).
std::string SelectList(const Impl& m) {
  std::string list;
  for (int c = 0; c < m.ncols; ++c) {
    if (c) list += ", ";
    list += m.origin[c].empty() ? std::string("NULL") : sqlite::QuoteName(m.origin[c]);
  }
  return list.empty() ? "NULL" : list;
}

// Runs one write as a native statement; an INSERT or UPDATE ends in "RETURNING rowid". True when a row
// was written; then row (when >= 0) is read back from the table, so it holds what the table stored
// (defaults, converted values).
bool RunWrite(Impl& m, const std::string& text, const std::vector<Value>& values, int row) {
  sqlite3* db = Database(m);
  bool wrote = false;
  int64_t rowid = 0;
  {
    sqlite::StmtPtr s = sqlite::Prepare(db, text, m.source);
    for (size_t i = 0; i < values.size(); ++i)
      sqlite::BindStatic(s.get(), static_cast<int>(i) + 1, values[i]);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
      wrote = true;
      rowid = sqlite3_column_int64(s.get(), 0);
    }
    if (rc != SQLITE_DONE) sqlite::Fail(db, m.source, text);
    if (row < 0) return sqlite3_changes64(db) > 0;
  }
  if (!wrote) return false;
  std::string read =
      "SELECT " + SelectList(m) + " FROM " + sqlite::QuoteName(m.plan->table) + " WHERE rowid = ?";
  sqlite::StmtPtr s = sqlite::Prepare(db, read, m.source);
  sqlite3_bind_int64(s.get(), 1, rowid);
  int rc = sqlite3_step(s.get());
  if (rc == SQLITE_DONE)
    throw Error("the row written to table " + m.plan->table + " cannot be read back", m.source, read);
  if (rc != SQLITE_ROW) sqlite::Fail(db, m.source, read);
  m.rowids[row] = rowid;
  for (int c = 0; c < m.ncols; ++c) m.Row(row)[c] = sqlite::Read(s.get(), c);
  return true;
}

}  // namespace

Resultset::Resultset() = default;
Resultset::Resultset(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Resultset::Resultset(Resultset&&) noexcept = default;
Resultset& Resultset::operator=(Resultset&&) noexcept = default;
Resultset::~Resultset() = default;

static Impl& Open(const std::unique_ptr<Impl>& impl) {
  if (!impl) throw Error("the result set is closed");
  return *impl;
}

bool Resultset::Eof() const {
  return AtEof(Open(impl_));
}
bool Resultset::Bof() const {
  return AtBof(Open(impl_));
}

void Resultset::MoveFirst() {
  Impl& m = Open(impl_);
  DropPending(m);
  m.pos = NextLive(m, 0);
}

void Resultset::MoveLast() {
  Impl& m = Open(impl_);
  DropPending(m);
  int p = PreviousLive(m, m.nrows - 1);
  m.pos = p < 0 ? m.nrows : p;
}

void Resultset::MoveNext() {
  Impl& m = Open(impl_);
  if (AtEof(m)) throw Error("MoveNext: the result set is at its end", m.source);
  DropPending(m);
  m.pos = NextLive(m, m.pos + 1);
}

void Resultset::MovePrevious() {
  Impl& m = Open(impl_);
  if (AtBof(m)) throw Error("MovePrevious: the result set is before its first row", m.source);
  DropPending(m);
  m.pos = PreviousLive(m, std::min(m.pos, m.nrows) - 1);
}

int Resultset::AbsolutePosition() const {
  const Impl& m = Open(impl_);
  if (!OnRow(m) || m.deleted[m.pos]) return -1;
  if (m.live == m.nrows) return m.pos + 1;
  int n = 0;
  for (int r = 0; r <= m.pos; ++r) n += !m.deleted[r];
  return n;
}

void Resultset::SetAbsolutePosition(int n) {
  Impl& m = Open(impl_);
  if (n < 1 || n > m.live) {
    throw Error("AbsolutePosition " + std::to_string(n) + " is out of range (the result set has " +
                    std::to_string(m.live) + " rows)",
                m.source);
  }
  DropPending(m);
  if (m.live == m.nrows) {
    m.pos = n - 1;
    return;
  }
  int r = NextLive(m, 0);
  while (--n > 0) r = NextLive(m, r + 1);
  m.pos = r;
}

int Resultset::RowCount() const {
  return Open(impl_).live;
}
int Resultset::ColumnCount() const {
  return Open(impl_).ncols;
}

const std::string& Resultset::ColumnName(int col) const {
  const Impl& m = Open(impl_);
  if (col < 0 || col >= m.ncols) throw Error("no column " + std::to_string(col), m.source);
  return m.names[col];
}

Type Resultset::ColumnType(int col) const {
  const Impl& m = Open(impl_);
  if (col < 0 || col >= m.ncols) throw Error("no column " + std::to_string(col), m.source);
  return m.types[col];
}

int Resultset::ColumnIndex(std::string_view name) const {
  const Impl& m = Open(impl_);
  for (int c = 0; c < m.ncols; ++c) {
    if (sqlite::EqualsNoCase(m.names[c], name)) return c;
  }
  return -1;
}

Field Resultset::operator[](int col) {
  const Impl& m = Open(impl_);
  if (col < 0 || col >= m.ncols) throw Error("no column " + std::to_string(col), m.source);
  return Field(this, col);
}

Field Resultset::operator[](std::string_view name) {
  const Impl& m = Open(impl_);
  int c = ColumnIndex(name);
  if (c < 0) {
    // The table's columns outside the select list can be assigned while a row is pending.
    for (size_t k = 0; k < m.extras.size(); ++k) {
      if (sqlite::EqualsNoCase(m.extras[k], name)) return Field(this, m.ncols + static_cast<int>(k));
    }
    throw Error("no column named " + std::string(name) + " in the result set", m.source);
  }
  return Field(this, c);
}

const Value& Resultset::Get(int col) const {
  const Impl& m = Open(impl_);
  const int all = m.ncols + static_cast<int>(m.extras.size());
  if (col < 0 || col >= all) throw Error("no column " + std::to_string(col), m.source);
  if (m.mode != EditMode::None) return m.pending[col];
  if (col >= m.ncols)
    throw Error("column " + m.extras[col - m.ncols] + " is not in the result set", m.source);
  if (!OnRow(m)) throw Error("there is no current row (the result set is at BOF or EOF)", m.source);
  if (m.deleted[m.pos]) throw Error("the current row has been deleted", m.source);
  return m.cells[static_cast<size_t>(m.pos) * m.ncols + col];
}

const Value& Resultset::Get(std::string_view name) const {
  int c = ColumnIndex(name);
  if (c < 0) throw Error("no column named " + std::string(name) + " in the result set", Open(impl_).source);
  return Get(c);
}

std::vector<std::vector<Value>> Resultset::GetRows(int n) {
  Impl& m = Open(impl_);
  std::vector<std::vector<Value>> out(m.ncols);
  if (n <= 0) return out;
  DropPending(m);
  int r = NextLive(m, std::max(m.pos, 0));
  for (int got = 0; got < n && r < m.nrows; ++got) {
    for (int c = 0; c < m.ncols; ++c) out[c].push_back(m.Row(r)[c]);
    r = NextLive(m, r + 1);
  }
  if (r > m.pos) m.pos = r;
  return out;
}

bool Resultset::Updatable() const {
  return Open(impl_).plan != nullptr;
}
EditMode Resultset::EditMode() const {
  return Open(impl_).mode;
}

void Resultset::AddNew() {
  Impl& m = Open(impl_);
  RequireUpdatable(m, "AddNew");
  m.mode = EditMode::AddNew;
  m.returnPos = m.pos;
  m.returnAtEnd = m.pos >= m.nrows;
  m.pending.assign(m.ncols + m.extras.size(), Value());
  m.assigned.assign(m.pending.size(), 0);
}

void Resultset::Edit() {
  Impl& m = Open(impl_);
  RequireUpdatable(m, "Edit");
  if (!OnRow(m)) throw Error("Edit: there is no current row", m.source);
  if (m.deleted[m.pos]) throw Error("Edit: the current row has been deleted", m.source);
  m.mode = EditMode::Edit;
  m.editRow = m.pos;
  m.pending.assign(m.Row(m.pos), m.Row(m.pos) + m.ncols);
  m.pending.resize(m.ncols + m.extras.size());
  m.assigned.assign(m.pending.size(), 0);
}

void Resultset::CancelUpdate() {
  DropPending(Open(impl_));
}

void Resultset::Update() {
  Impl& m = Open(impl_);
  RequireUpdatable(m, "Update");
  if (m.mode == EditMode::None) throw Error("Update without AddNew or Edit", m.source);
  auto columnName = [&](size_t i) -> const std::string& {
    return i < static_cast<size_t>(m.ncols) ? m.origin[i] : m.extras[i - m.ncols];
  };
  std::vector<Value> values;
  std::string text;
  if (m.mode == EditMode::AddNew) {
    // Only the assigned columns, so the others take their defaults.
    std::string cols, marks;
    for (size_t i = 0; i < m.pending.size(); ++i) {
      if (!m.assigned[i]) continue;
      cols += (cols.empty() ? "" : ", ") + sqlite::QuoteName(columnName(i));
      marks += marks.empty() ? "?" : ", ?";
      values.push_back(m.pending[i]);
    }
    text = "INSERT INTO " + sqlite::QuoteName(m.plan->table) +
           (cols.empty() ? std::string(" DEFAULT VALUES") : " (" + cols + ") VALUES (" + marks + ")");
    text += " RETURNING rowid";
    // The new row goes to the end of the set; the cursor stays where it was before AddNew.
    m.cells.resize(m.cells.size() + m.ncols);
    m.rowids.push_back(0);
    m.deleted.push_back(0);
    try {
      RunWrite(m, text, values, m.nrows);
    } catch (...) {
      m.cells.resize(m.cells.size() - m.ncols);
      m.rowids.pop_back();
      m.deleted.pop_back();
      throw;
    }
    ++m.nrows;
    ++m.live;
    m.pos = m.returnAtEnd ? m.nrows : m.returnPos;
    DropPending(m);
    return;
  }
  // Edit: only the changed columns, and only when the row is still as it was read.
  const int row = m.editRow;
  std::string sets;
  for (size_t i = 0; i < m.pending.size(); ++i) {
    if (!m.assigned[i]) continue;
    if (i < static_cast<size_t>(m.ncols) && m.pending[i] == m.Row(row)[i]) continue;
    sets += (sets.empty() ? "" : ", ") + sqlite::QuoteName(columnName(i)) + " = ?";
    values.push_back(m.pending[i]);
  }
  if (sets.empty()) {
    DropPending(m);
    return;
  }
  text = "UPDATE " + sqlite::QuoteName(m.plan->table) + " SET " + sets;
  AppendRowCheck(m, row, text, values);
  text += " RETURNING rowid";
  if (!RunWrite(m, text, values, row)) {
    throw Error(StaleMessage(m, "update"), m.source, text);
  }
  DropPending(m);
}

void Resultset::Delete() {
  Impl& m = Open(impl_);
  RequireUpdatable(m, "Delete");
  if (!OnRow(m)) throw Error("Delete: there is no current row", m.source);
  if (m.deleted[m.pos]) throw Error("Delete: the current row has already been deleted", m.source);
  DropPending(m);
  std::vector<Value> values;
  std::string text = "DELETE FROM " + sqlite::QuoteName(m.plan->table);
  AppendRowCheck(m, m.pos, text, values);
  if (!RunWrite(m, text, values, -1)) {
    throw Error(StaleMessage(m, "delete"), m.source, text);
  }
  m.deleted[m.pos] = 1;
  --m.live;
}

void Resultset::Close() {
  impl_.reset();
}
const std::string& Resultset::Source() const {
  static const std::string none;
  return impl_ ? impl_->source : none;
}

bool Resultset::IsOpen() const {
  return impl_ != nullptr;
}

// Field

const std::string& Field::Name() const {
  const Impl& m = Open(rs_->impl_);
  return col_ < m.ncols ? m.names[col_] : m.extras[col_ - m.ncols];
}

Type Field::DeclaredType() const {
  const Impl& m = Open(rs_->impl_);
  return col_ < m.ncols ? m.types[col_] : Type::Null;
}

const sql::Value& Field::Value() const {
  return rs_->Get(col_);
}

Field& Field::operator=(const sql::Value& v) {
  Impl& m = Open(rs_->impl_);
  RequireUpdatable(m, "assigning a column");
  if (m.mode == EditMode::None) {
    throw Error("a column can be assigned only after AddNew or Edit (column " + Name() + ")", m.source);
  }
  if (col_ < m.ncols && m.origin[col_].empty()) {
    throw Error("column " + Name() + " is not a column of table " + m.plan->table + " and cannot be assigned",
                m.source);
  }
  // Oracle has no empty text: it is NULL.
  m.pending[col_] = v.IsText() && v.Text().empty() ? sql::Value() : v;
  m.assigned[col_] = 1;
  return *this;
}

}  // namespace sql
