// frmProjectIn: the import of final-account items. The user picks total projects among the projects not
// yet finalized (tab 0), the single-item projects of each total project among its direct children (tab 1)
// and the detail items that are comprehensive costs (tab 2); confirming writes that structure into
// ProjFinal (types 1 to 4), gives new items their cost lines and deletes the items no longer chosen.
// The user's actions live in frmProjectIn.cpp, the loading, checks and saving in frmProjectInSave.cpp.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "items/WindowKit.h"
#include "ui/ComboBox.h"
#include "ui/CommandButton.h"
#include "ui/Form.h"
#include "ui/Frame.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/TabControl.h"

namespace common {
struct Module;
}

namespace items {

class frmProjectIn : public ui::Form {
 public:
  explicit frmProjectIn(common::Module& module);
  ~frmProjectIn() override;

  // Shows the dialog modally; nothing sets the result, so it is 0.
  std::int32_t ShowMe();

 private:
  // One candidate Class2 item; the table holds them in code order, numbered from 1 (the record number
  // every list entry carries as item data).
  struct Candidate {
    std::int32_t ID = 0;
    std::string Code, Name;
    int Level = 0;
    bool Detail = false;
    IdSet SingleItems;       // for a total project: the record numbers of its single-item projects
    bool InFinal = false;    // has a ProjFinal row of this organization
    bool Finalized = false;  // that row has a final date
  };

  ui::TabControl SSTab1{this, "SSTab1"};
  ui::Frame fraPage[3]{{this, "fraPage", 0}, {this, "fraPage", 1}, {this, "fraPage", 2}};
  ui::Label lblInput{this, "lblInput"};
  ui::ComboBox cboInput{this, "cboInput"};
  ui::Label lblCanSelect[3]{{this, "lblCanSelect", 0}, {this, "lblCanSelect", 1}, {this, "lblCanSelect", 2}};
  ui::ListBox lstCanSelect[3]{
      {this, "lstCanSelect", 0}, {this, "lstCanSelect", 1}, {this, "lstCanSelect", 2}};
  ui::Label lblSelected[3]{{this, "lblSelected", 0}, {this, "lblSelected", 1}, {this, "lblSelected", 2}};
  ui::ListBox lstSelected[3]{{this, "lstSelected", 0}, {this, "lstSelected", 1}, {this, "lstSelected", 2}};
  ui::CommandButton cmdCheck[12]{{this, "cmdCheck", 0}, {this, "cmdCheck", 1},  {this, "cmdCheck", 2},
                                 {this, "cmdCheck", 3}, {this, "cmdCheck", 4},  {this, "cmdCheck", 5},
                                 {this, "cmdCheck", 6}, {this, "cmdCheck", 7},  {this, "cmdCheck", 8},
                                 {this, "cmdCheck", 9}, {this, "cmdCheck", 10}, {this, "cmdCheck", 11}};
  ui::CommandButton cmdOkCancel[2]{{this, "cmdOkCancel", 0}, {this, "cmdOkCancel", 1}};

  common::Module& m_;
  std::vector<Candidate> records_;               // records_[0] is unused
  std::unordered_map<std::string, int> lookup_;  // ID + "_" + organization -> record number
  IdSet costs_;                                  // record numbers of the comprehensive costs
  bool changed_ = false;
  int shownTotal_ = 0;  // the total project whose children tab 1 lists (0: none)
  bool loading_ = false;

  void Layout();
  void Form_Load();
  void Form_Activate();
  void Form_KeyPress(int& keyAscii);
  void Form_QueryUnload(bool& cancel, int mode);
  void Form_Unload(bool& cancel);
  void SSTab1_Click(int previousTab);
  void cboInput_Click();
  // The move buttons of a tab: cmdCheck(4 * tab + k) runs command k (">", ">>", "<", "<<").
  CommandTable MoveCommands(int tab);
  void cmdCheck_Click(int index);
  void cmdOkCancel_Click(int index);
  void lstCanSelect_DblClick(int tab);
  void lstSelected_DblClick(int tab);
  void List_GotFocus(ui::ListBox& list);

  // Table helpers.
  int RecordOf(std::int32_t id) const;  // 0 when the ID is no candidate
  bool LiesUnder(int rec, int ancestor) const;
  std::vector<int> Descendants(int rec) const;  // in table order
  std::vector<int> DirectChildren(int rec) const;
  std::vector<int> ChosenTotals() const;  // lstSelected(0) in list order
  std::string EntryText(int rec) const;
  void AddEntry(ui::ListBox& list, int rec);
  static IdSet ItemDataOf(const ui::ListBox& list);  // the record numbers a list holds

  // Tabs and lists.
  void ShowFrameOf(int tab);
  void FillImportPage(int tab);
  void FillSingleItemPage();
  void FillCostPage();
  void ShowTotalOnSingleItemPage(int total);
  void ShowChildren(int total);
  void RecordSingleItems();
  void RecordComprehensiveCosts();
  void UpdateButtons(int tab);
  bool IsSoleDetail(int rec, const IdSet& singleItems) const;

  // Moves.
  bool CanMoveItem(int tab, bool toSelected, int rec) const;
  bool ConfirmDropItem(int rec);
  void MoveListItem(ui::ListBox& from, ui::ListBox& to, int index);
  bool TryMove(int tab, bool toSelected, int index);
  void MoveSelected(int tab, bool toSelected);
  void MoveAll(int tab, bool toSelected);

  // Loading, checks and saving (frmProjectInSave.cpp).
  bool LoadImportData();
  void RefreshItemFlags();
  bool ValidateImport();
  bool SaveImport();
  bool WriteImportItem(int rec, int type);
  bool DeleteDroppedItems(const std::vector<std::int32_t>& ids);
  void ShowWarning(const std::string& text, const std::string& caption);
};

}  // namespace items
