// EntryGridCard: what the two entry cards of a construction project share, the funds allocated in
// (frmEnterPriceCard) and the invoicing data (frmProDataCard). A modal card over one flex grid of a
// project's rows, edited directly through floating editors laid over the current cell: a text box
// `txtPaste`, a date box `dtePaste` and the card's list boxes. The Grid engine is attached to the flex grid
// only for its look and for its column-resize event.
//
// Rows: column 0 holds the record ID ("0" for a row not yet saved), column 1 the row state: empty as
// loaded, "3" changed or new, "-5" deleted. A deleted row stays in the grid with height 0 and is skipped
// by every walk over the visible rows; only visible data rows are edited. The total of the amount column
// over the visible rows shows in `Label1`. OK saves the rows in one transaction (each card writes its own
// statements row by row) and closes; cancel closes; the close box asks first while something is unsaved.
//
// The card's user actions live in EntryGridCard.cpp; each card gives its columns, lists, rules and
// statements.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grid/ModuleGridHost.h"
#include "ui/Calendar.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/ListText.h"
#include "ui/Menu.h"
#include "ui/TextBox.h"

namespace common {
struct Module;
}
namespace grid {
class Grid;
}

namespace items {

// Row states of the entry cards (hidden column 1).
inline constexpr const char* kRowChanged = "3";
inline constexpr const char* kRowDeleted = "-5";
// The characters the entry cards refuse in typed text: single quote, double quote, vertical bar,
// backquote, tilde.
inline constexpr std::string_view kQuoteChars = "'\"|`~";

class EntryGridCard : public ui::Form {
 public:
  ~EntryGridCard() override;

  // Opens the card for a project: its rows, an entry row, then the card modally.
  void ShowCard(std::int32_t lngProjID, const std::string& strProj);

  // The user's procedures, reached by the pop-up menu and the keys.
  void AddRow();     // Ctrl+A
  void DeleteRow();  // Ctrl+D: asks, then marks the current row deleted
  // Writes the rows in one transaction; false (everything rolled back) when a statement fails.
  bool SaveRows();

  // State for tests and the renderer.
  std::int32_t ProjectID() const { return projectID_; }
  bool Dirty() const { return dirty_; }
  // A data row that is not deleted (height above 0).
  bool IsVisibleDataRow(int row) const;
  grid::Grid* EntryGrid() const { return mclsGrid.get(); }

  // ---- controls (the card's own list boxes are created after these, so they lie above the grid)
  ui::Label lblTitle;  // "lblEnter" / "lblData": the project
  ui::Label Label1;    // the total
  ui::FlexGrid msgGrid;  // "msgEnter" / "msgData"
  ui::TextBox txtPaste{this, "txtPaste"};
  ui::Calendar dtePaste{this, "dtePaste"};
  // 0 OK (tag "1001"), 1 cancel (tag "1002").
  ui::CommandButton cmdOK[2]{{this, "cmdOK", 0}, {this, "cmdOK", 1}};
  ui::Menu mnuEdit{this, "mnuEdit"};
  ui::Menu mnuAdd{this, "mnuAdd", &mnuEdit};
  ui::Menu mnuDel{this, "mnuDel", &mnuEdit};

 protected:
  // The editor of a grid column.
  enum class Editor { None, Date, Text, Amount, List };
  struct EntryColumn {
    int width;
    Editor editor;
    int maxLength;  // text editors: characters typed at most
  };
  // What one card is.
  struct Layout {
    const char* form;
    const char* caption;
    const char* grid;
    const char* label;
    int helpContext;
    const char* addCaption;
    const char* deleteCaption;
    const char* askDelete;
    std::vector<EntryColumn> columns;  // from column 0
    int dateCol;
    int amountCol;
    int width, height;  // the card's size in twips
  };
  EntryGridCard(common::Module& module, Layout layout);

