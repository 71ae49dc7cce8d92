// MemoryListSet: list settings held in memory, with nothing stored anywhere. It is what the module's own
// grids need (a list number without stored settings, a field count) and what tests use to give a grid
// typed, sortable fields. Out-of-range fields read as empty and ignore writes.
#pragma once
#include <vector>

#include "grid/ListSet.h"

namespace grid {

class MemoryListSet : public ListSet {
 public:
  struct Field {
    std::string caption;
    std::string type;
    int decimals = 0;
    int dataKind = 0;
    bool sortable = false;
    int sortOrder = 0;
    int width = 0;
  };

  int ListMode() override { return listMode_; }
  void SetListMode(int mode) override { listMode_ = mode; }
  void SetListID(std::int32_t listNumber) override { listNumber_ = listNumber; }
  std::int32_t ListNumber() override { return listNumber_; }
  std::int32_t UserListID() override { return 0; }
  void Save() override { ++saveCount_; }

  int FieldCount() override { return static_cast<int>(fields_.size()); }
  void SetFieldCount(int count) override { fields_.resize(count < 0 ? 0 : count); }
  std::string FieldCaption(int field) override { return Valid(field) ? At(field).caption : std::string(); }
  void SetFieldCaption(int field, std::string_view caption) override {
    if (Valid(field)) At(field).caption = caption;
  }
  std::string FieldType(int field) override { return Valid(field) ? At(field).type : std::string(); }
  void SetFieldType(int field, std::string_view typeName) override {
    if (Valid(field)) At(field).type = typeName;
  }
  std::string FieldName(int field) override { return {}; }
  int FieldSize(int field) override { return 0; }
  int FieldDecimals(int field) override { return Valid(field) ? At(field).decimals : 0; }
  int FieldDataKind(int field) override { return Valid(field) ? At(field).dataKind : 0; }
  int FrozenCount() override { return frozen_; }
  void MoveField(int field, int neighbour) override;
  bool FieldSortable(int field) override { return Valid(field) && At(field).sortable; }
  int FieldSortOrder(int field) override { return Valid(field) ? At(field).sortOrder : 0; }
  void SetFieldSortOrder(int field, int order) override {
    if (Valid(field)) At(field).sortOrder = order;
  }
  int FieldWidth(int field) override { return Valid(field) ? At(field).width : 0; }
  void SetFieldWidth(int field, int twips) override {
    if (Valid(field)) At(field).width = twips;
  }

  // Nothing is stored, so there is no query, filter or column dialog behind these settings.
  std::string FieldList() override { return {}; }
  void QueryParts(std::string& conditions, std::string& tables) override {
    conditions.clear();
    tables.clear();
  }
  std::string ExtraTables() override { return {}; }
  std::string ExtraConditions() override { return {}; }
  std::string ListCondition() override { return {}; }
  std::string GroupByText() override { return {}; }
  bool FieldOfViewField(std::int32_t viewFieldID, int& field) override { return false; }
  bool ColumnDialog(std::int32_t listNumber) override { return false; }
  void ReloadConditions() override {}

  // Setting up a list as the host's definition would.
  void SetFrozenCount(int n) { frozen_ = n; }
  // The field (1..FieldCount), growing the list when needed.
  Field& Define(int field);
  // Times Save ran.
  int SaveCount() const { return saveCount_; }

 private:
  bool Valid(int field) const { return field >= 1 && field <= static_cast<int>(fields_.size()); }
  Field& At(int field) { return fields_[field - 1]; }

  int listMode_ = 0;
  std::int32_t listNumber_ = 0;
  int frozen_ = 0;
  int saveCount_ = 0;
  std::vector<Field> fields_;
};

}  // namespace grid
