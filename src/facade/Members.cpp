// The member table, made from the host-service list and Members.def. Each entry's invoker is derived from
// the member's typed signature: the arguments are converted by the C++ types of its parameters.
#include "facade/Members.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "facade/Arguments.h"
#include "facade/KpProjectClass.h"
#include "facade/MemberMacros.h"

namespace facade {
namespace {

// How an argument becomes a parameter of type P: Value is what the call holds, Get converts.
template <class P>
struct Param;
template <>
struct Param<std::int16_t> {
  using Value = std::int16_t;
  static Value Get(const Arguments& a, int i) { return a.Integer(i); }
};
template <>
struct Param<std::int32_t> {  // Long and ReportKind
  using Value = std::int32_t;
  static Value Get(const Arguments& a, int i) { return a.Long(i); }
};
template <>
struct Param<const std::string&> {
  using Value = std::string;
  static Value Get(const Arguments& a, int i) { return a.String(i); }
};
template <>
struct Param<ui::Form*> {
  using Value = ui::Form*;
  static Value Get(const Arguments& a, int i) { return a.OwnerForm(i); }
};
template <class T>
struct Param<std::shared_ptr<T>> {
  using Value = std::shared_ptr<T>;
  static Value Get(const Arguments& a, int i) { return a.template Object<T>(i); }
};
template <class T>
struct Param<ByRef<T>> : Param<T> {  // the call holds the value; the parameter refers to it
  static constexpr bool WrittenBack = true;
};

// A by-reference parameter's value goes back into the caller's argument.
template <class P, class V>
void WriteBack(Arguments& a, int i, const V& value) {
  if constexpr (requires { Param<P>::WrittenBack; }) a.WriteBack(i, value);
}

template <class R>
constexpr ResultType ResultOf() {
  if constexpr (std::is_same_v<R, std::int32_t>) return ResultType::Long;
  if constexpr (std::is_same_v<R, bool>) return ResultType::Boolean;
  if constexpr (std::is_same_v<R, std::string>) return ResultType::String;
  if constexpr (std::is_same_v<R, Variant>) return ResultType::Variant;
  static_assert(std::is_void_v<R> || std::is_same_v<R, std::int32_t> || std::is_same_v<R, bool> ||
                    std::is_same_v<R, std::string> || std::is_same_v<R, Variant>,
                "a member's result is void, Long, Boolean, String or Variant");
  return ResultType::None;
}

template <auto Member>
struct Invoker;
template <class R, class... P, R (_ProjectClass::*Member)(P...)>
struct Invoker<Member> {
  static constexpr std::size_t Arity = sizeof...(P);
  static constexpr ResultType Result = ResultOf<R>();

  static Variant Invoke(_ProjectClass& object, Arguments& a) {
    return Call(object, a, std::index_sequence_for<P...>());
  }

  template <std::size_t... I>
  static Variant Call(_ProjectClass& object, Arguments& a, std::index_sequence<I...>) {
    // Converted left to right (a braced list keeps its order), so the first bad argument is the one
    // reported.
    [[maybe_unused]] std::tuple<typename Param<P>::Value...> values{Param<P>::Get(a, static_cast<int>(I))...};
    Variant result;
    if constexpr (std::is_void_v<R>)
      (object.*Member)(std::get<I>(values)...);
    else
      result = Variant((object.*Member)(std::get<I>(values)...));
    (WriteBack<P>(a, static_cast<int>(I), std::get<I>(values)), ...);
    return result;
  }
};

template <class... T>
constexpr std::array<ParamInfo, sizeof...(T)> ParamList(T... params) {
  return {params...};
}

// An entry; its slot is set when the table is made.
template <auto Member, std::size_t N>
constexpr MemberInfo Entry(std::string_view name, MemberKind kind, DispId id,
                           const std::array<ParamInfo, N>& params) {
  static_assert(N == Invoker<Member>::Arity, "the listed parameters are the member's");
  return {0, name, kind, id, params, Invoker<Member>::Result, &Invoker<Member>::Invoke};
}

// The ten properties take the first slots and the dispatch identifiers 0x6803000C (MainForm) down to
// 0x68030003 (clsBusinessPub).
constexpr DispId ServiceId(ObjectKind kind) {
  return 0x6803000C - (static_cast<DispId>(kind) - 1);
}

// The parameter records, one array per member.
#define KP_SERVICE(property, interface) \
  constexpr auto property##Params = ParamList(params::Host(ObjectKind::property));
KP_HOST_SERVICES(KP_SERVICE)
#undef KP_SERVICE
#define KP_WINDOW(window, extras)
#define KP_END_WINDOW()
#define KP_MEMBER(window, operation, how, kind, id, result, ...) \
  constexpr auto window##_##operation##Params = ParamList(KP_PARAM_INFOS(__VA_ARGS__));
#define KP_CLASS_MEMBER(name, kind, id, result) constexpr auto name##Params = ParamList();
#include "facade/Members.def"
#undef KP_MEMBER
#undef KP_CLASS_MEMBER

constexpr auto kMembers = [] {
  std::array table = {
#define KP_SERVICE(property, interface)                                                                   \
  Entry<&_ProjectClass::property>(#property, MemberKind::PropertyPutRef, ServiceId(ObjectKind::property), \
                                  property##Params),
      KP_HOST_SERVICES(KP_SERVICE)
#undef KP_SERVICE
#define KP_MEMBER(window, operation, how, kind, id, result, ...)                            \
  Entry<&_ProjectClass::window##_##operation>(#window "_" #operation, MemberKind::kind, id, \
                                              window##_##operation##Params),
#define KP_CLASS_MEMBER(name, kind, id, result) \
  Entry<&_ProjectClass::name>(#name, MemberKind::kind, id, name##Params),
#include "facade/Members.def"
#undef KP_WINDOW
#undef KP_END_WINDOW
#undef KP_MEMBER
#undef KP_CLASS_MEMBER
  };
  for (std::size_t i = 0; i < table.size(); ++i) table[i].Index = static_cast<int>(i);
  return table;
}();

constexpr bool IdsUnique() {
  for (std::size_t i = 0; i < kMembers.size(); ++i)
    for (std::size_t j = i + 1; j < kMembers.size(); ++j)
      if (kMembers[i].Id == kMembers[j].Id) return false;
  return true;
}
static_assert(IdsUnique(), "every member has a dispatch identifier of its own");

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

constinit const std::span<const MemberInfo> MemberTable = kMembers;

const MemberInfo* FindMember(DispId id) {
  for (const MemberInfo& m : MemberTable)
    if (m.Id == id) return &m;
  return nullptr;
}

const MemberInfo* FindMember(std::string_view name) {
  for (const MemberInfo& m : MemberTable)
    if (SameName(m.Name, name)) return &m;
  return nullptr;
}

}  // namespace facade