  // ---- what each card gives
  // Fills the card's list boxes when the window loads (the project ID is set).
  virtual void FillLists() = 0;
  // The query of the project's rows ("KK" stands for the amount decimals' zeros).
  virtual std::string RowsSql() const = 0;
  // The list box of a column of Editor::List.
  virtual ui::ListText& ListOf(int col) = 0;
  // Adds or reuses the entry row and makes its cell current (AddRow).
  virtual void AddEntryRow() = 0;
  // The user chose an entry of a column's list, or emptied its text.
  virtual void ListChosen(int col) = 0;
  virtual void ListEmptied(int col) = 0;
  // Enter in a column's list box.
  virtual void ListEnter(int col) = 0;
  // Enter in the text editor; by default one cell to the right.
  virtual void TextEnter(int col);
  // Whether a double click on the cell opens its editor (all editable cells by default).
  virtual bool OpensOnDoubleClick(int row, int col) const;
  // The text the amount editor starts with when a key is typed on the amount cell: by default the cell's
  // amount followed by the character.
  virtual std::string AmountStartText(const std::string& amount, int keyAscii) const;
  // Writes one grid row (every row, the deleted ones too) by Execute; records through SavedAs what the
  // row became.
  virtual void SaveRow(int row) = 0;

  // ---- for the cards
  common::Module& m_;
  const Layout& Look() const { return layout_; }
  bool Loading() const { return loading_; }
  int EditRow() const { return editRow_; }
  // The cell's text, trimmed.
  std::string Cell(int row, int col) const;
  // The cell's text as typed for SQL: a single blank when empty.
  std::string StoredText(int row, int col) const;
  void SetCell(int row, int col, std::string_view text) { msgGrid.SetTextMatrix(row, col, text); }
  // The row is changed (state "3"); the card becomes dirty unless it is loading.
  void MarkChanged(int row);
  void SetDirty() {
    if (!loading_) dirty_ = true;
  }
  // A new row with "0" as its ID, at the end of the grid; returns its number.
  int AppendRow();
  // Makes a cell current.
  void GoToCell(int row, int col);
  // One cell to the right, as the Right key in the grid.
  void MoveRight();
  // Column `col` of the next visible data row after the edited one; false when there is none.
  bool MoveToNextRow(int col);
  // Opens the date picker on the current cell.
  void OpenDatePicker();
  // Runs one statement of the save; a failure throws, so that the save rolls back.
  void Execute(const std::string& sql);
  // The next ID of a table; throws when the host has none.
  std::int32_t NewID(std::string_view table);
  // What a saved row became: its new ID, or 0 when it was deleted.
  void SavedAs(int row, std::int32_t id);
  // The row's ID; 0 for a row not yet saved.
  std::int64_t RowID(int row) const;
  int Msg(std::string_view text, int flags);
  // Gives a list box of the card its events; each card calls it for its lists in its constructor.
  void ConnectList(ui::ListText& list);

 private:
  void LayOut();
  void ConnectEvents();
  void Form_Load();
  void Form_Activate();
  void Form_QueryUnload(bool& cancel, int mode);
  void Form_Unload();
  void Form_KeyDown(int& keyCode, int& shift);
  void cmdOK_Click(int index);
  bool LoadRows();
  void ShowTotal();
  void PlaceEditor(ui::Control& editor);
  // Opens the editor of the current cell; typed is the character typed on the grid (0: a double click).
  void OpenEditor(int typed);
  // Opens the text editor with text; shown is the cell's text as the editor would show it unchanged.
  void OpenText(const std::string& text, const std::string& shown);
  void OpenList();
  void HideEditors(bool all);
  bool IsEditor(const ui::Control* c);
  void msgGrid_KeyPress(int& keyAscii);
  void msgGrid_DblClick();
  void msgGrid_GotFocus();
  void msgGrid_MouseUp(int button, int shift, int x, int y);
  void txtPaste_KeyPress(int& keyAscii);
  void txtPaste_Change();
  void txtPaste_LostFocus();
  void dtePaste_Change();
  void dtePaste_KeyPress(int& keyAscii);

  Layout layout_;
  grid::ModuleGridHost gridHost_;
  // The grid engine, declared after the controls it drives so that it goes first.
  std::unique_ptr<grid::Grid> mclsGrid;

  // ---- window state
  std::int32_t projectID_ = 0;
  bool dirty_ = false;
  bool loading_ = false;
  bool firstFocus_ = true;
  int editRow_ = 0, editCol_ = 0;
  bool settingEditor_ = false;  // the code writes an editor's text: no change of the row
  std::vector<std::pair<int, std::int32_t>> saved_;
};

}  // namespace items
