// The host's list settings over the suite tables: a list definition (View1 and its ViewField rows) with
// the operator's own settings (List, ListField) and stored filter (ListCond). The operator's captions,
// widths, order, visibility and sort order override the definition's. Fields are numbered 1..FieldCount
// and are the visible ones, in the operator's order; hidden fields are kept for the column dialog.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/ListSet.h"
#include "suite/ListSetContext.h"
#include "suite/ListSetQuery.h"

namespace suite {

// One field of a list: what the view offers and what the operator made of it.
struct ListField {
  std::int32_t viewFieldID = 0;  // 0 for a field the caller set up (a list without definition)
  std::string description;       // the view field's description, the caption by default
  std::string caption;
  std::string expression;  // the SQL expression (FieldName)
  std::string type = "STRING";
  int size = 0;
  int decimals = 0;
  int dataKind = 0;  // 2: NumberDecimals, 5: AmountDecimals
  int width = 1200;  // twips
  bool sortable = false;
  int sortOrder = 0;  // 0 none, 1 ascending, 2 descending
  bool visible = true;

  bool operator==(const ListField&) const = default;
};

// The list number the module's own grids use for settings that are never stored.
constexpr std::int32_t kUnstoredList = 999999999;

class ListSet final : public host::ListSet {
 public:
  explicit ListSet(ListContextPtr context);

  int ListMode() override { return mode_; }
  void SetListMode(int mode) override { mode_ = mode; }

  void SetListID(std::int32_t listNumber) override;
  std::int32_t ListNumber() override { return listNumber_; }
  std::int32_t UserListID() override { return userListID_; }
  void Save() override;

  int FieldCount() override;
  void SetFieldCount(int count) override;

  std::string FieldCaption(int field) override;
  void SetFieldCaption(int field, std::string_view caption) override;
  std::string FieldName(int field) override;
  std::string FieldType(int field) override;
  void SetFieldType(int field, std::string_view typeName) override;
  int FieldSize(int field) override;
  int FieldDecimals(int field) override;
  int FieldDataKind(int field) override;

  int FrozenCount() override;
  void MoveField(int field, int neighbour) override;

  bool FieldSortable(int field) override;
  int FieldSortOrder(int field) override;
  void SetFieldSortOrder(int field, int order) override;
  int FieldWidth(int field) override;
  void SetFieldWidth(int field, int twips) override;

  std::string FieldList() override;
  void QueryParts(std::string& conditions, std::string& tables) override;
  std::string ExtraTables() override { return extraTables_; }
  std::string ExtraConditions() override { return extraConditions_; }
  std::string ListCondition() override { return condition_; }
  std::string GroupByText() override { return groupBy_; }

  bool FieldOfViewField(std::int32_t viewFieldID, int& field) override;

  // Shows the column dialog (ListSetColumnDialog.h) through the modal service; when the user changed
  // something the settings are stored (creating the operator's list) and true is returned.
  bool ColumnDialog(std::int32_t listNumber) override;
  void ReloadConditions() override;

  // ---- beyond the host interface: the whole field list (hidden fields included) and the filter
  bool HasDefinition() const { return hasDefinition_; }
  const std::vector<ListField>& AllFields() const { return fields_; }
  // Replaces the fields (the column dialog's result): order, captions, widths, visibility.
  void SetAllFields(std::vector<ListField> fields) { fields_ = std::move(fields); }
  // The field (1..FieldCount) as a whole; throws std::out_of_range for another index.
  const ListField& Field(int field);
  const std::vector<suite::ListCondition>& Conditions() const { return conditions_; }
  // Replaces the stored filter; Save writes it.
  void SetConditions(std::vector<suite::ListCondition> conditions);
  // The stored filter as WHERE text without the word Where ("" when none). Conditions on fields the list
  // cannot show (another view's field with no field of that description here) are kept but not applied.
  std::string FilterText() const;

 private:
  struct Target {  // the field a stored condition acts on
    std::string expression, type;
  };
  ListField& Visible(int field);
  void LoadDefinition();
  void LoadConditions();
  Target Resolve(const suite::ListCondition& condition);
  std::int32_t NewListID();
  sql::Connection& Conn();

  ListContextPtr context_;
  int mode_ = 0;
  std::int32_t listNumber_ = 0;
  std::int32_t userListID_ = 0;
  bool hasDefinition_ = false;
  bool replaced_ = false;  // SetFieldCount replaced a defined list's fields: nothing to store
  std::string fromText_, extraTables_, condition_, extraConditions_, groupBy_;
  int frozenCount_ = 0;
  std::vector<ListField> fields_;
  std::vector<ListField> viewFields_;  // every field the view offers, for resolving stored conditions
  std::vector<suite::ListCondition> conditions_;
  std::vector<Target> targets_;  // per condition
  bool conditionsChanged_ = false;
};

}  // namespace suite
