// The item property card's grid pages: the estimate, finance, indicator and cost grids, their editors and
// checks while editing, the list-edit menu and the row operations.
#include <exception>
#include <string>

#include "base/Decimal.h"
#include "base/Text.h"
#include "common/Number.h"
#include "common/DbcsString.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/VbText.h"
#include "grid/Grid.h"
#include "grid/ListSet.h"
#include "host/BaseService.h"
#include "host/Organization.h"
#include "items/frmProjectItemPropertiy.h"
#include "sql/Connection.h"
#include "ui/Keys.h"
#include "ui/Services.h"

namespace items {
namespace {

// Builds and runs the four grid pages of the item card. Each Load method calls SetUpGrid, which
// turns redraw off and binds a fresh grid engine. It then fills rows from a query through NextRow
// and ends with FinishGrid, which restores the alignments, attaches cell editors unless the item
// is finalized, and turns redraw back on. Grid_DataValid is wired to every engine and checks each
// edit against the amount limit and kTextRules. Columns are found by header title, so the titles
// used here and in the save code must match.
constexpr int kLeft = ui::flexAlignLeftCenter;
constexpr int kRight = ui::flexAlignRightCenter;

// Text columns checked while editing: the byte length they take and the message for a text that is
// already in another row (none: no check).
struct TextRule {
  int page;
  const char* title;
  int maxBytes;
  const char* tooLong;
  const char* twin;
};
// Grid_DataValid applies the first entry whose page and title match the edited column, and a null
// twin message, as for the unit, skips the duplicate check. On page 3 the unit rule's title 单位 is
// a prefix of both 单位 and 单位价值(元). FindColumn returns the lower column, so the rule lands on 单位.
constexpr TextRule kTextRules[] = {
    {1, "批准概算及批准追加减单位、日期及文号", 255,
     "录入的“批准概算及批准追加减单位、日期及文号”不能超过255个字符，请重新录入。",
     "‘批准概算及批准追加减单位、日期及文号’内容重复，请重新录入。"},
    {2, "项目", 40, "录入的“项目”不能超过40个字符，请重新录入。", "‘项目’内容重复，请重新录入。"},
    {3, "名称", 80, "录入的“名称”不能超过80个字符，请重新录入。", "‘名称’内容重复，请重新录入。"},
    {3, "单位", 16, "录入的“单位”不能超过16个字符，请重新录入。", nullptr},
};


// Text that does not parse as a decimal counts as zero, so AmountText drops it as well.
bool IsZeroText(const std::string& text) {
  base::Decimal d;
  return !base::Decimal::Parse(text, d) || d.IsZero();
}

}  // namespace

// Compares the start of each trimmed header in row 0, ignoring case, and returns the lowest
// matching column. When nothing matches it returns 0, so a missing title lands on the ID column.
// For example, on the open cost grid, which has no 账面金额 header, the lookup gives 0.
int frmProjectItemPropertiy::FindColumn(const ui::FlexGrid& grid, std::string_view title) {
  const std::string wanted = base::Upper(title);
  for (int c = 0; c < grid.Cols(); ++c)
    if (base::Upper(base::Trim(grid.TextMatrix(0, c))).starts_with(wanted)) return c;
  return 0;
}

frmProjectItemPropertiy::Page& frmProjectItemPropertiy::PageOf(int page) {
  // There is no range check; every caller in this document passes pages 1 to 4.
  return pages_[page];
}

std::string frmProjectItemPropertiy::AmountText(double value) const {
  // Zero gives an empty cell. The formatted text is checked again, so a value that rounds to zero
  // under amountFormat_ also shows empty: 0.001 under a two-decimal format becomes 0.00 and is
  // dropped.
  if (value == 0) return {};
  std::string text = common::Format(value, amountFormat_);
  return IsZeroText(text) ? std::string() : text;
}

// ---------------------------------------------------------------- common set-up

void frmProjectItemPropertiy::SetUpGrid(int page, const Column* columns, int count) {
  Page& p = PageOf(page);
  ui::FlexGrid& g = *p.flex;
  // Redraw stays off until FinishGrid, so the rows a Load method writes between the two calls are
  // painted only once.
  g.SetRedraw(false);
  // The old engine is destroyed before the new one is bound to the same grid. The new engine is
  // stored into the page only after its events are connected.
  p.cls->reset();
  auto cls = std::make_unique<grid::Grid>(gridHost_);
  cls->SetGrid(&g);
  cls->SetForm(this);
  cls->ListSet().SetListID(grid::kNoStoredList);
  g.SetCols(count);
  g.SetRows(1);  // a fresh empty data row, whatever the grid held before
  g.SetRows(2);
  cls->ListSet().SetFieldCount(g.Cols() - 1);
  for (int c = 0; c < count; ++c) {
    g.SetColAlignment(c, columns[c].alignment);
    g.SetColWidth(c, columns[c].width);
    g.SetTextMatrix(0, c, columns[c].title);
  }
  // Every page checks its edits through Grid_DataValid. Page 1 also recomputes the adjusted amount
  // after a save, and page 4 totals the parent cost rows again.
  cls->DataValid.Connect([this, page](bool& blnCancel) { Grid_DataValid(page, blnCancel); });
  if (page == 1) cls->AfterSave.Connect([this] { mclsDesgGrid_AfterSave(); });
  if (page == 4) cls->AfterSave.Connect([this] { SumCostParents(); });
  *p.cls = std::move(cls);
}

void frmProjectItemPropertiy::FinishGrid(int page, const Column* columns, int count) {
  Page& p = PageOf(page);
  ui::FlexGrid& g = *p.flex;
  grid::Grid& cls = **p.cls;
  cls.SetupStyle();
  // The list settings carry no field types, so the engine aligns every column left: the card's own
  // alignments go back on.
  for (int c = 0; c < count; ++c) g.SetColAlignment(c, columns[c].alignment);
  // Editors are attached only when the item is not finalized. On page 3 one text editor serves
  // both name and unit, and one amount editor serves both quantity and unit value.
  if (!finalized_) {
    switch (page) {
      case 1:
        cls.SetEditText("批准概算及批准追加减单位、日期及文号", "", "", "", &txtDesg);
        for (const char* t : {"批准数", "追加数", "追减数"}) cls.SetEditText(t, "", "", "", &curDesg);
        break;
      case 2:
        cls.SetEditText("项目", "", "", "", &txtAcnt);
        cls.SetEditText("金额(元)", "", "", "", &curAcnt);
        break;
      case 3:
        cls.SetEditText("名称", "", "", "", &txtTag);
        cls.SetEditText("单位", "", "", "", &txtTag);
        cls.SetEditText("数量", "", "", "", &curTag);
        cls.SetEditText("单位价值(元)", "", "", "", &curTag);
        break;
      case 4:
        // On the cost page only the 概算金额 column gets an editor, passed together with the 末级 title
        // and "1". Code, name and book amount get none.
        cls.SetEditText("概算金额", "", "末级", "1", &curCost);
        break;
      default:
        break;
    }
  }
  g.SetRedraw(true);
}

// ---------------------------------------------------------------- loading the pages

namespace {

// Writes a result row into a new grid row: the first result row replaces the empty row.
int NextRow(ui::FlexGrid& g, bool& first) {
  // The first result row shrinks the grid to its header, dropping the placeholder row from
  // SetUpGrid; with no results that empty row stays. For example, two results fill rows 1 and 2,
  // and Rows() ends at 3.
  if (first) {
    g.SetRows(1);
    first = false;
  }
  g.SetRows(g.Rows() + 1);
  return g.Rows() - 1;
}

std::string TrimmedOrEmpty(const sql::Value& v) {
  // Null and blank text both give an empty cell.
  return v.IsNull() || base::IsBlank(v.AsText()) ? std::string() : base::Trim(v.AsText());
}

std::string IdText(const sql::Value& v) {
  // A null or zero ID gives an empty cell.
  return v.IsNull() || v.AsInt() == 0 ? std::string() : v.AsText();
}

}  // namespace

void frmProjectItemPropertiy::LoadEstimateGrid() {
  static const Column cols[] = {
      {"ID", 0, kLeft},        {"批准概算及批准追加减单位、日期及文号", 3350, kLeft},
      {"批准数", 850, kRight}, {"追加数", 850, kRight},
      {"追减数", 850, kRight}, {"调整后金额", 1000, kRight}};
  SetUpGrid(1, cols, 6);
  ui::FlexGrid& g = msgDesg;
  // Rows are read for every organization in the ID list built from the current one, not only for
  // the current organization.
  const std::string orgs = m_.clsBase->Organization().OrganizationIDList(common::OrganizationID(m_));
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinalDesg.lngClassID2, ProjFinalDesg.strCDN, ProjFinalDesg.dblPass,"
      " ProjFinalDesg.dblAdd, ProjFinalDesg.dblDec "
      " FROM ProjFinalDesg Where ProjFinalDesg.lngClassID2= " +
      std::to_string(itemID_) + " And ProjFinalDesg.lngOrganizationID IN " + orgs);
  const int cID = FindColumn(g, "ID"), cText = FindColumn(g, "批准概算及批准追加减单位、日期及文号"),
            cPass = FindColumn(g, "批准数"), cAdd = FindColumn(g, "追加数"), cDec = FindColumn(g, "追减数"),
            cAdjusted = FindColumn(g, "调整后金额");
  bool first = true;
  for (; !rs.Eof(); rs.MoveNext()) {
    const int r = NextRow(g, first);
    const double pass = rs.Get("dblPass").AsDouble(), add = rs.Get("dblAdd").AsDouble(),
                 dec = rs.Get("dblDec").AsDouble();
    g.SetTextMatrix(r, cID, IdText(rs.Get("lngClassID2")));
    g.SetTextMatrix(r, cText, TrimmedOrEmpty(rs.Get("strCDN")));
    g.SetTextMatrix(r, cPass, AmountText(pass));
    g.SetTextMatrix(r, cAdd, AmountText(add));
    g.SetTextMatrix(r, cDec, AmountText(dec));
    // The adjusted amount is derived, not stored: 1000 approved, 200 added and 50 cut show 1150.
    // mclsDesgGrid_AfterSave repeats this sum after an edit.
    g.SetTextMatrix(r, cAdjusted, AmountText(pass + add - dec));
  }
  FinishGrid(1, cols, 6);
}

