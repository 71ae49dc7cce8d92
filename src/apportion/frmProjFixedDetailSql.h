// The asset detail window's shared texts: the asset type names and the columns its save writes.
#pragma once
#include <string>

namespace sql {
class Resultset;
}

namespace items {

inline constexpr const char* kFixedAsset = "固定资产";
inline constexpr const char* kDeferredAsset = "递延资产";
inline constexpr const char* kIntangibleAsset = "无形资产";

// The columns of ProjFinalFixed the save's result set holds, in its order.
inline constexpr const char* kSavedColumns[] = {
    "lngProjFinalFixedID", "lngClassID2",     "lngBuildCostID",    "lngRowID",        "bytTypeID",
    "strFixedName",        "lngFixedTypeID",  "strFixedStyle",     "strUnit",         "dblQuantity",
    "dblAmount",           "dblAppoAmount",   "strStock",          "lngDepartmentID", "strCustomerName",
    "strDate",             "blnIsFixed",      "lngFixedAccountID", "lngDeprectionAccountID",
    "lngOrganizationID",   "lngLocationID"};

// "ProjFinalFixed.lngProjFinalFixedID, ProjFinalFixed.lngClassID2, ..."
inline std::string SavedColumnList() {
  std::string list;
  for (const char* c : kSavedColumns) list += std::string(list.empty() ? "" : ", ") + "ProjFinalFixed." + c;
  return list;
}

// The display text of an asset type code (4, turned deferred by the standard, shows as deferred).
std::string FixedDetailTypeText(int typeID);
// A detail row's saved columns as one text, to see whether someone else changed it.
std::string FixedDetailRowText(const sql::Resultset& rs);

}  // namespace items
