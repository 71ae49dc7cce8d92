#include "common/ReferenceLists.h"

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "host/BaseClassService.h"
#include "host/BaseService.h"
#include "host/Period.h"
#include "host/PublicFunctions.h"
#include "sql/Resultset.h"

namespace common {

sql::Resultset ReferenceRecordset(const Module& m, int kind) {
  return m.clsBaseClass->PublicFunctions().ReferenceRecordset(kind);
}

std::optional<ReferenceSource> ReferenceListSource(int kind, std::int32_t receiptTypeID,
                                                   std::string_view category) {
  auto host = [](int hostKind, int right) {
    ReferenceSource s;
    s.HostKind = hostKind;
    s.ShownColumns = "1,2,3";
    s.Right = right;
    return s;
  };
  auto query = [](std::string sql, const char* shown, int right) {
    ReferenceSource s;
    s.Sql = std::move(sql);
    s.ShownColumns = shown;
    s.Right = right;
    return s;
  };
  switch (kind) {
    case 0:
      return host(7, 10);
    case 1:
      return host(1, 11);
    case 2:
      return query(std::string("SELECT lngCustomerTypeID,strCustomerTypeCode,strCustomerTypeName FROM ") +
                       "CustomerType WHERE blnIsInActive=0 ORDER BY strCustomerTypeCode",
                   "1,2,3", 11);
    case 3:
      return host(6, 25);
    case 4:
      return query("SELECT lngTitleID,strTitleName FROM Title  ORDER BY strTitleName", "1,2", 0);
    case 5:
      return host(3, 12);
    case 6:
      return query("SELECT lngJobStatusID,strJobStatusName FROM JobStatus ORDER BY strJobStatusName", "1,2",
                   15);
    case 7:
      return query(std::string("SELECT lngJobTypeID,strJobTypeCode,strJobTypeName FROM JobType") +
                       " WHERE blnIsInActive=0 ORDER BY strJObTypeCode",
                   "1,2,3", 15);
    case 8:
      return host(2, 12);
    case 9:
      return query("SELECT lngEducationID,strEducationName FROM Education ", "1,2", 0);
    case 10:
      return query(
          "SELECT lngPersonTaxTypeID,rtrim(strPersonTaxTypeName),rtrim(dblStartAmount) || '元' FROM "
          "PersonTaxType "
          "ORDER BY strPersonTaxTypeName",
          "1,2,3", 0);
    case 11:
      return query(std::string("SELECT lngEmployeeTypeID,strEmployeeTypeCode,strEmployeeTypeName FROM ") +
                       "EmployeeType ORDER BY strEmployeeTypeCode",
                   "1,2,3", 0);
    case 12:
      return query(std::string("SELECT lngTemplateID,strTemplateName FROM Template ") +
                       " WHERE lngReceiptTypeID=" + std::to_string(receiptTypeID) +
                       " and blnIsInActive=0 and (bytVersion=1 or bytversion=17) order by strTemplateName",
                   "1,2", 0);
    case 13:
      return host(19, 23);
    case 14:
      return query(std::string("SELECT lngRemarkID,strRemarkCode,strRemarkName FROM Remark") +
                       " ORDER BY strRemarkCode",
                   "1,2,3", 0);
    case 15:
      return query("SELECT lngTaxID,strTaxName FROM Tax WHERE blnIsInActive=0 ORDER BY strTaxName", "1,2",
                   19);
    case 16:
      return query(std::string("SELECT lngItemTypeID,strItemTypeCode,strItemTypeName FROM") +
                       " ItemType WHERE blnIsInActive=0 ORDER BY strItemTypeCode",
                   "1,2,3", 16);
    case 17: {
      ReferenceSource s =
          query(std::string("SELECT lngItemNatureID,strItemNatureName,strItemCategory,") +
                    "Decode(strCostMethod,1,'全月平均',2,'移动平均',3,'先进先出',4,'后进先出'," +
                    "5,'个别计价',6,'计划价',7,'进销差价率',8,'最后进价') FROM " +
                    "ItemNature ORDER BY strItemNatureName",
                "1,2,4", 16);
      s.HideFourthColumn = true;
      return s;
    }
    case 18:
      return query(
          std::string("SELECT lngAreaID,strAreaCode,strAreaName FROM Area ") + "ORDER BY strAreaCode",
          "1,2,3", 0);
    case 19:
      return query(std::string("SELECT lngPositionID,strPositionCode,strPositionName FROM Position ") +
                       "WHERE blnIsInActive=0 ORDER BY strPositionCode",
                   "1,2,3", 18);
    case 20:
      return query(std::string("SELECT lngCustomerID,strCustomerCode,strCustomerName ") +
                       "FROM Customer WHERE blnIsInActive=0 AND strCategory<>'" + SqlText(category) +
                       "' ORDER BY strCustomerCode",
                   "1,2,3", 12);
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
      return query(std::string("SELECT lngCustomID,strCustomCode,strCustomName FROM ") + "Custom" +
                       std::to_string(kind - 21) + " WHERE blnIsInActive=0 ORDER BY strCustomCode",
                   "1,2,3", 17);
    case 27:
      return query("SELECT lngUnitID,strUnitName FROM ItemUnit ORDER BY strUnitName", "1,2", 0);
    case 28:
      return query(
          "SELECT lngPersonTaxTypeID,strPersonTaxTypeName FROM PersonTaxType ORDER BY strPersonTaxTypeName",
          "1,2", 0);
    case 29:
      return query(
          "SELECT lngOperatorGroupID,strOperatorGroupName FROM OperatorGroup ORDER BY strOperatorGroupName",
          "1,2", 0);
    case 30:
      return query("SELECT lngBankID,strBankName FROM Bank ORDER BY strBankName", "1,2", 0);
    case 31:
      return query("SELECT lngItemPayDiscID,strItemPayDiscName FROM ItemPayDisc ORDER BY strItemPayDiscName",
                   "1,2", 0);
    case 32:
      return query(std::string("SELECT lngItemSaleDiscID,strItemSaleDiscName,strStartDate,strEndDate,") +
                       "DECODE(dblDiscountRate,0,100,dblDiscountRate),'' FROM ItemSaleDisc ORDER BY "
                       "strItemSaleDiscName",
                   "1,2", 0);
    case 33:
      return query(
          "SELECT lngPaymentMethodID,strPaymentMethodCode,strPaymentMethodName FROM PaymentMethod ORDER BY "
          "strPaymentMethodCode",
          "1,2,3", 0);
    case 34:
      return query("SELECT lngLevelID,strLevelName FROM HospitalLevel ORDER BY strLevelName", "1,2", 0);
    case 35:
      return query("SELECT lngProjectID,strProjectCode,strProjectName FROM Project ORDER BY strProjectCode",
                   "1,2,3", 0);
    case 36:
      return query("SELECT lngClassID,strClassCode,strClassName FROM Class1 ORDER BY strClassCode", "1,2,3",
                   0);
    case 37:
      return query("SELECT lngClassID,strClassCode,strClassName FROM Class2 ORDER BY strClassCode", "1,2,3",
                   0);
    case 38:
      return query(
          "SELECT lngItemUnitGroupID,strItemUnitGroupName FROM ItemUnitGroup ORDER BY strItemUnitGroupName",
          "1,2", 0);
    case 39:
      return query("Select lngBOMID,strBOMCode,strBOMName From BOM Order By strBOMCode", "1,2,3", 0);
    case 40:
      return query(
          "SELECT lngAccountGroupID,strAccountGroupCode,strAccountGroupName FROM AccountGroup ORDER BY "
          "strAccountGroupCode",
          "1,2,3", 0);
    case 41:
      return query(
          "select lngPositionGroupID,strPositionGroupCode,strPositionGroupName from PositionGroup WHERE "
          "blnIsVoid=0 "
          "Order By strPositionGroupCode",
          "1,2,3", 0);
    default:
      return std::nullopt;
  }
}

std::vector<std::string> DateRangeEntries(bool withLastPeriod, bool forListText) {
  std::vector<std::string> e = {
      "所有",     "今天",       "本周",   "本周至今日", "本期", "本期至今日", "本月", "本月上旬", "本月中旬",
      "本月下旬", "本月至今日", "本季度", "本季至今日", "本年", "本年至今日", "上周"};
  if (withLastPeriod) e.push_back("上期");
  e.push_back("上月");
  e.push_back("上季度");
  if (forListText) {
    e.push_back("去年");
    e.push_back("自定义");
    e.push_back("去年初至去年今日");
  } else {
    e.push_back("去年初至去年今日");
    e.push_back("自定义");
  }
  return e;
}

bool OffersLastPeriod(const Module& m) {
  host::Period& p = m.clsBase->Period();
  host::YearPeriod first = p.PeriodOfDate(p.StartDate());
  return !(first == host::YearPeriod{p.CurrentYear(), p.CurrentPeriod()});
}

}  // namespace common