void frmProjectItemPropertiy::LoadFinanceGrid() {
  static const Column cols[] = {{"ID", 0, kLeft}, {"项目", 3000, kLeft}, {"金额(元)", 3000, kRight}};
  SetUpGrid(2, cols, 3);
  ui::FlexGrid& g = msgAcnt;
  const std::string orgs = m_.clsBase->Organization().OrganizationIDList(common::OrganizationID(m_));
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinalAcnt.lngClassID2, ProjFinalAcnt.strItemName, ProjFinalAcnt.dblAmount"
      " FROM ProjFinalAcnt Where ProjFinalAcnt.lngClassID2= " +
      std::to_string(itemID_) + " And ProjFinalAcnt.lngOrganizationID IN " + orgs);
  const int cID = FindColumn(g, "ID"), cName = FindColumn(g, "项目"), cAmount = FindColumn(g, "金额(元)");
  bool first = true;
  for (; !rs.Eof(); rs.MoveNext()) {
    const int r = NextRow(g, first);
    g.SetTextMatrix(r, cID, IdText(rs.Get("lngClassID2")));
    g.SetTextMatrix(r, cName, TrimmedOrEmpty(rs.Get("strItemName")));
    g.SetTextMatrix(r, cAmount, AmountText(rs.Get("dblAmount").AsDouble()));
  }
  FinishGrid(2, cols, 3);
}

