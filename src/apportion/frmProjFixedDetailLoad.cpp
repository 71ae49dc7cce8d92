// The asset detail window's lists and loading: the project and cost-item boxes, the editors' lists, the
// grid's columns and rows, and where the user has moved the columns.
#include <exception>
#include <string>

#include "apportion/frmProjFixedDetail.h"
#include "apportion/frmProjFixedDetailSql.h"
#include "base/Text.h"
#include "common/Format.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Number.h"
#include "common/VbText.h"
#include "grid/Grid.h"
#include "grid/ListSet.h"
#include "host/BaseService.h"
#include "host/Operator.h"
#include "sql/Connection.h"

namespace items {
namespace {

constexpr int kLeft = ui::flexAlignLeftCenter;
constexpr int kRight = ui::flexAlignRightCenter;

// Title, width and alignment of one grid column at load.
struct ColumnLook {
  const char* title;
  int width;
  int alignment;
};
// Indexed by the Column enum, so the order must match it. The ID column has width 0, which hides
// it. BindEditors and MapColumns find columns by these titles.
constexpr ColumnLook kLook[frmProjFixedDetail::kColumns] = {
    {"ID", 0, kLeft},           {"资产类型", 1200, kLeft},   {"资产名称", 1200, kLeft},
    {"固资类型", 1200, kLeft},  {"规格型号", 1200, kLeft},   {"单位", 1200, kLeft},
    {"数量", 1200, kRight},     {"原始价值", 1200, kRight},  {"所在地点", 1200, kLeft},
    {"使用科室", 1200, kLeft},  {"供应商", 1200, kLeft},     {"增加日期", 1200, kRight},
    {"分摊后金额", 1600, kRight}, {"摊入财务费", 1600, kRight}, {"摊入建管费", 1600, kRight},
};

// A null value gives an empty string; any other value is trimmed text.
std::string Trimmed(const sql::Value& v) {
  return v.IsNull() ? std::string() : base::Trim(v.AsText());
}

// Code and name of a reference, trimmed; blank when both are.
std::string CodeAndName(const sql::Value& code, const sql::Value& name) {
  // For example, code "01" and name "Office" give "01 Office"; code "01" with a null name gives
  // "01".
  return base::Trim(Trimmed(code) + " " + Trimmed(name));
}

std::int32_t IdOf(const sql::Value& v) {
  // Null gives 0; any other value is narrowed to 32 bits.
  return v.IsNull() ? 0 : static_cast<std::int32_t>(v.AsInt());
}

}  // namespace

std::string FixedDetailTypeText(int typeID) {
  // Types 2 and 4 both show as deferred assets. Any type other than 1 to 4 shows blank.
  switch (typeID) {
    case 1:
      return kFixedAsset;
    case 2:
    case 4:
      return kDeferredAsset;
    case 3:
      return kIntangibleAsset;
    default:
      return {};
  }
}

// Each saved column in kSavedColumns order is followed by \x1f, and null is written as \x01, so
// null and empty text compare differently. TakeSnapshot stores these texts by ID.
std::string FixedDetailRowText(const sql::Resultset& rs) {
  std::string text;
  for (const char* col : kSavedColumns) {
    const sql::Value& v = rs.Get(col);
    text += (v.IsNull() ? std::string("\x01") : v.AsText()) + '\x1f';
  }
  return text;
}

// ---------------------------------------------------------------- the boxes

void frmProjFixedDetail::FillBox(ui::ListText& box, const std::string& sql) {
  // Each data row holds the ID text, code and name, with the ID as the item ID. Three command rows
  // with ID 0 always follow, so a box with real entries has more than three.
  box.ClearRefer();
  box.SetShowCols("1,2,3");
  sql::Resultset rs = common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic);
  for (; !rs.Eof(); rs.MoveNext())
    box.AddRefer({rs.Get(0).AsText(), Trimmed(rs.Get(1)), Trimmed(rs.Get(2))}, rs.Get(0).AsInt());
  // The box's commands: a new card, the chosen card edited or deleted.
  for (const char* command : {"<新增>", "<修改>", "<删除>"}) box.AddRefer({"0", command}, 0);
}

