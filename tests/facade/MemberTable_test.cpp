// The member table of _ProjectClass against the type library it must reproduce: slot order, names,
// kinds, dispatch identifiers, parameters and results.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "facade/Members.h"

using namespace facade;

namespace {

const char* KindText(MemberKind k) {
  switch (k) {
    case MemberKind::Method:
      return "method";
    case MemberKind::PropertyPut:
      return "put";
    case MemberKind::PropertyPutRef:
      return "putref";
    case MemberKind::PropertyGet:
      return "get";
  }
  return "?";
}

const char* ObjectText(ObjectKind k) {
  switch (k) {
    case ObjectKind::None:
      return "";
    case ObjectKind::MainForm:
      return "MainForm";
    case ObjectKind::clsBase:
      return "clsBase";
    case ObjectKind::clsBaseClass:
      return "clsBaseClass";
    case ObjectKind::clsEniv:
      return "clsEniv";
    case ObjectKind::clsFilter:
      return "clsFilter";
    case ObjectKind::clsRight:
      return "clsRight";
    case ObjectKind::clsSys:
      return "clsSys";
    case ObjectKind::clsReportBook:
      return "clsReportBook";
    case ObjectKind::clsCard:
      return "clsCard";
    case ObjectKind::clsBusinessPub:
      return "clsBusinessPub";
  }
  return "?";
}

// One parameter as "&name:Type=default" ("&" by reference, "?" optional without a stored default).
std::string ParamText(const ParamInfo& p) {
  std::string s = p.ByRef ? "&" : "";
  s += std::string(p.Name) + ":";
  switch (p.Type) {
    case ParamType::Integer:
      s += "Integer";
      break;
    case ParamType::Long:
      s += "Long";
      break;
    case ParamType::String:
      s += "String";
      break;
    case ParamType::Variant:
      s += "Variant";
      break;
    case ParamType::ReportKind:
      s += "ReportKind";
      break;
    case ParamType::Object:
      s += std::string("Object(") + ObjectText(p.Object) + ")";
      break;
  }
  if (p.Optional && !p.HasDefault) s += "?";
  if (!p.Optional && p.HasDefault) s += "!default-on-required";
  if (p.HasDefault)
    s += p.Type == ParamType::String ? std::string("=\"").append(p.DefaultText).append("\"")
                                     : std::string("=").append(std::to_string(p.DefaultNumber));
  return s;
}

std::string ParamsText(const MemberInfo& m) {
  std::string s;
  for (const ParamInfo& p : m.Params) s += (s.empty() ? "" : "; ") + ParamText(p);
  return s;
}

const char* ResultText(ResultType r) {
  switch (r) {
    case ResultType::None:
      return "-";
    case ResultType::Long:
      return "Long";
    case ResultType::Boolean:
      return "Boolean";
    case ResultType::String:
      return "String";
    case ResultType::Variant:
      return "Variant";
  }
  return "?";
}

struct Expected {
  const char* name;
  const char* kind;
  const char* params;
  const char* result;
  DispId id;
};

// The type library, slot by slot.
const Expected kTypeLibrary[] = {
    {"MainForm", "putref", ":Object(MainForm)", "-", 0x6803000C},
    {"clsBase", "putref", ":Object(clsBase)", "-", 0x6803000B},
    {"clsBaseClass", "putref", ":Object(clsBaseClass)", "-", 0x6803000A},
    {"clsEniv", "putref", ":Object(clsEniv)", "-", 0x68030009},
    {"clsFilter", "putref", ":Object(clsFilter)", "-", 0x68030008},
    {"clsRight", "putref", ":Object(clsRight)", "-", 0x68030007},
    {"clsSys", "putref", ":Object(clsSys)", "-", 0x68030006},
    {"clsReportBook", "putref", ":Object(clsReportBook)", "-", 0x68030005},
    {"clsCard", "putref", ":Object(clsCard)", "-", 0x68030004},
    {"clsBusinessPub", "putref", ":Object(clsBusinessPub)", "-", 0x68030003},
    {"frmBalCKCard_Project", "put", ":String", "-", 0x68030002},
    {"frmBalCKCard_Show", "method", "Modal:Integer=0; OwnerForm:Variant?", "-", 0x6003000D},
    {"FrmBargainCard_ShowMe", "method", "lngCustomerID:Long; lngJobID:Long=0; lngOrderID:Long=0", "-",
     0x6003000E},
    {"frmContractPayment_ShowReport", "method",
     "lngJobID:Long=0; &lngPayID:Long=0; &rt:ReportKind=2; &lngOrderID:Long=0; &lngCustomerID:Long=0",
     "Variant", 0x6003000F},
    {"frmContractPayment_ZOrder", "method", "Position:Integer?", "-", 0x60030010},
    {"frmContractReport_ShowReport", "method",
     "EndDate:String=\"\"; UseDate:String=\"\"; lngJobID:Long=0; lngOrderID:Long=0; &lngPayID:Long=0; "
     "&rt:ReportKind=2",
     "Variant", 0x60030011},
    {"frmEnterPriceCard_ShowCard", "method", "lngProjID:Long; strProj:String", "-", 0x60030012},
    {"frmFinal_Final", "method", "", "-", 0x60030013},
    {"frmFinalCancel_FinalCancel", "method", "", "-", 0x60030014},
    {"frmFinalCancel_CancelFinal", "method", "lngClassID2:Long; strClassCode:String", "-", 0x60030015},
    {"frmListJobItem_Show", "method", "Modal:Integer=0; OwnerForm:Variant?", "-", 0x60030016},
    {"frmListJobItem_ZOrder", "method", "Position:Integer?", "-", 0x60030017},
    {"frmListJobItem_ListID", "method", "", "Long", 0x60030018},
    {"frmListJobItem_intcboFindKind", "method", "", "-", 0x60030019},
    {"frmListJobItem_ToolRefresh", "method", "", "Boolean", 0x6003001A},
    {"frmListJobItem_GetNewProjectName", "get", "", "String", 0x68030001},
    {"frmProDataCard_ShowCard", "method", "lngProjID:Long; strProj:String", "-", 0x6003001B},
    {"frmProjectCheckBalance_ShowMe", "method", "", "-", 0x6003001C},
    {"frmProjectIn_ShowMe", "method", "", "Long", 0x6003001D},
    {"frmProjectItemList_mclsMainControl_ToolRefresh", "method", "", "-", 0x6003001E},
    {"frmProjectItemList_sstPagesTab", "put", ":Integer", "-", 0x68030000},
    {"frmProjectItemList_Show", "method", "Modal:Integer=0; OwnerForm:Variant?", "-", 0x6003001F},
    {"frmProjectItemList_ShowMe", "method", "", "-", 0x60030020},
    {"frmProjectItemList_FinishToFixed", "method", "", "Variant", 0x60030021},
    {"frmProjectItemPropertiy_ShowMe", "method", "lngClassID:Long", "-", 0x60030022},
    {"frmProjectStandard_ShowMe", "method", "", "Boolean", 0x60030023},
    {"frmProjExpenseApportion_ShowMe", "method", "lngID:Long=0", "-", 0x60030024},
    {"frmProjFixedCheckBalance_ShowMe", "method", "", "-", 0x60030025},
    {"frmProjFixedDetail_ShowMe", "method", "lngID:Long=0", "-", 0x60030026},
    {"frmProjItemApportion_ShowMe", "method", "lngID:Long=0", "-", 0x60030027},
    {"MenuClick", "method", "", "-", 0x60030028},
};

TEST(MemberTable, MatchesTheTypeLibrarySlotBySlot) {
  ASSERT_EQ(std::size(kTypeLibrary), MemberTable.size());
  for (std::size_t i = 0; i < MemberTable.size(); ++i) {
    const MemberInfo& m = MemberTable[i];
    const Expected& e = kTypeLibrary[i];
    SCOPED_TRACE("slot " + std::to_string(i) + " " + e.name);
    EXPECT_EQ(m.Index, static_cast<int>(i));
    EXPECT_EQ(m.Name, e.name);
    EXPECT_STREQ(KindText(m.Kind), e.kind);
    EXPECT_EQ(m.Id, e.id);
    EXPECT_EQ(ParamsText(m), e.params);
    EXPECT_STREQ(ResultText(m.Result), e.result);
  }
}

TEST(MemberTable, NamesAndDispatchIdentifiersAreUnique) {
  std::set<std::string> names;
  std::set<DispId> ids;
  for (const MemberInfo& m : MemberTable) {
    std::string lower(m.Name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_TRUE(names.insert(lower).second) << m.Name;
    EXPECT_TRUE(ids.insert(m.Id).second) << m.Name;
  }
}

TEST(MemberTable, FindsMembersByIdentifierAndByNameWithoutRegardToCase) {
  for (const MemberInfo& m : MemberTable) {
    EXPECT_EQ(FindMember(m.Id), &m);
    EXPECT_EQ(FindMember(m.Name), &m);
  }
  EXPECT_EQ(FindMember("menuclick"), &MemberTable[40]);
  EXPECT_EQ(FindMember("FRMBALCKCARD_SHOW"), &MemberTable[11]);
  EXPECT_EQ(FindMember("MenuClic"), nullptr);
  EXPECT_EQ(FindMember(""), nullptr);
  EXPECT_EQ(FindMember(DispId{0x60030029}), nullptr);
  EXPECT_EQ(FindMember(DispId{0}), nullptr);
}

}  // namespace