void frmProjectItemPropertiy::LoadIndicatorGrid() {
  static const Column cols[] = {{"ID", 0, kLeft},
                                {"名称", 1600, kLeft},
                                {"单位", 1600, kLeft},
                                {"数量", 1600, kRight},
                                {"单位价值(元)", 1600, kRight}};
  SetUpGrid(3, cols, 5);
  ui::FlexGrid& g = msgTag;
  const std::string orgs = m_.clsBase->Organization().OrganizationIDList(common::OrganizationID(m_));
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinalTag.lngClassID2, ProjFinalTag.strName, ProjFinalTag.strUnit, "
      " ProjFinalTag.dblQuantity, ProjFinalTag.dblPrice"
      " FROM ProjFinalTag Where ProjFinalTag.lngClassID2= " +
      std::to_string(itemID_) + " And ProjFinalTag.lngOrganizationID IN " + orgs);
  const int cID = FindColumn(g, "ID"), cName = FindColumn(g, "名称"), cUnit = FindColumn(g, "单位"),
            cQuantity = FindColumn(g, "数量"), cPrice = FindColumn(g, "单位价值(元)");
  bool first = true;
  for (; !rs.Eof(); rs.MoveNext()) {
    const int r = NextRow(g, first);
    g.SetTextMatrix(r, cID, IdText(rs.Get("lngClassID2")));
    g.SetTextMatrix(r, cName, TrimmedOrEmpty(rs.Get("strName")));
    // The unit is written as stored, without the trimming and null check the other text columns
    // get.
    g.SetTextMatrix(r, cUnit, rs.Get("strUnit").AsText());
    g.SetTextMatrix(r, cQuantity, AmountText(rs.Get("dblQuantity").AsDouble()));
    g.SetTextMatrix(r, cPrice, AmountText(rs.Get("dblPrice").AsDouble()));
  }
  FinishGrid(3, cols, 5);
}