void frmProjFixedDetail::FillProjectList() {
  const std::string org = std::to_string(common::OrganizationID(m_));
  // Lists this organization's detail, active projects whose final account has project type 2 or 3,
  // ordered by code.
  FillBox(ltxtItem,
          "SELECT Class2.lngClassID, Class2.strClassCode, Class2.strClassName "
          " FROM ProjFinal,Class2 WHERE ProjFinal.lngClassID2 = Class2.lngClassID And ProjFinal.lngOrganizationID = " +
              org +
              " AND Class2.blnIsDetail=1 AND Class2.blnIsInActive =0 AND ProjFinal.bytProjectType In (2,3) "
              " ORDER BY Class2.strClassCode ");
  // Only the three command rows means there is no project; nothing is selected and the default is
  // left as it was.
  if (ltxtItem.ReferCount() <= 3) return;
  // With no current project, the first project becomes the default and the caller selects it.
  // Otherwise the current project is reselected.
  if (projectID_ <= 0)
    defaultProject_ = static_cast<std::int32_t>(ltxtItem.ReferID(0));
  else
    ltxtItem.ReferRowID(projectID_);
}

void frmProjFixedDetail::FillCostItemList() {
  const std::string org = std::to_string(common::OrganizationID(m_));
  // Lists this organization's detail, active cost items that are attached to the current project
  // through ProjFinalCost, ordered by code.
  FillBox(ltxtBuild,
          "SELECT BuildCost.lngBuildCostID, BuildCost.strBuildCostCode, BuildCost.strBuildCostName"
          " FROM ProjFinalCost,BuildCost Where BuildCost.blnIsDetail =1 AND BuildCost.blnIsInActive =0 "
          " AND ProjFinalCost.lngBuildCostID = BuildCost.lngBuildCostID "
          " AND BuildCost.lngOrganizationID = " +
              org + " And ProjFinalCost.lngClassID2= " + std::to_string(projectID_) +
              " Order By BuildCost.strBuildCostCode");
  // With no cost items, the default is unchanged and nothing is selected.
  if (ltxtBuild.ReferCount() <= 3) return;
  // Unlike projects, the first cost item is both recorded as the default and selected straight
  // away.
  defaultCostItem_ = static_cast<std::int32_t>(ltxtBuild.ReferID(0));
  ltxtBuild.ReferRow(0);
}

// ---------------------------------------------------------------- the editors' lists

void frmProjFixedDetail::FillEditorList(int kind) {
  // Kind 1 is a fixed list of the three type captions, preset to fixed asset. Kinds 2 to 4 read
  // FixedType, Department or Location. Any other kind leaves the editor list untouched.
  if (kind == 1) {
    ltxtInput.ClearRefer();
    ltxtInput.SetShowCols("1");
    for (const char* type : {kFixedAsset, kDeferredAsset, kIntangibleAsset}) ltxtInput.AddRefer(type);
    ltxtInput.SetText(kFixedAsset);
    return;
  }
  // Indexed by kind; entries 0 and 1 are not used.
  static const char* const tables[] = {"", "", "FixedType", "Department", "Location"};
  if (kind < 2 || kind > 4) return;
  // The operator's data-right condition for the table is appended with And; a blank condition adds
  // nothing.
  std::string condition = m_.clsBase->Operator().DataRightCondition(tables[kind]);
  condition = base::IsBlank(condition) ? std::string() : " And " + condition;
  std::string sql;
  switch (kind) {
    case 2:
      sql = "SELECT FixedType.lngFixedTypeID, FixedType.strFixedTypeCode, FixedType.strFixedTypeName"
            " FROM FixedType WHERE FixedType.blnIsDetail=1 AND FixedType.blnIsInActive =0 " +
            condition + " Order BY FixedType.strFixedTypeCode";
      break;
    case 3:
      sql = "SELECT Department.lngDepartmentID, Department.strDepartmentCode, Department.strDepartmentName"
            " FROM Department WHERE Department.blnIsInActive=0 AND Department.blnIsDetail=1" +
            condition + " ORDER BY Department.strDepartmentCode";
      break;
    default:
      sql = "SELECT Location.lngLocationID, Location.strLocationCode, Location.strLocationName"
            " FROM Location WHERE Location.blnIsInActive=0 AND Location.blnIsDetail=1" +
            condition + " ORDER BY Location.strLocationCode";
      break;
  }
  // Same row shape as FillBox, but without the command rows.
  ltxtInput.ClearRefer();
  ltxtInput.SetShowCols("1,2,3");
  sql::Resultset rs = common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic);
  for (; !rs.Eof(); rs.MoveNext())
    ltxtInput.AddRefer({rs.Get(0).AsText(), Trimmed(rs.Get(1)), Trimmed(rs.Get(2))}, rs.Get(0).AsInt());
}

