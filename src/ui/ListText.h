// ListText: the maker's list-reference box: an edit field with a drop-down list of rows to choose from.
//
// Rows are given as texts, the way a result set gives them, each with an ID: AddRefer(columns, id), or
// AddRefer(columns) taking the ID from column 1, or AddRefer(text) for a one-column row whose ID is its
// position. Columns are numbered from 1. ShowCols ("1,2,3") are the columns listed; TextCols are the
// columns whose texts, joined by a blank, make an entry's text (by default the shown columns without
// column 1 when more than one is shown: the code and name of an ID, code, name row). SeekCol ("2,3")
// lists the columns typed text is matched against, in order; -1 stands for the entry's text (the default).
//
// Choosing: ReferRow(i) / ReferRowID(id) by program, ChooseRow(i) by the user, or MatchText() (also run by
// Enter and when the box loses the focus) choose a row: the text becomes the entry's text and ItemChosen is
// raised, also when the row was already chosen. MatchText matches the text against the rows: an entry
// whose text or a seek column equals it, else the first whose seek column begins with it (ignoring the case
// of letters); when nothing matches, no row is chosen and NotInList(text) is raised. Whenever the text
// changes otherwise (typing, SetText) the chosen row is the one whose entry text equals it, or none;
// emptying the text leaves no row chosen.
//
// The entries "<新增>", "<修改>" and "<删除>" are commands: choosing one raises AddCommand, EditCommand or
// DeleteCommand and keeps the chosen row and the text; matching never picks them.
//
// Keys: typing opens the list (DroppedDown) with the first matching row highlighted; Up/Down move the
// highlight while the list is open; Enter chooses the highlighted row (or matches the text); Esc closes
// the list; F4 and Alt+Down open and close it. While the list is closed Up and Down do nothing by default.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/TextBox.h"

namespace ui {

class ListText : public TextBox {
 public:
  ListText(Form* owner, std::string name, int index = -1) : TextBox(owner, std::move(name), index) {}
  std::string_view TypeName() const override { return "ListText"; }

  // ---- rows
  void ClearRefer();  // no rows, no chosen row, empty text
  int AddRefer(std::string_view text);
  int AddRefer(std::vector<std::string> columns);
  int AddRefer(std::vector<std::string> columns, int64_t id);
  int ReferCount() const { return static_cast<int>(rows_.size()); }
  int64_t ReferID(int row) const;
  // The text of column `col` (from 1) of a row; "" out of range.
  const std::string& ReferText(int row, int col) const;
  // The entry text of a row (its TextCols joined by a blank).
  std::string EntryText(int row) const;
  // The row with this ID, -1 when none.
  int FindID(int64_t id) const;

  // ---- columns ("1,2,3" lists, from 1)
  const std::string& ShowCols() const { return showColsText_; }
  void SetShowCols(std::string_view cols);
  const std::string& TextCols() const { return textColsText_; }
  void SetTextCols(std::string_view cols);  // "" = the default
  const std::string& SeekCol() const { return seekColText_; }
  void SetSeekCol(std::string_view cols);
  // Widths of the listed columns in twips, by position in the list from 0 (0 hides a column).
  int ColWidth(int index) const;
  void SetColWidth(int index, int width);

  // ---- the chosen row
  int ListIndex() const { return listIndex_; }
  int64_t ItemID() const { return ReferID(listIndex_); }  // 0 when none
  const std::string& Column(int col) const { return ReferText(listIndex_, col); }
  // Chooses a row by program (-1: none, without event). Raises ItemChosen.
  void ReferRow(int row);
  // Chooses the row with this ID; false (and nothing chosen) when there is none.
  bool ReferRowID(int64_t id);
  // The user chose a row from the list (a command entry raises its command).
  void ChooseRow(int row);
  // Matches the text against the rows (see above). Returns whether a row is chosen.
  bool MatchText();

  // ---- the drop-down list
  bool DroppedDown() const { return dropped_; }
  void SetDroppedDown(bool v) { Assign(dropped_, v); }
  int HighlightRow() const { return highlight_; }

  void SetText(std::string_view text) override;

  Event<> ItemChosen;
  Event<const std::string&> NotInList;
  Event<> AddCommand;
  Event<> EditCommand;
  Event<> DeleteCommand;

 protected:
  void DefaultKeyDown(int keyCode, int shift) override;
  void DefaultKeyPress(int keyAscii) override;
  void FocusChanged(bool got) override;
  void TextChanged() override;

 private:
  struct Row {
    std::vector<std::string> cols;
    int64_t id = 0;
  };
  static std::vector<int> ParseCols(std::string_view text);
  std::vector<int> EffectiveTextCols() const;
  int Command(int row) const;  // 1 add, 2 edit, 3 delete, 0 none
  void Choose(int row);
  int FindMatch(std::string_view text, bool prefix) const;

  std::vector<Row> rows_;
  std::vector<int> showCols_, textCols_, seekCols_{-1};
  std::string showColsText_, textColsText_, seekColText_ = "-1";
  std::vector<int> widths_;
  int listIndex_ = -1, highlight_ = -1;
  bool dropped_ = false, choosing_ = false;
};

}  // namespace ui