void frmProjectItemPropertiy::LoadCostGrid() {
  static const Column open[] = {{"ID", 0, kLeft},
                                {"末级", 0, kLeft},
                                {"建设成本项目编码", 2200, kLeft},
                                {"建设成本项目名称", 2200, kLeft},
                                {"概算金额", 1600, kRight}};
  static const Column closed[] = {{"ID", 0, kLeft},
                                  {"末级", 0, kLeft},
                                  {"建设成本项目编码", 2200, kLeft},
                                  {"建设成本项目名称", 2200, kLeft},
                                  {"账面金额", 1200, kRight},
                                  {"概算金额", 1200, kRight}};
  // A finalized item shows the book amount as an extra column before the estimate.
  const Column* cols = finalized_ ? closed : open;
  const int count = finalized_ ? 6 : 5;
  SetUpGrid(4, cols, count);
  ui::FlexGrid& g = msgCost;
  const std::string org = std::to_string(common::OrganizationID(m_));
  // With loading_ set, the grid shows the item's stored leaf cost lines with their amounts.
  // Otherwise it lists every active leaf cost item of the organization with zero amounts. The page
  // 4 menu command reloads with whichever value loading_ holds at that moment.
  const std::string sql =
      loading_
          ? "SELECT ProjFinalCost.lngBuildCostID ,BuildCost.blnIsDetail, BuildCost.strBuildCostCode, "
            "BuildCost.strBuildCostName,"
            " ProjFinalCost.dblAmount, ProjFinalCost.dblBudgetaryAmount "
            " FROM ProjFinalCost,BuildCost Where  ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID "
            " AND BuildCost.blnIsDetail =1 AND BuildCost.lngOrganizationID = " +
                org + " And ProjFinalCost.lngClassID2= " + std::to_string(itemID_) +
                " ORDER BY BuildCost.strBuildCostCode "
          : "SELECT BuildCost.lngBuildCostID, BuildCost.blnIsDetail,BuildCost.strBuildCostCode, "
            "BuildCost.strBuildCostName, 0 AS dblAmount, 0 AS dblBudgetaryAmount "
            " FROM BuildCost Where BuildCost.lngOrganizationID = " +
                org +
                " And BuildCost.blnIsInActive =0 AND BuildCost.blnIsDetail =1 "
                " Order By BuildCost.strBuildCostCode";
  sql::Resultset rs = common::Conn(m_).OpenResultset(sql);
  const int cID = FindColumn(g, "ID"), cDetail = FindColumn(g, "末级"),
            cCode = FindColumn(g, "建设成本项目编码"), cName = FindColumn(g, "建设成本项目名称"),
            cBook = FindColumn(g, "账面金额"), cBudget = FindColumn(g, "概算金额");
  bool first = true;
  for (; !rs.Eof(); rs.MoveNext()) {
    const int r = NextRow(g, first);
    const sql::Value& id = rs.Get("lngBuildCostID");
    // A null ID leaves the cell empty; unlike IdText, a zero ID is still written.
    if (!id.IsNull()) g.SetTextMatrix(r, cID, id.AsText());
    g.SetTextMatrix(r, cDetail, rs.Get("blnIsDetail").AsText());
    g.SetTextMatrix(r, cCode, TrimmedOrEmpty(rs.Get("strBuildCostCode")));
    g.SetTextMatrix(r, cName, TrimmedOrEmpty(rs.Get("strBuildCostName")));
    if (finalized_) g.SetTextMatrix(r, cBook, AmountText(rs.Get("dblAmount").AsDouble()));
    g.SetTextMatrix(r, cBudget, AmountText(rs.Get("dblBudgetaryAmount").AsDouble()));
  }
  // Parent totals are filled in before FinishGrid turns drawing back on.
  SumCostParents();
  FinishGrid(4, cols, count);
}

