#include "db/Tables.h"

#include <stdexcept>

#include "base/Text.h"

namespace db {
namespace {

// One table as written below: columns "a, b=' ', c=0" (name, optionally "=" and its default), key and
// each unique key or index as a comma-separated column list.
struct TableSource {
  const char* name;
  const char* columns;
  const char* key;
  std::vector<const char*> indexes;
  std::vector<const char*> unique = {};
  int since = 1;  // the schema version that added the table
};

// Blank text default, written out where the system stores a single blank for empty text.
#define B "=' '"

const TableSource kTableSources[] = {
    // ---- Final-account side ----
    // The detail items under a code ("blnIsDetail = 1 AND strClassCode LIKE 'code-%'") as one range:
    // without it the sums over them walk every cost line of a cost item.
    {"Class2",
     "lngClassID, strClassCode, strClassName, intLevel, blnIsDetail, blnIsInActive",
     "lngClassID",
     {"strClassCode", "blnIsDetail, strClassCode"}},
    {"ProjFinal",
     "lngClassID2, lngOrganizationID, bytProjectType, strFinalDate" B
     ", dblAmount, dblAppoBase, dblAppoAmount, "
     "dblAppoBuildAmount, strNote" B ", blnIsAppoBuild, blnIsAppoAccount, strItemProperty" B
     ", strProjectFinalName" B ", strAddress" B ", dblDesignArea, dblArea, strProductivityName" B
     ", strDesignAbility" B ", strAbility" B ", strBuildBeginDate1" B ", strBuildEndDate1" B
     ", strBuildBeginDate2" B ", strBuildEndDate2" B,
     "lngClassID2, lngOrganizationID",
     {"lngOrganizationID"}},
    {"ProjFinalCost",
     "lngClassID2, lngBuildCostID, dblBudgetaryAmount, blnIsBuild, blnIsAccount, bytType=0, dblAmount, "
     "dblAppoAmount, dblAppoBuildAmount",
     "lngClassID2, lngBuildCostID",
     {"lngBuildCostID"}},
    {"ProjFinalDesg",
     "lngClassID2, strCDN" B ", dblPass, dblAdd, dblDec, lngOrganizationID",
     "",
     {"lngClassID2, lngOrganizationID"}},
    {"ProjFinalAcnt",
     "lngClassID2, strItemName" B ", dblAmount, lngOrganizationID",
     "",
     {"lngClassID2, lngOrganizationID"}},
    {"ProjFinalTag",
     "lngClassID2, strName" B ", strUnit" B ", dblQuantity, dblPrice, lngOrganizationID",
     "",
     {"lngClassID2, lngOrganizationID"}},
    {"ProjFinalFixed",
     "lngProjFinalFixedID, lngClassID2, lngBuildCostID, lngRowID=0, bytTypeID, strFixedName, "
     "lngFixedTypeID=0, "
     "strFixedStyle, strUnit, dblQuantity, dblAmount, dblAppoAmount, dblAppoBuildAmount, strStock, "
     "lngDepartmentID=0, lngLocationID=0, strCustomerName, strDate, blnIsFixed, strFixedCode" B
     ", lngFixedAccountID=0, lngDeprectionAccountID=0, lngOrganizationID",
     "lngProjFinalFixedID",
     {"lngClassID2, lngBuildCostID", "lngOrganizationID, lngClassID2", "strFixedCode"}},
    // intLevel is kept like the other coded trees (the host's card maintains it).
    {"BuildCost",
     "lngBuildCostID, strBuildCostCode, strBuildCostName, blnIsDetail, blnIsInActive, lngOrganizationID, "
     "intLevel",
     "lngBuildCostID",
     {"lngOrganizationID, strBuildCostCode", "strBuildCostCode"}},
    {"BuildCostAccount", "lngBuildCostID, lngAccountID", "lngBuildCostID, lngAccountID", {"lngAccountID"}},
    // Account and its per-organization overrides; AccountEx has Account's columns in the same order and
    // lngOrganizationID last, as the merged "Select fm.*, O ... Union Select * From AccountEx" needs.
    {"Account",
     "lngAccountID, strAccountCode, strAccountName, blnIsClass2, intLevel, blnIsDetail, blnIsInActive",
     "lngAccountID",
     {"strAccountCode"}},
    {"AccountEx",
     "lngAccountID, strAccountCode, strAccountName, blnIsClass2, intLevel, blnIsDetail, blnIsInActive, "
     "lngOrganizationID",
     "lngAccountID, lngOrganizationID",
     {"lngOrganizationID"}},
    {"AccountDaily",
     "lngSourceOrganizationID, lngAccountID, lngClassID2=0, strDate, dblPostedDebit, dblUnPostedDebit, "
     "dblPostedCredit, dblUnPostedCredit",
     "",
     {"lngClassID2, lngAccountID", "lngSourceOrganizationID, lngAccountID, strDate"}},
    {"FixedType",
     "lngFixedTypeID, strFixedTypeCode, strFixedTypeName, intLevel, blnIsDetail, blnIsInActive, "
     "lngFixedAccountID=0, lngDeprectionAccountID=0, strCodeManner, strPrefix" B ", intOrderDec",
     "lngFixedTypeID",
     {"strFixedTypeCode"}},
    {"FixedCard",
     "lngFixedCardID, strFixedCode, strFixedName" B ", lngFixedTypeID=0, dblAmount, strDate" B
     ", lngOrganizationID",
     "lngFixedCardID",
     {"strFixedCode"}},
    {"Department",
     "lngDepartmentID, strDepartmentCode, strDepartmentName, blnIsDetail, blnIsInActive",
     "lngDepartmentID",
     {"strDepartmentCode"}},
    {"Location",
     "lngLocationID, strLocationCode, strLocationName, blnIsDetail, blnIsInActive",
     "lngLocationID",
     {"strLocationCode"}},
    // A setting exists once per module, section, key and organization: the module's "insert, and update
    // when the insert fails" relies on that.
    {"Setting",
     "lngModuleID, strSection, strKey, strSetting, strTypeName, lngOrganizationID",
     "",
     {},
     {"lngModuleID, strSection, strKey, lngOrganizationID"}},
    // The audit trail of final-accounts runs, cancels and transfers: one row each, failed ones too.
    {"FinalAudit",
     "lngAuditID, strTime, lngOperatorID, strOperatorName" B ", lngOrganizationID, strAction, strProjects" B
     ", blnSuccess, strMessage" B ", dblAmount, lngRecords=0",
     "lngAuditID",
     {"lngOrganizationID, lngAuditID"},
     {},
     3},

    // ---- Project and contract side ----
    {"Project",
     "lngProjectID, strProjectCode, strProjectName, lngOrganizationID, blnIsInActive, blnIsDetail, intLevel, "
     "strUnit" B ", lngFundAccountID=0",
     "lngProjectID",
     {"lngOrganizationID, strProjectCode", "strProjectCode"}},
    {"ProjectOrder",
     "lngOrderID, lngProjectID, strOrderCode, strOrderName, lngCustomerID=0, blnIsClosed, strNote" B,
     "lngOrderID",
     {"lngProjectID, strOrderCode", "lngCustomerID"}},
    {"ProjectOrderPlan", "lngOrderID, strDate, dblAmount", "", {"lngOrderID"}},
    {"ProjectFundIn",
     "lngDetailID, lngProjectID, lngOrderID=0, strDate, dblAmount, strBookNo" B ", strRemark" B,
     "lngDetailID",
     {"lngProjectID", "lngOrderID"}},
    {"ProjectInvoice",
     "lngInvoiceDetailID, lngProjectID, lngOrderID=0, lngCustomerID=0, strDate, dblAmount, strNote" B,
     "lngInvoiceDetailID",
     {"lngProjectID"}},
    {"Ratify",
     "lngRatifyID, strRatifyName, lngOperatorID, strDate, bytCount=0, intPayLoc=0, intPayCount=0, "
     "strEndDate, "
     "strUseDate, lngOrganizationID",
     "lngRatifyID",
     {"lngOrganizationID, strRatifyName"}},
    {"RatifyField", "lngRatifyID, lngFieldID, intOrder, strDesc" B, "", {"lngRatifyID, intOrder"}},
    {"RatifyDetail",
     "lngRatifyID, lngRatifyDetailID, lngProjectID, dblData1, dblData2, dblData3, dblData4, dblData5, "
     "dblData6, "
     "dblData7, dblData8, dblData9, dblData10, dblData11, dblData12, dblData13, dblData14, dblData15, "
     "dblData16, "
     "dblData17, dblData18, dblData20",
     "",
     {"lngRatifyID, lngRatifyDetailID"}},
    {"Customer",
     "lngCustomerID, strCustomerCode, strCustomerName, blnIsInActive, strCategory" B,
     "lngCustomerID",
     {"strCustomerCode"}},
    {"PayCustomer", "lngPayCustomerID, strPayCustomerName", "lngPayCustomerID", {}},
    {"Voucher", "lngVoucherID, blnIsVoid, strDate, lngOrganizationID", "lngVoucherID", {"lngOrganizationID"}},
    {"VoucherDetail",
     "lngVoucherID, lngProjectID=0, lngPayCustomerID=0, strPayDate, dblPaymentAmount",
     "",
     {"lngVoucherID", "lngProjectID"}},

    // ---- List definitions and per-operator list settings ----
    // View1: a list definition (its number is the list number); the FROM text, the list's own WHERE and
    // GROUP BY texts and the extra texts the list objects append.
    {"View1",
     "lngViewID, strViewName" B ", strFromText" B ", strExtraTables" B ", strCondition" B
     ", strExtraConditions" B ", strGroupBy" B ", intFrozenCount=0",
     "lngViewID",
     {}},
    // ViewField: a field a definition offers: SQL expression, caption, data type name ("INTEGER", "LONG",
    // "DOUBLE", "SINGLE", "BOOLEAN", "STRING", ...), size, decimals, data kind, default width in twips,
    // sortable (find kind), default sort order (0, 1, 2), default position and visibility.
    {"ViewField",
     "lngViewFieldID, lngViewID, strViewFieldDesc, strFieldName, strFieldType='STRING', intFieldSize=0, "
     "bytDecimals=0, bytDataKind=0, intWidth=1200, blnIsSortable, bytSortOrder=0, intOrder=0, blnIsVisible=1",
     "lngViewFieldID",
     {"lngViewID, intOrder"}},
    {"List", "lngListID, lngOperatorID, lngViewID", "lngListID", {"lngOperatorID, lngViewID"}},
    {"ListField",
     "lngListID, lngViewFieldID, strListFieldDesc" B
     ", intWidth=1200, intOrder=0, blnIsVisible=1, bytSortOrder=0",
     "lngListID, lngViewFieldID",
     {"lngViewFieldID"}},
    // ListCond: a stored filter condition; the date form is what the module inserts, the operator and
    // values serve the host's filter dialog.
    {"ListCond",
     "lngListID, lngViewFieldID, strPath" B ", strDateOP" B ", dtmDate1, dtmDate2, strOperator" B
     ", strValue1" B ", strValue2" B,
     "",
     {"lngListID"}},

    // ---- Shared reference tables (the columns their reference-list statements read) ----
    {"CustomerType",
     "lngCustomerTypeID, strCustomerTypeCode, strCustomerTypeName, blnIsInActive",
     "lngCustomerTypeID",
     {}},
    {"Title", "lngTitleID, strTitleName", "lngTitleID", {}},
    {"JobStatus", "lngJobStatusID, strJobStatusName", "lngJobStatusID", {}},
    {"JobType", "lngJobTypeID, strJobTypeCode, strJobTypeName, blnIsInActive", "lngJobTypeID", {}},
    {"Education", "lngEducationID, strEducationName", "lngEducationID", {}},
    {"PersonTaxType", "lngPersonTaxTypeID, strPersonTaxTypeName, dblStartAmount", "lngPersonTaxTypeID", {}},
    {"EmployeeType", "lngEmployeeTypeID, strEmployeeTypeCode, strEmployeeTypeName", "lngEmployeeTypeID", {}},
    {"Template",
     "lngTemplateID, strTemplateName, lngReceiptTypeID, blnIsInActive, bytVersion",
     "lngTemplateID",
     {"lngReceiptTypeID"}},
    {"Remark", "lngRemarkID, strRemarkCode, strRemarkName", "lngRemarkID", {}},
    {"Tax", "lngTaxID, strTaxName, blnIsInActive", "lngTaxID", {}},
    {"ItemType", "lngItemTypeID, strItemTypeCode, strItemTypeName, blnIsInActive", "lngItemTypeID", {}},
    {"ItemNature",
     "lngItemNatureID, strItemNatureName, strItemCategory, strCostMethod",
     "lngItemNatureID",
     {}},
    {"Area", "lngAreaID, strAreaCode, strAreaName", "lngAreaID", {}},
    {"Position", "lngPositionID, strPositionCode, strPositionName, blnIsInActive", "lngPositionID", {}},
    {"Custom0", "lngCustomID, strCustomCode, strCustomName, blnIsInActive", "lngCustomID", {}},
    {"Custom1", "lngCustomID, strCustomCode, strCustomName, blnIsInActive", "lngCustomID", {}},
    {"Custom2", "lngCustomID, strCustomCode, strCustomName, blnIsInActive", "lngCustomID", {}},
    {"Custom3", "lngCustomID, strCustomCode, strCustomName, blnIsInActive", "lngCustomID", {}},
    {"Custom4", "lngCustomID, strCustomCode, strCustomName, blnIsInActive", "lngCustomID", {}},
    {"Custom5", "lngCustomID, strCustomCode, strCustomName, blnIsInActive", "lngCustomID", {}},
    {"ItemUnit", "lngUnitID, strUnitName", "lngUnitID", {}},
    {"OperatorGroup", "lngOperatorGroupID, strOperatorGroupName", "lngOperatorGroupID", {}},
    {"Bank", "lngBankID, strBankName", "lngBankID", {}},
    {"ItemPayDisc", "lngItemPayDiscID, strItemPayDiscName", "lngItemPayDiscID", {}},
    {"ItemSaleDisc",
     "lngItemSaleDiscID, strItemSaleDiscName, strStartDate, strEndDate, dblDiscountRate",
     "lngItemSaleDiscID",
     {}},
    {"PaymentMethod",
     "lngPaymentMethodID, strPaymentMethodCode, strPaymentMethodName",
     "lngPaymentMethodID",
     {}},
    {"HospitalLevel", "lngLevelID, strLevelName", "lngLevelID", {}},
    {"Class1",
     "lngClassID, strClassCode, strClassName, intLevel, blnIsDetail, blnIsInActive",
     "lngClassID",
     {"strClassCode"}},
    {"ItemUnitGroup", "lngItemUnitGroupID, strItemUnitGroupName", "lngItemUnitGroupID", {}},
    {"BOM", "lngBOMID, strBOMCode, strBOMName", "lngBOMID", {}},
    {"AccountGroup", "lngAccountGroupID, strAccountGroupCode, strAccountGroupName", "lngAccountGroupID", {}},
    {"PositionGroup",
     "lngPositionGroupID, strPositionGroupCode, strPositionGroupName, blnIsVoid",
     "lngPositionGroupID",
     {}},

    // ---- The host's own tables ----
    // Organizations form a tree: lngParentID 0 at the top, blnIsDetail 1 on a leaf.
    {"Organization",
     "lngOrganizationID, strOrganizationCode, strOrganizationName, lngParentID=0, intLevel, blnIsDetail, "
     "blnIsInActive",
     "lngOrganizationID",
     {"lngParentID", "strOrganizationCode"}},
    // strPasswordHash holds a salted hash written by the host, blank while the operator has no password.
    {"Operator",
     "lngOperatorID, strOperatorCode, strOperatorName, strPasswordHash" B ", blnIsInActive",
     "lngOperatorID",
     {},
     {"strOperatorCode"}},
    {"OperatorRight", "lngOperatorID, lngRightID", "lngOperatorID, lngRightID", {}},
    // Data rights: the rows of a table (by ID) an operator may see; none for a table means all.
    {"OperatorDataRight",
     "lngOperatorID, strTableName, lngDataID",
     "lngOperatorID, strTableName, lngDataID",
     {}},
    {"Period", "intYear, intPeriod, strStartDate, strEndDate", "intYear, intPeriod", {"strStartDate"}},
    // The last ID handed out per table (NewID).
    {"TableID", "strTableName, lngLastID=0", "strTableName", {}},
    {"KpSchema", "intVersion", "", {}},
};

#undef B

std::vector<std::string> SplitList(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= s.size()) {
    size_t comma = s.find(',', start);
    if (comma == std::string_view::npos) comma = s.size();
    std::string piece = base::TrimSpace(s.substr(start, comma - start));
    if (!piece.empty()) out.push_back(std::move(piece));
    start = comma + 1;
  }
  return out;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

Table Build(const TableSource& source) {
  Table t;
  t.name = source.name;
  for (const std::string& piece : SplitList(source.columns)) {
    Column c;
    size_t eq = piece.find('=');
    c.name = base::TrimSpace(piece.substr(0, eq));
    if (eq != std::string::npos) c.defaultValue = base::TrimSpace(piece.substr(eq + 1));
    c.type = ColumnTypeOf(c.name);
    if (c.defaultValue.empty() && (StartsWith(c.name, "bln") || StartsWith(c.name, "dbl")))
      c.defaultValue.assign(1, '0');
    t.columns.push_back(std::move(c));
  }
  t.primaryKey = SplitList(source.key);
  t.since = source.since;
  for (const char* u : source.unique) t.unique.push_back(SplitList(u));
  for (const char* ix : source.indexes) t.indexes.push_back(SplitList(ix));
  return t;
}

std::string Joined(const std::vector<std::string>& names, std::string_view sep) {
  std::string out;
  for (const std::string& n : names) {
    if (!out.empty()) out += sep;
    out += n;
  }
  return out;
}

}  // namespace

const Column* Table::Find(std::string_view column) const {
  for (const Column& c : columns) {
    if (base::EqualNoCase(c.name, column)) return &c;
  }
  return nullptr;
}

std::string ColumnTypeOf(std::string_view column) {
  static const struct {
    const char* prefix;
    const char* type;
  } kPrefixes[] = {{"lng", "INTEGER"}, {"int", "INTEGER"}, {"byt", "INTEGER"}, {"bln", "INTEGER"},
                   {"dbl", "REAL"},    {"str", "TEXT"},    {"dtm", "TEXT"}};
  for (const auto& p : kPrefixes) {
    // The prefix is followed by the capitalized name proper (lngClassID, strCDN).
    if (column.size() > 3 && StartsWith(column, p.prefix) && !(column[3] >= 'a' && column[3] <= 'z')) {
      return p.type;
    }
  }
  throw std::invalid_argument("column without a type prefix: " + std::string(column));
}

const std::vector<Table>& Tables() {
  static const std::vector<Table> tables = [] {
    std::vector<Table> out;
    for (const TableSource& s : kTableSources) out.push_back(Build(s));
    return out;
  }();
  return tables;
}

const Table* FindTable(std::string_view name) {
  for (const Table& t : Tables()) {
    if (base::EqualNoCase(t.name, name)) return &t;
  }
  return nullptr;
}

std::vector<std::string> SchemaStatements() {
  std::vector<std::string> out;
  for (const Table& t : Tables()) {
    std::string ddl = "CREATE TABLE " + t.name + " (";
    bool single = t.primaryKey.size() == 1;
    for (size_t i = 0; i < t.columns.size(); ++i) {
      const Column& c = t.columns[i];
      ddl += i ? ",\n  " : "\n  ";
      bool key = false;
      for (const std::string& k : t.primaryKey) key = key || k == c.name;
      // A key of one column declared INTEGER would be the table's rowid, which takes a new number when
      // NULL is inserted instead of refusing it. INT has the same integer affinity but is not the rowid,
      // so NOT NULL holds (at the cost of an index beside the table).
      ddl += c.name + " " + (key && single && c.type == "INTEGER" ? std::string("INT") : c.type);
      if (key) ddl += " NOT NULL";
      if (key && single) ddl += " PRIMARY KEY";
      if (!c.defaultValue.empty()) ddl += " DEFAULT " + c.defaultValue;
    }
    if (t.primaryKey.size() > 1) ddl += ",\n  PRIMARY KEY (" + Joined(t.primaryKey, ", ") + ")";
    for (const auto& u : t.unique) ddl += ",\n  UNIQUE (" + Joined(u, ", ") + ")";
    ddl += "\n)";
    out.push_back(std::move(ddl));
    for (const auto& ix : t.indexes) {
      out.push_back("CREATE INDEX ix" + t.name + "_" + Joined(ix, "_") + " ON " + t.name + " (" +
                    Joined(ix, ", ") + ")");
    }
  }
  return out;
}

}  // namespace db
