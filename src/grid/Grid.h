// Grid: the engine that turns a ui::FlexGrid on a window into a typed, editable, sortable list.
//
// A window creates one Grid per flex grid, binds it (SetGrid, SetForm), fills the cells itself (row 0
// holds the captions) and calls SetupStyle. From then on the Grid owns the grid's look and its column
// model (kept in each column's ColData word), formats the numbers of the visible rows, edits cells in
// place with the editors the window registers (SetEditText), sorts by a caption click with an arrow in
// the caption, searches the sorted column as the user types, lets the user move and resize columns with
// the mouse, computes its own grid lines (FrameLines) and the optional totals row, and reports what
// happens through its events. It can also load rows page by page from a result set (SetRdo).
//
// Column model (ColData of each column): bits 0-3 writable, 4-7 type (0 text, 1 number, 2 date), 8-11
// sortable, 12-15 editor kind (0 by type, 1 text box, 2 TEdit, 3 ListText, 4 Calendar, 5 CalEdit,
// 6 combo box). A row's RowData is 1 once its numbers are formatted.
//
// The Grid reaches the flex grid through its events and an input filter (the "message hook"), and the
// editors through their KeyDown events and an input filter on the editor in use. It never outlives
// them unknowingly: controls destroyed before the Grid are simply let go.
//
// The members are split over Grid.cpp (binding, column model, style, settings, loading, formatting),
// GridEdit.cpp (in-place editing), GridSort.cpp (sorting and searching) and GridMouse.cpp (the message
// hook, column moves and resizes, drawing, the totals row).
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "grid/FrameLine.h"
#include "ui/Basics.h"
#include "ui/Event.h"

namespace ui {
class Control;
class FlexGrid;
class Form;
class Label;
template <class T>
class ControlArray;
struct InputMessage;
}  // namespace ui

namespace sql {
class Resultset;
}

namespace host {
class ListSet;
}

namespace grid {

class GridHost;
using ListSet = host::ListSet;

// Column types (ColType).
constexpr int colTypeText = 0;
constexpr int colTypeNumber = 1;
constexpr int colTypeDate = 2;
// Editor kinds (EditType).
constexpr int editByType = 0;
constexpr int editTextBox = 1;
constexpr int editTEdit = 2;
constexpr int editListText = 3;
constexpr int editCalendar = 4;
constexpr int editCalEdit = 5;
constexpr int editComboBox = 6;
// Sort orders (SortedType).
constexpr int sortNone = 0;
constexpr int sortAscending = 1;
constexpr int sortDescending = 2;
// Paged loading never fills more data rows than this.
constexpr int kMaxLoadedRows = 15000;
// The list number the module's own grids give their list settings.
constexpr std::int32_t kNoStoredList = 999999999;
// Arrows appended to the caption of the sorted column.
inline constexpr std::string_view kArrowUp = "↑";
inline constexpr std::string_view kArrowDown = "↓";

class Grid {
 public:
  // The host must outlive the Grid. Without one the Grid uses a standalone host (2 amount and 4 number
  // decimals, 255-twip scroll bars, list settings in memory).
  explicit Grid(GridHost& host);
  Grid();
  ~Grid();
  Grid(const Grid&) = delete;
  Grid& operator=(const Grid&) = delete;

  // ---- binding
  // The bound flex grid (the property Grid). Binding attaches the message hook; nullptr detaches it and
  // clears SortedCol.
  ui::FlexGrid* GetGrid() const { return grid_; }
  void SetGrid(ui::FlexGrid* flexGrid);
  // The window; with ShowTotal on, setting it creates the totals labels.
  ui::Form* Form() const { return form_; }
  void SetForm(ui::Form* form);
  // The column settings, created with the Grid.
  grid::ListSet& ListSet() { return *listSet_; }
  // The window's label array for the totals row (its "hlb"); without one the Grid creates an array
  // named "hlb" on its Form when the totals row is first laid out.
  void SetTotalLabels(ui::ControlArray<ui::Label>* labels) { totalLabels_ = labels; }

