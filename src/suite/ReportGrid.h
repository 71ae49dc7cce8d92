// The host's report grid: header rows (FixedRows) above data rows, drawn into a picture box through a
// ui::FlexGrid model (ListGridSurface.h). Bound to a result set, data row FixedRows + i shows record
// i + 1; the values are read at Bind, so the result set may be closed or moved afterwards. Header cells
// can be merged, columns hidden and given a number format; widths are in pixels.
//
// Editing: the user types on the current cell (the cell last clicked): a printable character starts the
// edit with it, F2 with the cell's text; BeforeEdit may refuse. While the cell is edited it shows the text
// typed so far, highlighted; Backspace takes a character off, Enter or Tab (or a click elsewhere) ends the
// edit through BeforeChange, which may refuse, and Esc drops it. EditCell does the whole in one call.
#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/ReportGrid.h"
#include "suite/ListGridFormat.h"
#include "suite/ListGridSurface.h"
#include "ui/FlexGrid.h"

namespace suite {

class ReportGrid final : public host::ReportGrid, public GridSurface {
 public:
  ReportGrid();
  ~ReportGrid() override;

  void AttachWindow(ui::PictureBox& box) override;

  void Bind(sql::Resultset& resultset, int rows, int cols) override;
  void Unbind() override;
  void Refresh() override { grid_.Refresh(); }

  int Rows() override { return grid_.Rows(); }
  void SetRows(int rows) override;
  int Cols() override { return grid_.Cols(); }
  void SetCols(int cols) override;
  int FixedRows() override { return fixedRows_; }
  void SetFixedRows(int rows) override;

  std::string CellText(int row, int col) override;
  void SetCellText(int row, int col, std::string_view text) override;
  sql::Value CellValue(int row, int col) override;

  int ColumnWidth(int col) override;
  void SetColumnWidth(int col, int pixels) override;
  bool ColumnHidden(int col) override;
  void SetColumnHidden(int col, bool hidden) override;
  void SetColumnFormat(int col, std::string_view format) override;
  // Rows row1..row2 must be header rows; a merge that overlaps earlier ones replaces them.
  void MergeHeaderCells(int row1, int col1, int row2, int col2) override;
  void SetFont(std::string_view name, float size) override;

  int Row() override { return grid_.Row(); }
  void SetRow(int row) override;
  host::HitInfo HitTest(float x, float y) override;

  const host::PrintLayout& PrintLayout() override { return printLayout_; }

  // ---- beyond the host interface
  // The user changed a data cell: BeforeEdit(row, col), then BeforeChange(text); true when the text was
  // taken. The current row moves to `row` first, as the click that began the edit would.
  bool EditCell(int row, int col, std::string_view text);
  // The steps of an edit: begins one on a data cell (BeforeEdit; false when refused), ends it with the
  // text (BeforeChange; true when taken), or drops it.
  bool BeginEdit(int row, int col, std::string_view text);
  bool FinishEdit();
  void CancelEdit();
  bool Editing() const { return editing_; }
  const std::string& EditText() const { return editText_; }
  std::string ColumnFormat(int col) const;
  const std::vector<MergedCells>& Merges() const { return merges_; }
  bool IsBound() const { return bound_; }
  const ui::FlexGrid& Grid() const { return grid_; }
  const ui::FlexGrid& SurfaceGrid() const override { return grid_; }
  std::vector<MergedCells> SurfaceMerges() const override { return merges_; }

 private:
  struct Column {
    int width = -1;  // twips, kept while hidden; -1 until known
    bool hidden = false;
    bool text = false;  // the bound values are texts: shown to the left
    std::string format;
  };
  class PrintOut final : public GridPrintLayout {
   public:
    explicit PrintOut(ReportGrid& grid) : g_(grid) {}
    PrintTable Table(sql::Resultset* resultset) const override;

   private:
    ReportGrid& g_;
  };

  bool ValidCell(int row, int col) const;
  bool EditInput(ui::InputMessage& m);  // the input while a cell is edited; false when it took it
  void ShowEdit();
  void EndEdit();
  const sql::Value* Stored(int row, int col) const;  // the bound value behind a data cell, or null
  std::string Display(int row, int col) const;
  void Render(int col);  // rewrites the column's data cells from their values (not the edited ones)
  void RenderAll();
  void SyncColumns();
  const MergedCells* MergeAt(int row, int col) const;

  ui::FlexGrid grid_;
  int fixedRows_ = 1;
  std::vector<Column> columns_;
  std::vector<MergedCells> merges_;
  ValueTable values_;
  bool bound_ = false;
  // Texts the program or the user set on data cells, by record (row less FixedRows) and column.
  std::map<std::pair<int, int>, std::string> edits_;
  GridInputState input_;
  bool editing_ = false;
  int editRow_ = -1, editCol_ = -1;
  std::string editText_;
  int highLightBefore_ = 0;
  PrintOut printLayout_{*this};
  GridAttachment attachment_{*this, grid_};
};

}  // namespace suite