// Every cost item that is not a leaf shows the total estimate of the leaves under it.
void frmProjectItemPropertiy::SumCostParents() {
  ui::FlexGrid& g = msgCost;
  const int cDetail = FindColumn(g, "末级"), cCode = FindColumn(g, "建设成本项目编码"),
            cBudget = FindColumn(g, "概算金额");
  for (int r = 1; r < g.Rows(); ++r) {
    // Rows whose 末级 value is not 0 are skipped, and only rows whose value is exactly 1 are added
    // up below.
    if (common::TextToDouble(m_, g.TextMatrix(r, cDetail)) != 0) continue;
    // The dash keeps other codes out. For parent 01, the leaves 01-01 at 300 and 01-02-03 at 200
    // give 500, while 010 is not counted. Leaves at any depth below the parent count.
    const std::string under = base::Trim(g.TextMatrix(r, cCode)) + "-";
    double total = 0;
    for (int k = 1; k < g.Rows(); ++k)
      if (common::TextToDouble(m_, g.TextMatrix(k, cDetail)) == 1 &&
          base::Trim(g.TextMatrix(k, cCode)).starts_with(under))
        total += common::TextToDouble(m_, g.TextMatrix(k, cBudget));
    // A zero total shows as an empty cell through AmountText.
    g.SetTextMatrix(r, cBudget, AmountText(total));
  }
}

// ---------------------------------------------------------------- checks while editing

void frmProjectItemPropertiy::Grid_DataValid(int page, bool& blnCancel) {
  Page& p = PageOf(page);
  grid::Grid* cls = p.cls->get();
  if (!cls) return;
  // Only the editor currently open is checked; with no editor open nothing happens.
  ui::Control* open = cls->EditText();
  if (open && open == p.amountEditor) {
    ui::CalEdit& e = *p.amountEditor;
    base::Decimal d;
    // An unparsable or zero amount is emptied and accepted. A value over the limit is refused
    // through blnCancel. Any other value is reformatted with amountFormat_.
    if (!base::Decimal::Parse(base::Trim(e.Text()), d) || d.IsZero()) {
      e.SetText("");
    } else if (common::AboveAmountLimit(d)) {
      Msg("录入数据超长，请重新录入。", ui::vbInformation);
      e.SetText("");
      blnCancel = true;
      return;
    } else {
      e.SetText(common::Format(d, amountFormat_));
    }
  }
  // The text checks run only when the open editor is this page's text editor, so an amount edit or
  // a page without a text editor stops here.
  if (!open || open != p.textEditor) return;
  ui::FlexGrid& g = *p.flex;
  ui::TEdit& e = *p.textEditor;
  for (const TextRule& rule : kTextRules) {
    if (rule.page != page || FindColumn(g, rule.title) != g.Col()) continue;
    const std::string text = base::Trim(e.Text());
    // An empty entry passes without the length or duplicate checks.
    if (text.empty()) return;
    if (common::StrLen(text) > rule.maxBytes) {
      Msg(rule.tooLong, ui::vbInformation);
      e.SetText("");
      // A text that is too long is cleared, and blnCancel refuses the edit.
      blnCancel = true;
      return;
    }
    // Duplicates are looked for only when the rule has a message and the grid has at least two
    // data rows. The row being edited is skipped. A duplicate empties the editor but does not set
    // blnCancel.
    if (!rule.twin || g.Rows() - 1 < 2) return;
    for (int r = 1; r < g.Rows(); ++r) {
      if (r == g.Row()) continue;
      const std::string cell = base::Trim(g.TextMatrix(r, g.Col()));
      if (!cell.empty() && cell == text) {
        Msg(rule.twin, ui::vbInformation);
        e.SetText("");
        return;
      }
    }
    return;
  }
}