  // ---- column model
  int ColOfs() const { return colOfs_; }
  void SetColOfs(int value);  // 0 or less is ignored
  // Columns 1..Cols-1; 0 outside, where writing does nothing.
  int ColType(int lngCol) const;
  void SetColType(int lngCol, int intType);
  bool ColSort(int lngCol) const;
  void SetColSort(int lngCol, bool blnSort);
  // Columns FixedCols..Cols-1 (EditType only with 2 rows or more); false / 0 outside.
  bool ReadOnlyCol(int lngCol) const;
  void SetReadOnlyCol(int lngCol, bool blnReadOnly);
  int EditType(int lngCol) const;
  void SetEditType(int lngCol, int intEditType);
  void InitAllReadOnlyProperty();  // every column read-only
  // Makes a column writable (1..Cols-1), given by number or by caption.
  void SetWriteCol(int lngCol);
  void SetWriteCol(std::string_view caption);

  // ---- state
  int SortedCol() const { return sortedCol_; }
  int SortedType() const { return sortedType_; }
  bool FormatData() const { return formatData_; }
  void SetFormatData(bool v) { formatData_ = v; }
  bool ShowTotal() const { return showTotal_; }
  void SetShowTotal(bool v) { showTotal_ = v; }
  bool ColExchange() const { return colExchange_; }
  void SetColExchange(bool v) { colExchange_ = v; }
  ui::Handle HwndCancel() const { return hwndCancel_; }
  void SetHwndCancel(ui::Handle h) { hwndCancel_ = h; }
  bool RowSelected() const { return rowSelected_; }
  // A column is selected (the current or the selection end column is not 0) on a data row.
  bool IsSelected() const;
  // The data row is visible but cut off at the bottom.
  bool RowHalf(int lngRow) const;
  // The cell can take an editor: in the data area, of non-zero size, writable, wholly visible.
  bool CellPaste(int lngRow, int lngCol) const;

  // ---- look and column settings
  // Applies the look and the column model; call it after the cells are filled.
  void SetupStyle();
  void ListSetToGrid();
  void ReListSetToGrid();
  void GridToListSet();
  // Saves the settings when there is a list number and either the user moved or resized a column or
  // blnSaveChanged is false. True when saved.
  bool SaveList(bool blnSaveChanged);

  // ---- loading and formatting
  // The result set rows are loaded from (the property rdo); nullptr when none is attached. Setting one
  // starts the loading anew at the caption row.
  sql::Resultset* rdo();
  void SetRdo(sql::Resultset resultset);
  // Finishes the current result set (loading all its remaining rows), then continues with this one.
  sql::Resultset* rdoNext() { return rdo(); }
  void SetRdoNext(sql::Resultset resultset);
  // Loads one page, or everything up to kMaxLoadedRows data rows.
  void rdoLoadData(bool blnOnePage);
  // Loads the next page when the last row shows, and formats the numbers of the visible rows.
  void RefreshGridData();
  // Formats the numeric cells lngCol1..lngCol2 (0: just lngCol1) of a row by their list fields.
  void FormatCell(int lngRow, int lngCol1, int lngCol2);

