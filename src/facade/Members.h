// The member table of _ProjectClass as its type library states it: slot order, names, kinds, dispatch
// identifiers, parameters (type, optional, default, by reference) and results, and for each member the
// invoker the dispatch calls. Members.cpp makes it from host/ServiceList.h and Members.def.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "facade/Variant.h"
#include "host/ServiceList.h"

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
#define KP_OBJECT_KIND(property, interface) property,
enum class ObjectKind { None, KP_HOST_SERVICES(KP_OBJECT_KIND) };
#undef KP_OBJECT_KIND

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

class _ProjectClass;
class Arguments;

struct MemberInfo {
  int Index;  // slot
  std::string_view Name;
  MemberKind Kind;
  DispId Id;
  std::span<const ParamInfo> Params;
  ResultType Result = ResultType::None;
  // Calls the member early bound with the arguments converted to its parameters' types and writes the
  // by-reference ones back; gives its result (Empty when it has none).
  Variant (*Invoke)(_ProjectClass& object, Arguments& args) = nullptr;
};

namespace params {
constexpr ParamInfo Value(ParamType type) {  // a property's value
  return {.Type = type};
}
constexpr ParamInfo Host(ObjectKind kind) {  // a property's host object
  return {.Type = ParamType::Object, .Object = kind};
}
constexpr ParamInfo Required(std::string_view name, ParamType type) {
  return {.Name = name, .Type = type};
}
constexpr ParamInfo WithDefault(std::string_view name, ParamType type, std::int32_t number) {
  return {.Name = name, .Type = type, .Optional = true, .HasDefault = true, .DefaultNumber = number};
}
constexpr ParamInfo WithDefault(std::string_view name, ParamType type, std::string_view text) {
  return {.Name = name, .Type = type, .Optional = true, .HasDefault = true, .DefaultText = text};
}
constexpr ParamInfo RefWithDefault(std::string_view name, ParamType type, std::int32_t number) {
  return {.Name = name,
          .Type = type,
          .Optional = true,
          .HasDefault = true,
          .DefaultNumber = number,
          .ByRef = true};
}
constexpr ParamInfo NoDefault(std::string_view name, ParamType type) {  // optional without a stored default
  return {.Name = name, .Type = type, .Optional = true};
}
}  // namespace params

// Every member, in slot order.
extern const std::span<const MemberInfo> MemberTable;

// The member with that dispatch identifier, or with that name (without regard to case); nullptr when none.
const MemberInfo* FindMember(DispId id);
const MemberInfo* FindMember(std::string_view name);

}  // namespace facade