void frmProjectItemPropertiy::mclsDesgGrid_AfterSave() {
  ui::FlexGrid& g = msgDesg;
  const int r = g.Row();
  // Row 0 is the header, so nothing is recomputed when no data row is current.
  if (r < 1) return;
  auto value = [&](const char* title) {
    return common::TextToDouble(m_, g.TextMatrix(r, FindColumn(g, title)));
  };
  g.SetTextMatrix(r, FindColumn(g, "调整后金额"),
                  AmountText(value("批准数") + value("追加数") - value("追减数")));
}

// ---------------------------------------------------------------- the list-edit menu

void frmProjectItemPropertiy::ShowListEditMenu() {
  // Tab 0 holds the general fields and has no list menu; tabs 1 to 4 are the grid pages.
  const int page = sstItem.Tab();
  if (page < 1 || page > 4) return;
  BuildListEditMenu(page);
  PopupMenu(mnuListEdit);
}

CommandTable frmProjectItemPropertiy::ListEditCommands(int page) {
  // The table is indexed by page, with entry 0 unused; each pair is the insert caption and the
  // delete caption.
  static const char* captions[5][2] = {{"", ""},
                                       {"插入设计概算(&A)", "删除设计概算(&D)"},
                                       {"插入财务情况(&A)", "删除财务情况(&D)"},
                                       {"插入经济指标(&A)", "删除经济指标(&D)"},
                                       {"更新成本概算(&A)", "删除成本概算(&D)"}};
  // Only the total project's cost estimate can be edited, and nothing of a finalized item.
  auto allowed = [this, page] { return !finalized_ && (page != 4 || projectType_ == 1); };
  // Delete is enabled under the same rule as insert, and only while the grid has at least one data
  // row.
  return {
      {captions[page][0], allowed,
       [this, page] {
         if (page != 4) {
           InsertPageRow(page);
           return;
         }
         // On page 4 the insert entry reloads the cost grid from the database instead of adding a
         // row. If loading throws, the redraw that SetUpGrid turned off is turned back on.
         try {
           LoadCostGrid();
         } catch (const std::exception&) {
           msgCost.SetRedraw(true);
         }
       }},
      {captions[page][1], [this, page, allowed] { return allowed() && PageOf(page).flex->Rows() > 1; },
       [this, page] { DeleteCurrentRow(page); }},
  };
}

void frmProjectItemPropertiy::BuildListEditMenu(int page) {
  // Entries above 1 are unloaded and entry 1 is loaded if missing. The two commands' captions and
  // enabled states are then applied.
  mnuListEditMenu.UnloadAbove(1);
  if (!mnuListEditMenu.Exists(1)) mnuListEditMenu.Load(1);
  const CommandTable commands = ListEditCommands(page);
  SetCaptions(mnuListEditMenu, commands);
  SetEnabledStates(mnuListEditMenu, commands);
}

void frmProjectItemPropertiy::mnuListEditMenu_Click(int index) {
  // The card is marked changed on any click, even when the item is finalized and nothing else
  // happens.
  changed_ = true;
  if (finalized_) return;
  const int page = sstItem.Tab();
  if (page < 1 || page > 4) return;
  RunCommand(ListEditCommands(page), index);
}

// ---------------------------------------------------------------- rows

bool frmProjectItemPropertiy::IsRowBlank(const ui::FlexGrid& flex, int row) {
  // Every column counts, including the ID column, so a row that holds only an ID is not blank.
  for (int c = 0; c < flex.Cols(); ++c)
    if (!flex.TextMatrix(row, c).empty()) return false;
  return true;
}