  // ---- editing
  // The editor in use (the property EditText), nullptr when none.
  ui::Control* EditText() const;
  // Registers a control as the editor of its kind (by its class: TextBox, TEdit, ListText, Calendar,
  // CalEdit, ComboBox): hidden, tag "Saved"; clears the format text and the relation column.
  void SetEditText(ui::Control& editor);
  // Makes every column captioned EditColTitle writable and, with an EditObject, registers it as that
  // column's editor; a non-empty RalationColTitle names the relation column, whose cell must hold
  // RalationValue for a row to be edited by typing or double-click.
  void SetEditText(std::string_view EditColTitle, std::string_view FormatStr, std::string_view RalationColTitle,
                   std::string_view RalationValue, ui::Control* EditObject = nullptr);
  // A companion control hidden together with the editor.
  ui::Control* EditBox() const { return editBox_; }
  void SetEditBox(ui::Control* box);
  // Opens the editor on the current cell with strValue, or the cell's trimmed text when it is empty.
  void BeginEdit(std::string_view strValue = {});
  // Opens the editor on the current cell because of a typed character (32 for a double-click).
  void MFlexEdit(ui::Control& editor, int& KeyAscii);
  // Key handling inside an open editor: Tab/Enter save, Esc drops, Up/Down save and move the row.
  void EditKeyCode(ui::Control& editor, int& KeyCode, int& Shift);
  // Writes the editor's text into the cell (every selected row of the current column). False without
  // an editor.
  bool SaveText();
  void Save();        // SaveText when a registered editor is shown
  void CancelSave();  // hides every registered editor, marked "Saved"
  int EditRow() const { return editRow_; }
  int EditCol() const { return editCol_; }
  int RelationCol() const { return relationCol_; }
  const std::string& RelationValue() const { return relationValue_; }
  const std::string& FormatStr() const { return formatStr_; }

  // ---- sorting and searching
  // Sorts the data rows by a sortable column (1 ascending, 2 descending), marking its caption.
  void Sort(int lngCol, int lngSortedType);
  void ClearSortColArrow();
  void AddSortColArrow();
  // Selects the first row whose sorted-column value matches the key (a number, or the beginning of
  // the text ignoring case). False when none does.
  bool FindKey(std::string_view strKey);

  // ---- drawing and the totals row
  // The engine's grid lines within the clip rectangle (pixels of the client area), or the whole
  // client area; the renderer paints them after the flex grid.
  std::vector<FrameLine> FrameLines(const PixelRect& clip) const;
  std::vector<FrameLine> FrameLines() const;
  // The marker of a column drag at the place the column would drop; none when no drag runs.
  std::optional<FrameLine> DropMarker() const;
  // Lays out the totals labels under the grid; frames them through the host.
  void TotalRowAdjust();
  void DrawTotalBox();

  // ---- state for renderers and tests
  int PageSize() const { return pageSize_; }
  int LoadedRows() const { return loadedRows_; }  // the next grid row to fill; 0 before the captions
  bool LoadingBlocked() const { return loadingBlocked_; }
  bool SettingsChanged() const { return settingsChanged_; }
  int PressedCol() const { return pressedCol_; }
  int ResizeCol() const { return resizeCol_; }
  int DropTarget() const { return dropTarget_; }
  const std::string& SearchText() const { return searchText_; }

  // ---- events (every argument by reference, as the windows may change them)
  ui::Event<bool&> DataValid;         // before an open edit is saved; true refuses it
  ui::Event<bool&> BeforeEdit;        // before an editor opens by a key or double-click; true keeps it closed
  ui::Event<bool&> BeforeSave;        // before the cells are written; true skips the writing
  ui::Event<int&> BeforeRefresh;      // (lngRow) before a row's numbers are formatted
  ui::Event<int&> AfterSort;          // (lngCol) after a caption click sorted the rows
  ui::Event<> AfterSave;              // at the end of SaveText
  ui::Event<int&> AfterRefresh;       // (lngRow) after a row's numbers were formatted
  ui::Event<int&> AfterColResize;     // (lngCol) after the user resized a column
  ui::Event<bool&> BeforeColChange;   // before a column drag starts; true prevents it
  ui::Event<int&, int&> AfterColChange;  // (lngSourCol, lngDestCol) after a column was dropped
  ui::Event<> DataChanged;            // after rows were loaded from a result set

 private:
  struct Editor {
    ui::Control* control = nullptr;
    ui::Handle handle = 0;
    int keyDownId = 0;
  };
  struct GridLinks;

