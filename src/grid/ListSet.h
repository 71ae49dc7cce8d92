// The column settings a Grid keeps in a host list-settings object: per list field its type name,
// decimals, data kind, sortable flag, stored sort order and width, and the frozen-field count. Fields
// are numbered 1..FieldCount. The members have the names and signatures of the host's list settings,
// so the host's object can stand behind this interface unchanged.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace grid {

class ListSet {
 public:
  virtual ~ListSet() = default;

  // Loads the list definition and the operator's settings; the module's own grids pass 999999999, a
  // number without stored settings, and only record the field count.
  virtual void SetListID(std::int32_t listNumber) = 0;
  virtual std::int32_t ListNumber() = 0;  // 0 = none
  virtual void Save() = 0;                // stores the widths, order and captions

  virtual int FieldCount() = 0;
  virtual void SetFieldCount(int count) = 0;
  virtual std::string FieldCaption(int field) = 0;
  virtual void SetFieldCaption(int field, std::string_view caption) = 0;
  // "INTEGER", "LONG", "DOUBLE", "SINGLE", "BOOLEAN" or another type name.
  virtual std::string FieldType(int field) = 0;
  virtual void SetFieldType(int field, std::string_view typeName) = 0;
  virtual int FieldDecimals(int field) = 0;
  // 2: shown with the host's NumberDecimals, 5: with its AmountDecimals, else the field's decimals.
  virtual int FieldDataKind(int field) = 0;

  virtual int FrozenCount() = 0;                         // fixed fields at the left
  virtual void MoveField(int field, int neighbour) = 0;  // swaps two neighbouring fields

  virtual bool FieldSortable(int field) = 0;
  virtual int FieldSortOrder(int field) = 0;  // 0 none, 1 ascending, 2 descending
  virtual void SetFieldSortOrder(int field, int order) = 0;
  virtual int FieldWidth(int field) = 0;  // twips
  virtual void SetFieldWidth(int field, int twips) = 0;
};

}  // namespace grid