// ---------------------------------------------------------------- loading the grid

bool frmProjFixedDetail::IsProjectFinalised(std::int32_t project) {
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT ProjFinal.lngClassID2, ProjFinal.strFinalDate"
      " FROM ProjFinal Where lngOrganizationID = " +
          std::to_string(common::OrganizationID(m_)) + " And ProjFinal.lngClassID2 = " + std::to_string(project),
      sql::rdOpenStatic);
  // A project with no ProjFinal row counts as not finalised. Otherwise it is finalised when
  // strFinalDate is set and not blank.
  if (rs.Eof()) return false;
  const sql::Value& date = rs.Get("strFinalDate");
  return !date.IsNull() && !base::IsBlank(date.AsText());
}

std::string frmProjFixedDetail::AmountText(double value) const {
  // Zero shows as blank.
  if (value == 0) return {};
  const std::string text = common::Format(value, amountFormat_);
  // A value that formats to zero also shows blank. For example, 0.004 with a two-decimal format
  // becomes "0.00", which reads back as 0.
  return common::ToNumber(text) == 0 ? std::string() : text;
}

void frmProjFixedDetail::SetUpColumns() {
  ui::FlexGrid& g = msgItem;
  for (int c = 0; c < kColumns; ++c) {
    g.SetColAlignment(c, kLook[c].alignment);
    g.SetColWidth(c, kLook[c].width);
    g.SetTextMatrix(0, c, kLook[c].title);
  }
}

