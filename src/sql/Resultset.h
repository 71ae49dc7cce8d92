// A static result set: every row is read when it is opened. Columns are found by index or by name
// (case-insensitive). A result set over one table's plain columns is updatable: AddNew/Edit, assign
// columns, Update; Delete; CancelUpdate.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sql/Value.h"

namespace sql {

class Connection;
class Resultset;

enum class EditMode { None, Edit, AddNew };

// One column of the current row. Reading it gives the value; assigning it (during AddNew or Edit)
// changes the pending row.
class Field {
 public:
  Field(Resultset* rs, int col) : rs_(rs), col_(col) {}
  const std::string& Name() const;
  Type DeclaredType() const;  // the column's type as the engine describes it
  const sql::Value& Value() const;
  bool IsNull() const { return Value().IsNull(); }
  std::string Text() const { return Value().AsText(); }
  double Double() const { return Value().AsDouble(); }
  int64_t Int() const { return Value().AsInt(); }
  Field& operator=(const sql::Value& v);

 private:
  Resultset* rs_;
  int col_;
};

class Resultset {
 public:
  Resultset();
  Resultset(Resultset&&) noexcept;
  Resultset& operator=(Resultset&&) noexcept;
  ~Resultset();

  // Position. With no rows both Eof() and Bof() hold. (EOF is a macro of the C library, hence the case.)
  bool Eof() const;
  bool Bof() const;
  void MoveFirst();
  void MoveNext();      // past the last row: Eof()
  void MovePrevious();  // before the first row: Bof()
  void MoveLast();
  int AbsolutePosition() const;     // 1-based; -1 when there is no current row
  void SetAbsolutePosition(int n);  // 1..RowCount(); out of range is an Error
  int RowCount() const;

  // Columns.
  int ColumnCount() const;
  const std::string& ColumnName(int col) const;
  Type ColumnType(int col) const;
  int ColumnIndex(std::string_view name) const;  // -1 when there is none
  Field operator[](int col);
  Field operator[](std::string_view name);  // an unknown name is an Error
  const Value& Get(int col) const;          // the current row's value; no current row is an Error
  const Value& Get(std::string_view name) const;

  // Up to n rows from the current one, as [column][row] like the automation array, moving past them.
  std::vector<std::vector<Value>> GetRows(int n);

  // Updates. Update() writes the pending row; an edited row is written only when it is still as it was
  // read (same key and values), otherwise Update() throws Error and the pending row stays pending.
  bool Updatable() const;
  void AddNew();
  void Edit();
  void Update();
  void CancelUpdate();
  void Delete();  // the current row; it stays current but reads as deleted until the cursor moves
  sql::EditMode EditMode() const;

  void Close();
  bool IsOpen() const;
  // The statement the set was opened with, as the program wrote it (so a list can run it again).
  const std::string& Source() const;

  struct Impl;  // the rows, the columns and the update plan; defined by the engine side

 private:
  friend class Connection;
  friend class Field;
  explicit Resultset(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace sql
