// The asset detail window's editing and saving: the editors' set-up and checks when a cell edit ends, row
// insertion and deletion, the whole-grid check and the save in one transaction.
#include <exception>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "apportion/frmProjFixedDetail.h"
#include "apportion/frmProjFixedDetailSql.h"
#include "base/Date.h"
#include "base/Decimal.h"
#include "base/Text.h"
#include "common/DbcsString.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/Sql.h"
#include "common/VbText.h"
#include "grid/Grid.h"
#include "sql/Connection.h"
#include "ui/Services.h"

namespace items {
namespace {

// The text columns: the byte length they take (a Chinese character counts 2) and the message beyond it.
struct TextRule {
  frmProjFixedDetail::Column col;
  int maxBytes;
  const char* tooLong;
};
constexpr TextRule kTextRules[] = {
    {frmProjFixedDetail::colName, 30, "录入的“资产名称”不能超过30个字符，请重新录入。"},
    {frmProjFixedDetail::colStyle, 30, "录入的“规格型号”不能超过30个字符，请重新录入。"},
    {frmProjFixedDetail::colUnit, 20, "录入的“单位”不能超过20个字符，请重新录入。"},
    {frmProjFixedDetail::colSupplier, 40, "录入的“供应商”不能超过40个字符，请重新录入。"},
};

const TextRule* TextRuleOf(frmProjFixedDetail::Column col) {
  for (const TextRule& rule : kTextRules)
    if (rule.col == col) return &rule;
  return nullptr;
}


bool IsTypeName(const std::string& text) {
  return text == kFixedAsset || text == kDeferredAsset || text == kIntangibleAsset;
}

// The save failed on purpose: a row someone else changed or removed.
struct StaleRow : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace

// Row data holds an index into records_; an index below 1 or past the end counts as no record, so
// the row gets a fresh DetailRecord appended and its row data pointing at it, and later calls on
// that row find the same slot. The reference returned lives only until the next push_back on
// records_.
frmProjFixedDetail::DetailRecord& frmProjFixedDetail::RecordOf(int row) {
  const auto index = msgItem.RowData(row);
  if (index >= 1 && index < static_cast<std::int64_t>(records_.size())) return records_[index];
  // A row the window never gave a record (the user sorted or the engine reset it): a new detail.
  records_.push_back(DetailRecord{});
  msgItem.SetRowData(row, static_cast<std::int64_t>(records_.size() - 1));
  return records_.back();
}

// ---------------------------------------------------------------- starting and ending an edit

void frmProjFixedDetail::mclsGrid_BeforeEdit(bool&) {
  // MapColumns runs before each ColumnAt or Pos use in this file, so column positions are read
  // from the grid's current layout.
  MapColumns();
  // Sets up the editor for the column being edited: list columns get their list filled, text
  // columns get the same caps as kTextRules, and quantity allows no decimals while amount takes
  // the module's amount decimals.
  switch (ColumnAt(msgItem.Col())) {
    case colType:
      FillEditorList(1);
      break;
    case colName:
    case colStyle:
      txtInput.SetMaxLength(30);
      break;
    case colUnit:
      txtInput.SetMaxLength(20);
      break;
    case colSupplier:
      txtInput.SetMaxLength(40);
      break;
    case colFixedType:
      FillEditorList(2);
      break;
    case colDepartment:
      FillEditorList(3);
      break;
    case colLocation:
      FillEditorList(4);
      break;
    case colQuantity:
      curInput.SetDecimals(0);
      break;
    case colAmount:
      curInput.SetDecimals(common::AmountDecimals(m_));
      break;
    default:
      break;
  }
}

void frmProjFixedDetail::mclsGrid_DataValid(bool& blnCancel) {
  // Set before any check, so even a refused or blanked edit marks the window as changed.
  changed_ = true;
  MapColumns();
  const Column col = ColumnAt(msgItem.Col());
  if (!DataValidPass1(col, blnCancel)) return;
  DataValidPass2(col);
  if (col == colAmount) {
    // The amount after apportionment follows the value as it ends up in the cell.
    const int r = msgItem.Row();
    // The editor text is read because the cell does not hold the new value yet; e.g. amount 100,
    // colAppo 20 and colAppoBuild 5 give a total of 125.
    const double total = common::TextToDouble(m_, curInput.Text()) +
                         common::TextToDouble(m_, msgItem.TextMatrix(r, Pos(colAppo))) +
                         common::TextToDouble(m_, msgItem.TextMatrix(r, Pos(colAppoBuild)));
    msgItem.SetTextMatrix(r, Pos(colTotal), AmountText(total));
  }
}

// False when the edit is refused and pass 2 is skipped.
bool frmProjFixedDetail::DataValidPass1(Column col, bool& blnCancel) {
  const int row = msgItem.Row();
  switch (col) {
    case colFixedType:
    case colDepartment:
    case colLocation: {
      // A non-blank text is matched against the list; with no match, or an ItemID below 1, the
      // editor is blanked and the reference cleared.
      std::int64_t id = 0;
      if (!base::IsBlank(ltxtInput.Text())) {
        ltxtInput.MatchText();
        id = ltxtInput.ListIndex() >= 0 ? ltxtInput.ItemID() : 0;
        if (id < 1) ltxtInput.SetText("");
      }
      // A blank cell refers to nothing, also when it held a reference before.
      if (id < 1) id = 0;
      // The ID goes into the row's record, not the grid; the save writes these IDs, while the cell
      // text is only what is shown.
      DetailRecord& rec = RecordOf(row);
      if (col == colFixedType) rec.fixedTypeID = static_cast<std::int32_t>(id);
      if (col == colDepartment) rec.departmentID = static_cast<double>(id);
      if (col == colLocation) rec.locationID = static_cast<std::int32_t>(id);
      return true;
    }
    case colQuantity:
    case colAmount: {
      const std::string text = base::Trim(curInput.Text());
      base::Decimal d;
      // A blank or unparsable text passes unchanged here, so pass 2 can report it as not a number.
      if (text.empty() || !base::Decimal::Parse(text, d)) return true;
      // Zero is stored as a blank cell rather than "0".
      if (d.IsZero()) {
        curInput.SetText("");
        return true;
      }
      // Too large: the message is shown, the editor is blanked and blnCancel refuses the edit, so
      // pass 2 and the total update do not run.
      if (common::AboveAmountLimit(d)) {
        Msg("录入数据超长，请重新录入。", ui::vbInformation);
        curInput.SetText("");
        blnCancel = true;
        return false;
      }
      // Reformats the accepted value: a quantity of 3 becomes "3" through "#0", and an amount uses
      // amountFormat_.
      curInput.SetText(common::Format(d, col == colQuantity ? std::string_view("#0") : amountFormat_));
      return true;
    }
    default:
      break;
  }
  if (const TextRule* rule = TextRuleOf(col)) {
    const std::string text = base::Trim(txtInput.Text());
    // The check is more than maxBytes; e.g. 16 Chinese characters are 32 bytes, which exceeds the
    // name's 30, while 15 of them (30 bytes) pass.
    if (!text.empty() && common::StrLen(text) >= rule->maxBytes + 1) {
      Msg(rule->tooLong, ui::vbInformation);
      txtInput.SetText("");
      blnCancel = true;
      return false;
    }
  }
  return true;
}

// A text the column cannot take: the message, and the cell becomes blank (the edit is not refused).
void frmProjFixedDetail::DataValidPass2(Column col) {
  // Unlike pass 1, blnCancel is left alone, so the edit ends with a blank cell instead of staying
  // open.
  auto refuse = [this](ui::TextBox& editor, const char* message) {
    Msg(message, ui::vbInformation);
    editor.SetText("");
  };
  const std::string list = base::Trim(ltxtInput.Text());
  const std::string number = base::Trim(curInput.Text());
  switch (col) {
    case colType:
      // The trimmed text must equal one of the three type names exactly.
      if (!list.empty() && !IsTypeName(list)) refuse(ltxtInput, "录入‘资产类型’错误，请重新录入。");
      break;
    case colFixedType:
      if (!list.empty() && ltxtInput.ListIndex() < 0) refuse(ltxtInput, "录入‘固资类型’错误，请重新录入。");
      break;
    case colQuantity:
      if (!number.empty() && !common::IsNumeric(number)) refuse(curInput, "录入‘数量’必须为数字，请重新录入。");
      break;
    case colAmount:
      // Checked in order: not numeric first, then negative; quantity has no sign check here.
      if (!number.empty() && !common::IsNumeric(number))
        refuse(curInput, "录入‘原始价值’必须为数字，请重新录入。");
      else if (!number.empty() && common::ToNumber(number) < 0)
        refuse(curInput, "录入‘原始价值’不能为负数，请重新录入。");
      break;
    case colDepartment:
      if (!list.empty() && ltxtInput.ListIndex() < 0) refuse(ltxtInput, "录入‘使用科室’错误，请重新录入。");
      break;
    case colDate:
      if (!base::IsBlank(datInput.Text()) && !datInput.IsDate())
        refuse(datInput, "录入‘增加日期’必须为日期，请重新录入。");
      break;
    default:
      break;
  }
}

// Ends an edit in progress: moving the current column away and back makes the grid finish it as on a
// cell change.
void frmProjFixedDetail::EndEdit() {
  ui::FlexGrid& g = msgItem;
  const int col = g.Col();
  // From column 0 the grid jumps to the last column, otherwise to column 0, then returns; e.g. 3 →
  // 0 → 3 and 0 → Cols-1 → 0.
  g.SetCol(col == 0 ? g.Cols() - 1 : 0);
  g.SetCol(col);
}

// ---------------------------------------------------------------- rows

bool frmProjFixedDetail::IsRowEmpty(int row) const {
  // Every grid column counts, hidden ones included, so a row holding only an ID text is not empty.
  for (int c = 0; c < msgItem.Cols(); ++c)
    if (!msgItem.TextMatrix(row, c).empty()) return false;
  return true;
}

void frmProjFixedDetail::MoveRowTexts(int from, int to) {
  ui::FlexGrid& g = msgItem;
  for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(to, c, g.TextMatrix(from, c));
  // Row data moves with the texts, so each record index follows its row; the source row keeps its
  // own texts and index until it is overwritten.
  g.SetRowData(to, g.RowData(from));
}

void frmProjFixedDetail::InsertDetailRow() {
  ui::FlexGrid& g = msgItem;
  // Each step's errors are ignored; the next step runs.
  try {
    MapColumns();
    EndEdit();
  } catch (const std::exception&) {
  }
  bool insert = true;
  try {
    // An empty row is reused before adding one: the current row if it is empty, else the first
    // empty data row, which becomes current.
    if (g.Row() >= 1 && IsRowEmpty(g.Row())) {
      insert = false;
    } else {
      for (int r = 1; r < g.Rows(); ++r)
        if (IsRowEmpty(r)) {
          g.SetRow(r);
          insert = false;
          break;
        }
    }
  } catch (const std::exception&) {
  }
  if (insert) {
    try {
      const int current = g.Row();
      const int last = g.Rows() - 1;
      // A fresh record and a new last row pointing at it; which row ends up with the fresh record
      // depends on where the cursor was.
      records_.push_back(DetailRecord{});
      const auto fresh = static_cast<std::int64_t>(records_.size() - 1);
      g.SetRows(g.Rows() + 1);
      const int added = g.Rows() - 1;
      g.SetRowData(added, fresh);
      static constexpr Column kCarried[] = {colType, colFixedType, colLocation, colDepartment, colDate};
      // Copies only the four reference IDs, not id or rowID, so the row is saved as a new detail
      // that shares type, fixed type, location and department with its source.
      auto carry = [](const DetailRecord& from, DetailRecord& to) {
        to.typeID = from.typeID;
        to.departmentID = from.departmentID;
        to.fixedTypeID = from.fixedTypeID;
        to.locationID = from.locationID;
      };
      if (current < 1) {
        // No data row to copy from: a blank row.
        g.SetRow(added);
      } else if (current == last) {
        for (Column c : kCarried) g.SetTextMatrix(added, Pos(c), g.TextMatrix(current, Pos(c)));
        carry(RecordOf(current), records_[fresh]);
        g.SetRow(added);
      } else {
        // Otherwise rows from current on shift down one and the current row becomes the new one;
        // e.g. rows 1–3 with row 2 current: row 3 moves to 4 and row 2 to 3.
        for (int r = added; r > current; --r) MoveRowTexts(r - 1, r);
        g.SetRowData(current, fresh);
        // After the shift, row current+1 holds the old current row, so its IDs are carried; its
        // texts are still in the current row, and only the non-carried columns are blanked.
        carry(RecordOf(current + 1), records_[fresh]);
        for (int c = 0; c < kColumns; ++c) {
          const auto col = static_cast<Column>(c);
          bool kept = false;
          for (Column k : kCarried) kept = kept || k == col;
          if (!kept) g.SetTextMatrix(current, Pos(col), "");
        }
      }
    } catch (const std::exception&) {
    }
    // Set only when a row was added, even if a step inside the insert threw.
    changed_ = true;
  }
  try {
    g.SetCol(Pos(colType));
    g.SetFocus();
  } catch (const std::exception&) {
  }
}

void frmProjFixedDetail::DeleteDetailRow(int row, bool ask) {
  ui::FlexGrid& g = msgItem;
  // The header row and out-of-range rows are ignored; ask shows a yes/no question first.
  if (g.Rows() <= 1 || row <= 0 || row >= g.Rows()) return;
  if (ask &&
      Msg("你确实要删除第“" + std::to_string(row) + "”行的数据？", ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  // With a single data row the grid shrinks to just the header.
  if (g.Rows() == 2) {
    g.SetRows(1);
    return;
  }
  // Rows below move up one and the last row is dropped; the deleted row's record stays in records_
  // but no row points at it, so the save's NOT IN delete removes its detail.
  for (int r = row; r < g.Rows() - 1; ++r) MoveRowTexts(r + 1, r);
  g.SetRows(g.Rows() - 1);
}

void frmProjFixedDetail::RemoveEmptyRow() {
  // Removes only the first empty row it finds; any further empty rows stay and fail CheckRow on a
  // blank type.
  for (int r = 1; r < msgItem.Rows(); ++r)
    if (IsRowEmpty(r)) {
      DeleteDetailRow(r, false);
      return;
    }
}

// ---------------------------------------------------------------- the whole-grid check

void frmProjFixedDetail::FocusCell(int row, Column col) {
  // Errors from moving the cursor or taking focus are ignored, so the check still returns its
  // result.
  try {
    msgItem.SetRow(row);
    msgItem.SetCol(Pos(col));
    msgItem.SetFocus();
  } catch (const std::exception&) {
  }
}

// The checks of one data row in their order; false at the first failure (message shown, cell current).
bool frmProjFixedDetail::CheckRow(int i) {
  ui::FlexGrid& g = msgItem;
  auto cell = [&](Column c) { return base::Trim(g.TextMatrix(i, Pos(c))); };
  const std::string row = "第" + std::to_string(i);
  const std::string T = cell(colType);
  auto fail = [&](const std::string& message, Column c, bool blank = false) {
    if (blank) g.SetTextMatrix(i, Pos(c), "");
    Msg(message, ui::vbInformation);
    FocusCell(i, c);
    return false;
  };
  // A type is required, and only the three names are accepted.
  if (T.empty()) return fail(row + "行‘资产类型’为空，不能保存。", colType);
  if (!IsTypeName(T)) return fail(row + "行‘资产类型’错误，请重新录入。", colType);
  const std::string typed = row + "行‘资产类型’为" + T;
  // Deferred and intangible assets need a name and an amount; a fixed asset also needs a fixed
  // type, a quantity and a department.
  if (T != kFixedAsset) {
    if (cell(colName).empty()) return fail(typed + "‘资产名称’不能为空，请重新录入。", colName);
    if (cell(colAmount).empty()) return fail(typed + "‘原始价值’不能为空，请重新录入。", colAmount);
  } else {
    if (cell(colName).empty()) return fail(typed + "‘资产名称’不能为空，请重新录入。", colName);
    if (cell(colFixedType).empty()) return fail(typed + "‘固资类型’不能为空，请重新录入。", colFixedType);
    if (cell(colQuantity).empty()) return fail(typed + "‘数量’不能为空，请重新录入。", colQuantity);
    if (cell(colAmount).empty()) return fail(typed + "‘原始价值’不能为空，请重新录入。", colAmount);
    if (cell(colDepartment).empty()) return fail(typed + "‘科室’不能为空，请重新录入。", colDepartment);
  }
  auto above = [](const std::string& text) {
    base::Decimal d;
    // Text that does not parse is not counted as too large; such text has already been refused by
    // the numeric check before it.
    return base::Decimal::Parse(text, d) && common::AboveAmountLimit(d);
  };
  const std::string quantity = cell(colQuantity), amount = cell(colAmount), date = cell(colDate);
  if (!quantity.empty() && !common::IsNumeric(quantity))
    return fail(row + "行录入‘数量’必须为数字，请重新录入。", colQuantity);
  // The over-limit and negative failures also blank the cell, so the next save cannot pass with
  // the same value.
  if (above(quantity)) return fail(row + "行录入‘数量’超长，请重新录入。", colQuantity, true);
  if (!amount.empty() && !common::IsNumeric(amount)) return fail("录入‘原始价值’必须为数字，请重新录入。", colAmount);
  if (above(amount)) return fail(row + "行录入‘原始价值’超长，请重新录入。", colAmount, true);
  if (!amount.empty() && common::ToNumber(amount) < 0)
    return fail(row + "行录入‘原始价值’不能为负数，请重新录入。", colAmount, true);
  if (!date.empty() && !base::IsDate(date)) return fail("录入‘增加日期’必须为日期，请重新录入。", colDate);
  return true;
}

bool frmProjFixedDetail::ValidateDetails() {
  // Both a project and a cost item must be chosen, each by a positive ID and a non-blank list
  // text.
  if (projectID_ <= 0 || base::IsBlank(ltxtItem.Text())) {
    Msg("没有选择工程项目。", ui::vbInformation);
    try {
      ltxtItem.SetFocus();
    } catch (const std::exception&) {
    }
    return false;
  }
  if (costItemID_ <= 0 || base::IsBlank(ltxtBuild.Text())) {
    Msg("没有选择建设成本项目。", ui::vbInformation);
    try {
      ltxtBuild.SetFocus();
    } catch (const std::exception&) {
    }
    return false;
  }
  // Each step's errors are ignored; the next step runs.
  try {
    MapColumns();
  } catch (const std::exception&) {
  }
  try {
    RemoveEmptyRow();
  } catch (const std::exception&) {
  }
  try {
    EndEdit();
  } catch (const std::exception&) {
  }
  for (int i = 1; i < msgItem.Rows(); ++i) {
    bool ok = true;
    try {
      // An exception inside CheckRow leaves ok true, so that row counts as passed and the loop
      // goes on.
      ok = CheckRow(i);
    } catch (const std::exception&) {
    }
    if (!ok) return false;
  }
  return true;
}

// ---------------------------------------------------------------- saving

bool frmProjFixedDetail::SaveDetails() {
  if (!ValidateDetails()) return false;
  MapColumns();
  EndEdit();
  sql::Connection& conn = common::Conn(m_);
  std::vector<std::int32_t> newIDs;
  // WriteDetails runs inside one transaction; any exception it throws, StaleRow included, makes it
  // report failure, and the message is shown with the window's state unchanged.
  if (!common::RunInTransaction(conn, [&] { WriteDetails(newIDs); })) {
    Msg("写数据库发生错误。", ui::vbInformation);
    return false;
  }
  // The new details keep their IDs, so that the next save edits them rather than adding them again.
  for (int i = 1; i < msgItem.Rows(); ++i) {
    DetailRecord& rec = RecordOf(i);
    // rowID becomes the grid row, matching the lngRowID just written.
    rec.rowID = i;
    // newIDs is indexed by row minus one and holds 0 for rows that already had an ID; e.g. row 1
    // with ID 57 and a new row 2 given 88 give {0, 88}, so only row 2 takes 88 and shows it.
    if (rec.id < 1 && i - 1 < static_cast<int>(newIDs.size())) {
      rec.id = newIDs[i - 1];
      msgItem.SetTextMatrix(i, Pos(colID), std::to_string(rec.id));
    }
  }
  try {
    // The snapshot is retaken to match what was just written; if that fails it is emptied, and the
    // next save then fails as stale while any shown detail exists.
    TakeSnapshot();
  } catch (const std::exception&) {
    snapshot_.clear();
  }
  changed_ = false;
  return true;
}

// Writes every data row into the result set of the project and cost item and deletes the details no
// longer in the grid. A detail someone else changed or removed since the load, or added meanwhile, fails
// the save (StaleRow), as any database error does. newIDs gets, by row, the ID each new detail was given.
void frmProjFixedDetail::WriteDetails(std::vector<std::int32_t>& newIDs) {
  sql::Connection& conn = common::Conn(m_);
  const std::int32_t org = common::OrganizationID(m_);
  // The ID values are put into the SQL text as numbers.
  const std::string where = " Where ProjFinalFixed.lngClassID2 = " + std::to_string(projectID_) +
                            " AND ProjFinalFixed.lngBuildCostID = " + std::to_string(costItemID_) +
                            " And ProjFinalFixed.lngOrganizationID = " + std::to_string(org);
  // One dynamic result set with value concurrency serves the stale check, the edits and the
  // additions.
  sql::Resultset rs =
      conn.OpenResultset("SELECT " + SavedColumnList() + " FROM ProjFinalFixed " + where, sql::rdOpenDynamic,
                         sql::rdConcurValues);
  ui::FlexGrid& g = msgItem;

  // What the window holds must still stand as loaded: no detail shown was changed by someone else, and no
  // detail was added that the window never showed (its delete would drop it).
  std::set<std::int32_t> inGrid;
  for (int i = 1; i < g.Rows(); ++i)
    if (RecordOf(i).id >= 1) inGrid.insert(RecordOf(i).id);
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
    // Rows with blnIsFixed set are skipped; every other stored row must be in the snapshot with an
    // unchanged row text.
    if (rs.Get("blnIsFixed").AsInt() != 0) continue;
    const auto id = static_cast<std::int32_t>(rs.Get("lngProjFinalFixedID").AsInt());
    auto known = snapshot_.find(id);
    if (known == snapshot_.end()) throw StaleRow("a detail added by someone else");
    if (known->second != FixedDetailRowText(rs)) throw StaleRow("a detail changed by someone else");
  }

  // Records the transfer to fixed assets made are not the window's: they are never shown, so never deleted.
  const std::string shown = " AND ProjFinalFixed.blnIsFixed = 0";
  // With no data rows, every shown detail of this project, cost item and organization is deleted.
  if (g.Rows() <= 1) {
    conn.Execute(" DELETE FROM ProjFinalFixed " + where + shown);
    return;
  }
  std::string kept = "( ";
  for (int i = 1; i < g.Rows(); ++i) {
    const DetailRecord& rec = RecordOf(i);
    auto cell = [&](Column c) { return base::Trim(g.TextMatrix(i, Pos(c))); };
    std::int64_t fixedAccount = 0, deprectionAccount = 0;
    // The account IDs come from the fixed type; they stay 0 when there is no fixed type or no such
    // FixedType row.
    if (rec.fixedTypeID >= 1) {
      sql::Resultset type = conn.OpenResultset(
          "SELECT FixedType.lngFixedTypeID, FixedType.strFixedTypeCode, FixedType.strFixedTypeName,"
          " FixedType.lngFixedAccountID, FixedType.lngDeprectionAccountID FROM FixedType"
          " Where FixedType.lngFixedTypeID =" +
              std::to_string(rec.fixedTypeID),
          sql::rdOpenStatic);
      if (!type.Eof()) {
        fixedAccount = type.Get("lngFixedAccountID").AsInt();
        deprectionAccount = type.Get("lngDeprectionAccountID").AsInt();
      }
    }
    std::int32_t id = rec.id;
    if (id < 1) {
      id = common::NewTableID(m_, "ProjFinalFixed");
      // A failing ID throws, so nothing of this save is written.
      if (id < 1) throw std::runtime_error("no new detail ID");
      // Grows newIDs to i entries filled with 0, keeping earlier ones; e.g. a new row 3 after two
      // existing rows gives {0, 0, id}.
      newIDs.resize(i, 0);
      newIDs[i - 1] = id;
      rs.AddNew();
      rs["lngProjFinalFixedID"] = sql::Value(static_cast<std::int64_t>(id));
      rs["lngClassID2"] = sql::Value(static_cast<std::int64_t>(projectID_));
      rs["lngBuildCostID"] = sql::Value(static_cast<std::int64_t>(costItemID_));
      // New details start with blnIsFixed and dblAppoAmount at 0; an edited detail keeps its
      // stored values, since these two are not written below.
      rs["blnIsFixed"] = sql::Value(0);
      rs["dblAppoAmount"] = sql::Value(0.0);
    } else {
      bool found = false;
      // Searches the result set for the row's ID; a missing ID means the detail is gone or belongs
      // to another project, cost item or organization.
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        if (rs.Get("lngProjFinalFixedID").AsInt() == id) {
          found = true;
          break;
        }
      if (!found) throw StaleRow("a detail removed by someone else or of another cost item");
      rs.Edit();
    }
    kept += std::to_string(id) + ",";
    const std::string type = cell(colType);
    // Fixed maps to 1, intangible to 3 and any other name to 2; CheckRow has already limited the
    // name to the three types.
    const int typeID = type == kFixedAsset ? 1 : type == kIntangibleAsset ? 3 : 2;
    auto text = [&](Column c) {
      const std::string t = cell(c);
      // A blank text is stored as a single space, and a blank number as 0.
      return sql::Value(t.empty() ? std::string(" ") : t);
    };
    auto number = [&](Column c) {
      const std::string t = cell(c);
      return sql::Value(t.empty() ? 0.0 : common::ToNumber(t));
    };
    const std::string date = cell(colDate);
    // lngRowID keeps the grid order.
    rs["lngRowID"] = sql::Value(i);
    rs["bytTypeID"] = sql::Value(typeID);
    rs["strFixedName"] = text(colName);
    rs["lngFixedTypeID"] = sql::Value(rec.fixedTypeID);
    rs["strFixedStyle"] = text(colStyle);
    rs["strUnit"] = text(colUnit);
    rs["dblQuantity"] = number(colQuantity);
    rs["dblAmount"] = number(colAmount);
    rs["strStock"] = text(colLocation);
    rs["lngDepartmentID"] = sql::Value(rec.departmentID);
    rs["strCustomerName"] = text(colSupplier);
    // A blank date is stored as a single space, any other as YYYY-MM-DD.
    rs["strDate"] = sql::Value(date.empty() ? std::string(" ") : common::Format(std::string_view(date), "YYYY-MM-DD"));
    rs["lngFixedAccountID"] = sql::Value(fixedAccount);
    rs["lngDeprectionAccountID"] = sql::Value(deprectionAccount);
    rs["lngOrganizationID"] = sql::Value(static_cast<std::int64_t>(org));
    rs["lngLocationID"] = sql::Value(rec.locationID);
    rs.Update();
  }
  // There is at least one data row here, so pop_back drops the trailing comma; e.g. "( 57,88,"
  // becomes "( 57,88 )".
  kept = base::Trim(kept);
  kept.pop_back();
  kept += " )";
  conn.Execute(" DELETE FROM ProjFinalFixed " + where + shown + " AND ProjFinalFixed.lngProjFinalFixedID NOT IN " +
               kept);
}

}  // namespace items