void frmProjFixedDetail::LoadDetails() {
  // Does nothing while the lists are being filled, or before Form_Load has created the grid
  // engine.
  if (loading_ || !mclsGrid) return;
  // Read-only is decided again on every load, from the current project.
  readOnly_ = IsProjectFinalised(projectID_);
  ui::FlexGrid& g = msgItem;
  grid::Grid& cls = *mclsGrid;
  // Redraw is off during the fill and is switched back on in both the success and error paths.
  g.SetRedraw(false);
  try {
    cls.CancelSave();
    g.Clear();
    g.SetCols(kColumns);
    // The grid is reset to the header plus one empty row. Row 1's RowData points at records_[1],
    // so even an empty grid has a record to edit; index 0 stays unused.
    g.SetRows(1);
    g.SetRows(2);
    records_.assign(2, DetailRecord{});
    g.SetRowData(1, 1);
    cls.ListSet().SetFieldCount(kColumns - 1);
    SetUpColumns();

    const std::string org = std::to_string(common::OrganizationID(m_));
    // Reads the project's details with blnIsFixed = 0 for this organization, joined to their cost
    // item and project, with Oracle-style (+) outer joins to fixed type, department and location.
    // Rows are ordered by type.
    std::string sql =
        "SELECT ProjFinalFixed.lngProjFinalFixedID, ProjFinalFixed.lngClassID2, ProjFinalFixed.lngBuildCostID, "
        "ProjFinalFixed.lngRowID, ProjFinalFixed.bytTypeID, ProjFinalFixed.strFixedName, "
        "ProjFinalFixed.lngFixedTypeID, ProjFinalFixed.strFixedStyle, ProjFinalFixed.strUnit, "
        "ProjFinalFixed.dblQuantity, ProjFinalFixed.dblAmount, ProjFinalFixed.dblAppoAmount, "
        "ProjFinalFixed.dblAppoBuildAmount, ProjFinalFixed.strStock, ProjFinalFixed.lngDepartmentID, "
        "ProjFinalFixed.strCustomerName, ProjFinalFixed.strDate, ProjFinalFixed.blnIsFixed, "
        "Class2.strClassCode, Class2.strClassName, BuildCost.strBuildCostCode, BuildCost.strBuildCostName, "
        "FixedType.strFixedTypeCode, FixedType.strFixedTypeName, Department.strDepartmentCode, "
        "Department.strDepartmentName, Location.lngLocationID, Location.strLocationCode, "
        "Location.strLocationName"
        " FROM (Select * From ProjFinalFixed a where a.lngOrganizationID = " +
        org +
        ") ProjFinalFixed,BuildCost,Class2,FixedType,Department,Location"
        " WHERE ProjFinalFixed.lngBuildCostID = BuildCost.lngBuildCostID"
        " AND ProjFinalFixed.lngClassID2 = Class2.lngClassID"
        " AND ProjFinalFixed.lngFixedTypeID = FixedType.lngFixedTypeID(+)"
        " AND ProjFinalFixed.lngDepartmentID = Department.lngDepartmentID(+)"
        " AND ProjFinalFixed.lngLocationID = Location.lngLocationID(+)"
        " AND ProjFinalFixed.Blnisfixed=0 "
        " AND BuildCost.lngOrganizationID = " +
        org + " And ProjFinalFixed.lngClassID2=" + std::to_string(projectID_);
    // A costItemID_ of 0 shows every cost item of the project.
    if (costItemID_ >= 1) sql += " AND ProjFinalFixed.lngBuildCostID=" + std::to_string(costItemID_);
    sql += " Order By ProjFinalFixed.bytTypeID";
    sql::Resultset rs = common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic);
    if (!rs.Eof()) {
      // With rows found, the empty placeholder row is dropped and records_ keeps only the unused
      // index 0.
      g.SetRows(1);
      const std::int32_t firstCost = IdOf(rs.Get("lngBuildCostID"));
      // The filter above makes all rows share costItemID_ when it is set, so this switch only
      // happens from 0. For example, 0 with a first row of cost item 17 makes 17 current and
      // selects it in the box under the guard.
      if (firstCost != costItemID_) {
        costItemID_ = firstCost;
        SelectUnderGuard(ltxtBuild, costGuard_, costItemID_);
      }
      records_.assign(1, DetailRecord{});
      for (; !rs.Eof(); rs.MoveNext()) {
        DetailRecord rec;
        rec.typeID = IdOf(rs.Get("bytTypeID"));
        // The department ID is read as a double, matching DetailRecord.
        rec.departmentID = rs.Get("lngDepartmentID").IsNull() ? 0 : rs.Get("lngDepartmentID").AsDouble();
        rec.fixedTypeID = IdOf(rs.Get("lngFixedTypeID"));
        rec.id = IdOf(rs.Get("lngProjFinalFixedID"));
        rec.rowID = IdOf(rs.Get("lngRowID"));
        rec.locationID = IdOf(rs.Get("lngLocationID"));
        records_.push_back(rec);
        const int r = g.Rows();
        g.SetRows(r + 1);
        // The new row's RowData is its index in records_.
        g.SetRowData(r, static_cast<std::int64_t>(records_.size() - 1));
        const double amount = rs.Get("dblAmount").AsDouble(), appo = rs.Get("dblAppoAmount").AsDouble(),
                     appoBuild = rs.Get("dblAppoBuildAmount").AsDouble();
        const double quantity = rs.Get("dblQuantity").AsDouble();
        g.SetTextMatrix(r, colID, rs.Get("lngProjFinalFixedID").AsText());
        g.SetTextMatrix(r, colType, FixedDetailTypeText(rec.typeID));
        g.SetTextMatrix(r, colName, Trimmed(rs.Get("strFixedName")));
        g.SetTextMatrix(r, colFixedType, CodeAndName(rs.Get("strFixedTypeCode"), rs.Get("strFixedTypeName")));
        g.SetTextMatrix(r, colStyle, Trimmed(rs.Get("strFixedStyle")));
        g.SetTextMatrix(r, colUnit, Trimmed(rs.Get("strUnit")));
        // A quantity of 0 shows blank.
        g.SetTextMatrix(r, colQuantity, quantity == 0 ? std::string() : sql::FormatNumber(quantity));
        g.SetTextMatrix(r, colAmount, AmountText(amount));
        g.SetTextMatrix(r, colLocation, CodeAndName(rs.Get("strLocationCode"), rs.Get("strLocationName")));
        g.SetTextMatrix(r, colDepartment,
                        CodeAndName(rs.Get("strDepartmentCode"), rs.Get("strDepartmentName")));
        g.SetTextMatrix(r, colSupplier, Trimmed(rs.Get("strCustomerName")));
        g.SetTextMatrix(r, colDate, Trimmed(rs.Get("strDate")));
        // The total adds the original value and both apportioned amounts, for example 1000 + 50 +
        // 25 = 1075.
        g.SetTextMatrix(r, colTotal, AmountText(amount + appo + appoBuild));
        g.SetTextMatrix(r, colAppo, AmountText(appo));
        g.SetTextMatrix(r, colAppoBuild, AmountText(appoBuild));
      }
    }
    // Records the load-time titles and positions; MapColumns later finds moved columns by these
    // titles.
    for (int c = 0; c < kColumns; ++c) {
      titles_[c] = g.TextMatrix(0, c);
      positions_[c] = c;
    }
    cls.SetupStyle();
    // The list settings carry no field types, so the engine aligns every column left: the window's own
    // alignments go back on.
    for (int c = 0; c < kColumns; ++c) g.SetColAlignment(c, kLook[c].alignment);
    // Editors are bound after styling. Buttons then follow readOnly_, and the snapshot is taken
    // last, from the table as it stands.
    BindEditors();
    UpdateButtons();
    TakeSnapshot();
  } catch (...) {
    // changed_ is cleared on both paths, so a fresh load never counts as an edit.
    changed_ = false;
    g.SetRedraw(true);
    throw;
  }
  changed_ = false;
  g.SetRedraw(true);
}

