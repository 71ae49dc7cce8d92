// The host's list settings: one list definition (a host list number, also the View1.lngViewID of its
// view) with the operator's stored widths, order, captions and filter (tables List, ListField,
// ListCond). Fields are numbered 1..FieldCount.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class ListSet {
 public:
  virtual ~ListSet() = default;

  virtual int ListMode() = 0;
  virtual void SetListMode(int mode) = 0;  // the module sets 0 once after creating the object

  // Loads the list definition and the operator's settings; a number without a definition gives a list
  // without stored settings (the module's own grids use 999999999) whose fields the caller sets.
  virtual void SetListID(std::int32_t listNumber) = 0;
  virtual std::int32_t ListNumber() = 0;  // the list loaded, 0 = none
  virtual std::int32_t UserListID() = 0;  // the operator's stored list record, 0 or less when none
  virtual void Save() = 0;                // stores widths, order and captions, creating the record

  virtual int FieldCount() = 0;
  virtual void SetFieldCount(int count) = 0;

  virtual std::string FieldCaption(int field) = 0;
  virtual void SetFieldCaption(int field, std::string_view caption) = 0;
  virtual std::string FieldName(int field) = 0;  // the SQL expression
  // Data-type name: "INTEGER", "LONG", "DOUBLE", "SINGLE", "BOOLEAN" or another text type name.
  virtual std::string FieldType(int field) = 0;
  virtual void SetFieldType(int field, std::string_view typeName) = 0;
  virtual int FieldSize(int field) = 0;
  virtual int FieldDecimals(int field) = 0;
  // 2: shown with NumberDecimals, 5: shown with AmountDecimals, else the field's own decimals.
  virtual int FieldDataKind(int field) = 0;

  virtual int FrozenCount() = 0;                         // fixed (frozen) fields at the left
  virtual void MoveField(int field, int neighbour) = 0;  // swaps two neighbouring fields

  virtual bool FieldSortable(int field) = 0;  // the field is a find kind
  virtual int FieldSortOrder(int field) = 0;  // 0 none, 1 ascending, 2 descending
  virtual void SetFieldSortOrder(int field, int order) = 0;
  virtual int FieldWidth(int field) = 0;  // twips
  virtual void SetFieldWidth(int field, int twips) = 0;

  virtual std::string FieldList() = 0;  // "a,b,c": the SELECT column list, no leading comma
  // conditions: the stored filter as a WHERE text without the word Where ("" when none);
  // tables: the FROM text, beginning with "From".
  virtual void QueryParts(std::string& conditions, std::string& tables) = 0;
  virtual std::string ExtraTables() = 0;      // appended to the FROM text (report lists: the whole FROM)
  virtual std::string ExtraConditions() = 0;  // appended to the WHERE text
  virtual std::string ListCondition() = 0;    // the list's own WHERE text
  virtual std::string GroupByText() = 0;      // the list's GROUP BY text

  // The field that shows a view field; false when the list has none.
  virtual bool FieldOfViewField(std::int32_t viewFieldID, int& field) = 0;

  // The host's column dialog for the list; true when something changed.
  virtual bool ColumnDialog(std::int32_t listNumber) = 0;
  // Rereads the stored filter after the filter dialog.
  virtual void ReloadConditions() = 0;
};

}  // namespace host