  // Grid.cpp
  bool HasList() const;
  bool Alive(const ui::Control* c, ui::Handle h) const;
  bool FlexAlive() const;
  void Unbind();
  int64_t Data(int col) const;
  void SetData(int col, int64_t data);
  void SetField(int col, int shift, int value);
  int Field(int col, int shift) const;
  void ApplyListSet(bool makeReadOnly, bool widen);
  void ScrollBarTest(bool& vertical, bool& horizontal) const;
  int DecimalsFor(int field, bool byDataKind);
  void FormatNumberCell(int row, int col, int decimals);
  void SetFixedColsFromList();

  // GridEdit.cpp
  static int KindOf(const ui::Control& c);
  ui::Control* Registered(int kind) const;
  ui::Control* ChooseEditor();
  void AttachEditorHook(ui::Control& editor);
  void DetachEditorHook();
  bool EditorHook(ui::Control& editor, ui::InputMessage& m);
  void OnEditorKeyDown(ui::Control& editor, int& keyCode, int& shift);
  bool EditorOpen() const;
  bool EditValid();
  void HideEditor(ui::Control* editor);
  void GridEnter();
  void OnGridKeyPress(int& keyAscii);
  void OnGridDblClick();
  void OnLeaveCell();
  void OnScroll();

  // GridSort.cpp
  void IncrementalSearch(int keyAscii);
  void SelectFoundRow(int row, bool scroll);  // scroll: make a hidden row the top row
  void SelectWholeRow();
  void OnRowColChange();

  // GridMouse.cpp
  bool OnGridInput(ui::InputMessage& m);
  bool OnLeftDown(const ui::InputMessage& m);
  void OnLeftUp();
  void OnMouseUpAfter();
  void BeginColumnDrag(int col);
  void DragRange(int col, int& first, int& last) const;
  int DragTargetAt(int x) const;
  void OnDragOver(ui::Control& source, int x, int y, int state);
  void OnDragDrop(ui::Control& source, int x, int y);
  void DropColumn(int source, int target);
  ui::ControlArray<ui::Label>* TotalLabels();

  GridHost* host_;
  std::unique_ptr<GridHost> ownHost_;
  std::unique_ptr<grid::ListSet> listSet_;

  ui::FlexGrid* grid_ = nullptr;
  ui::Handle gridHandle_ = 0;
  std::unique_ptr<GridLinks> links_;
  ui::Form* form_ = nullptr;
  ui::ControlArray<ui::Label>* totalLabels_ = nullptr;
  std::unique_ptr<ui::ControlArray<ui::Label>> ownLabels_;

  int colOfs_ = 1;
  int sortedCol_ = 0;
  int sortedType_ = sortAscending;
  bool formatData_ = true;
  bool showTotal_ = false;
  bool colExchange_ = true;
  bool rowSelected_ = false;
  ui::Handle hwndCancel_ = 0;

  std::unique_ptr<sql::Resultset> rdo_;
  int loadedRows_ = 0;
  int pageSize_ = 10;
  bool loadingBlocked_ = true;
  bool busy_ = false;
  int suppressRowCol_ = 0;
  bool settingsChanged_ = false;

  Editor editors_[7];  // by kind 1..6
  ui::Control* editText_ = nullptr;
  ui::Control* editBox_ = nullptr;
  ui::Handle editBoxHandle_ = 0;
  ui::Control* hookedEditor_ = nullptr;
  ui::Handle hookedHandle_ = 0;
  int hookId_ = 0;
  int editRow_ = 0;
  int editCol_ = 0;
  int relationCol_ = -1;
  std::string relationValue_;
  std::string formatStr_;

  int pressedCol_ = 0;
  bool headerPressed_ = false;
  int resizeCol_ = -1;
  int dragCol_ = -1;
  int dropTarget_ = -1;

  double lastKeyTime_ = -1e9;
  std::string searchText_;
};

}  // namespace grid