void frmProjectItemPropertiy::InsertPageRow(int page) {
  Page& p = PageOf(page);
  ui::FlexGrid& g = *p.flex;
  // A rowLimit of 0 means no limit here. The data row count is Rows() minus the header.
  if (p.rowLimit > 0 && g.Rows() - 1 >= p.rowLimit) {
    Msg(p.rowLimitMessage, ui::vbInformation);
    return;
  }
  // The amount editor is used without a null check, while the text editor may be missing.
  const bool editing = (p.textEditor && p.textEditor->Visible()) || p.amountEditor->Visible();
  if (editing) {
    // Leaving the cell makes the grid engine save the open edit.
    const int col = g.Col();
    // Moves to column 0, or to the last column when already at 0, and then back, so the column
    // always really changes.
    g.SetCol(col == 0 ? g.Cols() - 1 : 0);
    g.SetCol(col);
    if (p.textEditor) p.textEditor->SetVisible(false);
    p.amountEditor->SetVisible(false);
  }
  InsertGridRow(g);
}

void frmProjectItemPropertiy::InsertGridRow(ui::FlexGrid& g) {
  try {
    // finish selects column 1 and focuses the grid. Any error in the row work below is swallowed.
    auto finish = [&g] {
      g.SetCol(1);
      g.SetFocus();
    };
    const int current = g.Row();
    // A blank current row is reused first, then the first blank row anywhere, and only then is a
    // row added.
    if (current >= 1 && IsRowBlank(g, current)) return finish();
    for (int r = 1; r < g.Rows(); ++r)
      if (IsRowBlank(g, r)) {
        g.SetRow(r);
        return finish();
      }
    const int last = g.Rows() - 1;
    g.SetRows(g.Rows() + 1);
    // When the last row is current, the new row at the end is selected. Otherwise the rows from
    // the current one down move one row lower and the current row is cleared, so the selection
    // stays on it. For example, with three data rows and row 2 current, old rows 2 and 3 move to 3
    // and 4, and row 2 becomes blank.
    if (current == last) {
      g.SetRow(g.Rows() - 1);
    } else {
      // The blank row goes above the current one.
      for (int r = g.Rows() - 1; r > current; --r)
        for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(r, c, g.TextMatrix(r - 1, c));
      for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(current, c, "");
    }
    finish();
  } catch (...) {
  }
}

void frmProjectItemPropertiy::DeleteCurrentRow(int page) {
  Page& p = PageOf(page);
  // Both editors are hidden only when the page has a text editor; on a page without one the amount
  // editor is left as it is.
  if (p.textEditor) {
    p.textEditor->SetVisible(false);
    p.amountEditor->SetVisible(false);
  }
  DeleteGridRow(*p.flex);
}

void frmProjectItemPropertiy::DeleteGridRow(ui::FlexGrid& g) {
  // A data row must be selected, and the user confirms the deletion by row number before anything
  // is removed.
  if (g.Rows() <= 1 || g.Row() < 1) return;
  const int row = g.Row();
  if (Msg("你确实要删除第“" + std::to_string(row) + "”行的数据？", ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
    return;
  RemoveGridRow(g, row);
}

void frmProjectItemPropertiy::RemoveGridRow(ui::FlexGrid& g, int row) {
  // Removing the only data row leaves just the header, not the empty placeholder row that
  // SetUpGrid creates.
  if (g.Rows() == 2) {
    g.SetRows(1);
    return;
  }
  // The rows below move up one place and the last row is dropped.
  for (int r = row; r < g.Rows() - 1; ++r)
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(r, c, g.TextMatrix(r + 1, c));
  g.SetRows(g.Rows() - 1);
}

void frmProjectItemPropertiy::DropBlankRows() {
  for (int page = 1; page <= 4; ++page) {
    ui::FlexGrid& g = *PageOf(page).flex;
    // Only the first blank row of each page is removed per call.
    for (int r = 1; r < g.Rows(); ++r)
      if (IsRowBlank(g, r)) {
        RemoveGridRow(g, r);
        break;
      }
  }
}

}  // namespace items