void frmProjFixedDetail::BindEditors() {
  grid::Grid& cls = *mclsGrid;
  // Every column starts read-only. A finalised project binds no editors, so nothing can be edited.
  cls.InitAllReadOnlyProperty();
  if (readOnly_) return;
  // ltxtInput is shared by the four reference columns; its entries come from FillEditorList.
  for (const char* t : {"资产类型", "固资类型", "所在地点", "使用科室"}) cls.SetEditText(t, "", "", "", &ltxtInput);
  for (const char* t : {"资产名称", "规格型号", "单位", "供应商"}) cls.SetEditText(t, "", "", "", &txtInput);
  for (const char* t : {"数量", "原始价值"}) cls.SetEditText(t, "", "", "", &curInput);
  cls.SetEditText("增加日期", "", "", "", &datInput);
}

// The saved columns of the details the grid shows, as they stand now in the table.
void frmProjFixedDetail::TakeSnapshot() {
  snapshot_.clear();
  // Takes every blnIsFixed = 0 detail of the project for this organization, not only the cost item
  // shown, keyed by lngProjFinalFixedID.
  std::string sql = "SELECT " + SavedColumnList() + " FROM ProjFinalFixed Where ProjFinalFixed.lngClassID2 = " +
                    std::to_string(projectID_) +
                    " And ProjFinalFixed.lngOrganizationID = " + std::to_string(common::OrganizationID(m_)) +
                    " AND ProjFinalFixed.blnIsFixed = 0";
  sql::Resultset rs = common::Conn(m_).OpenResultset(sql, sql::rdOpenStatic);
  for (; !rs.Eof(); rs.MoveNext())
    snapshot_[static_cast<std::int32_t>(rs.Get("lngProjFinalFixedID").AsInt())] = FixedDetailRowText(rs);
}

// ---------------------------------------------------------------- column positions

void frmProjFixedDetail::MapColumns() {
  const ui::FlexGrid& g = msgItem;
  // The ID column is always at 0. Each other column is looked up by its load-time title at
  // positions 1 and up, ignoring a trailing sort arrow. A title that is not found keeps its
  // previous position. For example, "单位" dragged from 5 to 2 gives positions_[colUnit] = 2.
  positions_[colID] = 0;
  for (int c = 1; c < kColumns; ++c) {
    for (int p = 1; p < kColumns && p < g.Cols(); ++p) {
      std::string header = g.TextMatrix(0, p);
      for (std::string_view mark : {grid::kArrowUp, grid::kArrowDown})
        if (header.ends_with(mark)) header.resize(header.size() - mark.size());
      if (header == titles_[c]) {
        positions_[c] = p;
        break;
      }
    }
  }
}

// Reverse of positions_: returns kColumns when no column sits at that position.
frmProjFixedDetail::Column frmProjFixedDetail::ColumnAt(int position) const {
  for (int c = 0; c < kColumns; ++c)
    if (positions_[c] == position) return static_cast<Column>(c);
  return kColumns;
}

}  // namespace items
