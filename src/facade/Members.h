// The member table of _ProjectClass as its type library states it: slot order, names, kinds, dispatch
// identifiers, parameters (type, optional, default, by reference) and results. The dispatch works from it.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "facade/Variant.h"

namespace facade {

enum class MemberKind {
  Method,
  PropertyPut,     // put by value
  PropertyPutRef,  // put by reference (an object)
  PropertyGet,
};

enum class ParamType {
  Integer,  // 16-bit
  Long,     // 32-bit
  String,
  Variant,     // any value; here the owner form of Show
  Object,      // a host object; ParamInfo::Object says which
  ReportKind,  // the report kind (32-bit)
};

// The host object an Object parameter takes.
enum class ObjectKind {
  None,
  MainForm,
  clsBase,
  clsBaseClass,
  clsEniv,
  clsFilter,
  clsRight,
  clsSys,
  clsReportBook,
  clsCard,
  clsBusinessPub,
};

enum class ResultType { None, Long, Boolean, String, Variant };

struct ParamInfo {
  std::string_view Name{};  // empty for a property's value
  ParamType Type = ParamType::Long;
  ObjectKind Object = ObjectKind::None;
  bool Optional = false;
  bool HasDefault = false;         // an optional parameter with a stored default
  std::int32_t DefaultNumber = 0;  // the default of a number parameter
  std::string_view DefaultText{};  // the default of a String parameter
  bool ByRef = false;
};

struct MemberInfo {
  int Index;  // slot
  std::string_view Name;
  MemberKind Kind;
  DispId Id;
  std::span<const ParamInfo> Params;
  ResultType Result = ResultType::None;
};

namespace params {
using enum ParamType;
constexpr ParamInfo Value(ParamType type) {  // a property's value
  return {.Type = type};
}
constexpr ParamInfo Host(ObjectKind kind) {  // a property's host object
  return {.Type = Object, .Object = kind};
}
constexpr ParamInfo Required(std::string_view name, ParamType type) {
  return {.Name = name, .Type = type};
}
constexpr ParamInfo WithDefault(std::string_view name, ParamType type, std::int32_t number) {
  return {.Name = name, .Type = type, .Optional = true, .HasDefault = true, .DefaultNumber = number};
}
constexpr ParamInfo RefWithDefault(std::string_view name, ParamType type, std::int32_t number) {
  return {.Name = name,
          .Type = type,
          .Optional = true,
          .HasDefault = true,
          .DefaultNumber = number,
          .ByRef = true};
}
constexpr ParamInfo TextWithDefault(std::string_view name, std::string_view text) {
  return {.Name = name, .Type = String, .Optional = true, .HasDefault = true, .DefaultText = text};
}
constexpr ParamInfo NoDefault(std::string_view name, ParamType type) {  // optional without a stored default
  return {.Name = name, .Type = type, .Optional = true};
}

inline constexpr ParamInfo MainForm[] = {Host(ObjectKind::MainForm)};
inline constexpr ParamInfo clsBase[] = {Host(ObjectKind::clsBase)};
inline constexpr ParamInfo clsBaseClass[] = {Host(ObjectKind::clsBaseClass)};
inline constexpr ParamInfo clsEniv[] = {Host(ObjectKind::clsEniv)};
inline constexpr ParamInfo clsFilter[] = {Host(ObjectKind::clsFilter)};
inline constexpr ParamInfo clsRight[] = {Host(ObjectKind::clsRight)};
inline constexpr ParamInfo clsSys[] = {Host(ObjectKind::clsSys)};
inline constexpr ParamInfo clsReportBook[] = {Host(ObjectKind::clsReportBook)};
inline constexpr ParamInfo clsCard[] = {Host(ObjectKind::clsCard)};
inline constexpr ParamInfo clsBusinessPub[] = {Host(ObjectKind::clsBusinessPub)};
inline constexpr ParamInfo StringValue[] = {Value(String)};
inline constexpr ParamInfo IntegerValue[] = {Value(Integer)};
inline constexpr ParamInfo Show[] = {WithDefault("Modal", Integer, 0), NoDefault("OwnerForm", Variant)};
inline constexpr ParamInfo BargainShowMe[] = {
    Required("lngCustomerID", Long), WithDefault("lngJobID", Long, 0), WithDefault("lngOrderID", Long, 0)};
inline constexpr ParamInfo PaymentShowReport[] = {
    WithDefault("lngJobID", Long, 0), RefWithDefault("lngPayID", Long, 0),
    RefWithDefault("rt", ReportKind, 2), RefWithDefault("lngOrderID", Long, 0),
    RefWithDefault("lngCustomerID", Long, 0)};
inline constexpr ParamInfo ZOrder[] = {NoDefault("Position", Integer)};
inline constexpr ParamInfo ReportShowReport[] = {
    TextWithDefault("EndDate", ""),      TextWithDefault("UseDate", ""),
    WithDefault("lngJobID", Long, 0),    WithDefault("lngOrderID", Long, 0),
    RefWithDefault("lngPayID", Long, 0), RefWithDefault("rt", ReportKind, 2)};
inline constexpr ParamInfo ProjCard[] = {Required("lngProjID", Long), Required("strProj", String)};
inline constexpr ParamInfo CancelFinal[] = {Required("lngClassID2", Long), Required("strClassCode", String)};
inline constexpr ParamInfo ClassID[] = {Required("lngClassID", Long)};
inline constexpr ParamInfo OptionalID[] = {WithDefault("lngID", Long, 0)};
}  // namespace params

inline constexpr std::array<MemberInfo, 41> MemberTable = {{
    {0, "MainForm", MemberKind::PropertyPutRef, 0x6803000C, params::MainForm},
    {1, "clsBase", MemberKind::PropertyPutRef, 0x6803000B, params::clsBase},
    {2, "clsBaseClass", MemberKind::PropertyPutRef, 0x6803000A, params::clsBaseClass},
    {3, "clsEniv", MemberKind::PropertyPutRef, 0x68030009, params::clsEniv},
    {4, "clsFilter", MemberKind::PropertyPutRef, 0x68030008, params::clsFilter},
    {5, "clsRight", MemberKind::PropertyPutRef, 0x68030007, params::clsRight},
    {6, "clsSys", MemberKind::PropertyPutRef, 0x68030006, params::clsSys},
    {7, "clsReportBook", MemberKind::PropertyPutRef, 0x68030005, params::clsReportBook},
    {8, "clsCard", MemberKind::PropertyPutRef, 0x68030004, params::clsCard},
    {9, "clsBusinessPub", MemberKind::PropertyPutRef, 0x68030003, params::clsBusinessPub},
    {10, "frmBalCKCard_Project", MemberKind::PropertyPut, 0x68030002, params::StringValue},
    {11, "frmBalCKCard_Show", MemberKind::Method, 0x6003000D, params::Show},
    {12, "FrmBargainCard_ShowMe", MemberKind::Method, 0x6003000E, params::BargainShowMe},
    {13, "frmContractPayment_ShowReport", MemberKind::Method, 0x6003000F, params::PaymentShowReport,
     ResultType::Variant},
    {14, "frmContractPayment_ZOrder", MemberKind::Method, 0x60030010, params::ZOrder},
    {15, "frmContractReport_ShowReport", MemberKind::Method, 0x60030011, params::ReportShowReport,
     ResultType::Variant},
    {16, "frmEnterPriceCard_ShowCard", MemberKind::Method, 0x60030012, params::ProjCard},
    {17, "frmFinal_Final", MemberKind::Method, 0x60030013, {}},
    {18, "frmFinalCancel_FinalCancel", MemberKind::Method, 0x60030014, {}},
    {19, "frmFinalCancel_CancelFinal", MemberKind::Method, 0x60030015, params::CancelFinal},
    {20, "frmListJobItem_Show", MemberKind::Method, 0x60030016, params::Show},
    {21, "frmListJobItem_ZOrder", MemberKind::Method, 0x60030017, params::ZOrder},
    {22, "frmListJobItem_ListID", MemberKind::Method, 0x60030018, {}, ResultType::Long},
    {23, "frmListJobItem_intcboFindKind", MemberKind::Method, 0x60030019, {}},
    {24, "frmListJobItem_ToolRefresh", MemberKind::Method, 0x6003001A, {}, ResultType::Boolean},
    {25, "frmListJobItem_GetNewProjectName", MemberKind::PropertyGet, 0x68030001, {}, ResultType::String},
    {26, "frmProDataCard_ShowCard", MemberKind::Method, 0x6003001B, params::ProjCard},
    {27, "frmProjectCheckBalance_ShowMe", MemberKind::Method, 0x6003001C, {}},
    {28, "frmProjectIn_ShowMe", MemberKind::Method, 0x6003001D, {}, ResultType::Long},
    {29, "frmProjectItemList_mclsMainControl_ToolRefresh", MemberKind::Method, 0x6003001E, {}},
    {30, "frmProjectItemList_sstPagesTab", MemberKind::PropertyPut, 0x68030000, params::IntegerValue},
    {31, "frmProjectItemList_Show", MemberKind::Method, 0x6003001F, params::Show},
    {32, "frmProjectItemList_ShowMe", MemberKind::Method, 0x60030020, {}},
    {33, "frmProjectItemList_FinishToFixed", MemberKind::Method, 0x60030021, {}, ResultType::Variant},
    {34, "frmProjectItemPropertiy_ShowMe", MemberKind::Method, 0x60030022, params::ClassID},
    {35, "frmProjectStandard_ShowMe", MemberKind::Method, 0x60030023, {}, ResultType::Boolean},
    {36, "frmProjExpenseApportion_ShowMe", MemberKind::Method, 0x60030024, params::OptionalID},
    {37, "frmProjFixedCheckBalance_ShowMe", MemberKind::Method, 0x60030025, {}},
    {38, "frmProjFixedDetail_ShowMe", MemberKind::Method, 0x60030026, params::OptionalID},
    {39, "frmProjItemApportion_ShowMe", MemberKind::Method, 0x60030027, params::OptionalID},
    {40, "MenuClick", MemberKind::Method, 0x60030028, {}},
}};

// The member with that dispatch identifier, or with that name (without regard to case); nullptr when none.
const MemberInfo* FindMember(DispId id);
const MemberInfo* FindMember(std::string_view name);

}  // namespace facade
