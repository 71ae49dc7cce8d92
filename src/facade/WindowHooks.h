// WindowHooks: the window operations the members of ProjectClass call, one group per window
// (hooks.frmProjectStandard.ShowMe). The groups and their member hooks are made from Members.def: the
// hook of window_operation is hooks.window.operation, with the member's parameters (a by-reference one
// as a reference to the caller's value) and result. A window plugs in by filling its group in
// BindWindows (BindWindows.cpp); an empty hook makes the member do nothing (a missing result is 0, false,
// an empty text or an empty Variant). ProjectClass keeps the members' own checks (IDs of 0 or less, the
// report kind it passes, the visible check, ignored errors), so a hook only does what the window's own
// member does.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "facade/KpProjectClass.h"
#include "facade/MemberMacros.h"
#include "host/Types.h"

namespace common {
struct Module;
}

namespace facade {

// The hook of a member of _ProjectClass.
template <class P>
struct HookParamOf {
  using type = P;
};
template <class T>
struct HookParamOf<ByRef<T>> {
  using type = T&;
};
template <auto Member>
struct HookOf;
template <class R, class... P, R (_ProjectClass::*Member)(P...)>
struct HookOf<Member> {
  using type = std::function<R(typename HookParamOf<P>::type...)>;
};
template <auto Member>
using Hook = typename HookOf<Member>::type;

// Calls a hook with a member's arguments (a by-reference one as the caller's value); an empty hook does
// nothing and gives an empty result.
template <class T>
T& HookArg(ByRef<T>& value) {
  return *value;
}
template <class A>
A&& HookArg(A&& value) {
  return std::forward<A>(value);
}
template <class R, class... P, class... A>
R CallHook(const std::function<R(P...)>& hook, A&&... args) {
  if (!hook) return R();
  return hook(HookArg(std::forward<A>(args))...);
}

// The hooks a window needs besides its members'.
struct NoExtraHooks {};
// A list window: its shared instance (created on first use), for Visible and hWnd.
struct SharedWindowHooks {
  std::function<ui::Form&()> Instance;
};
// The final-account item list.
struct ItemListWindowHooks : SharedWindowHooks {
  std::function<void()> Unload;  // unloads the window when it is loaded; the next use loads a fresh one
};
// The contract payment report: the payment detail of a contract (project, order, customer) in the detail
// window of the default summary, which the contract card opens.
struct ContractPaymentWindowHooks {
  std::function<void(std::int32_t project, std::int32_t order, std::int32_t customer)> ShowPayDetail;
};
// The budget-approval report: further windows of its own (the one MenuClick opens).
struct ReportWindowHooks {
  // A new window, loaded by nobody yet; ProjectClass keeps it as the menu report window.
  std::function<std::shared_ptr<ui::Form>()> NewWindow;
  // ShowReport on a window NewWindow made.
  std::function<Variant(ui::Form& window, const std::string& EndDate, const std::string& UseDate,
                        std::int32_t lngJobID, std::int32_t lngOrderID, std::int32_t& lngPayID,
                        ReportKind& rt)>
      ShowReportIn;
};

struct WindowHooks {
  // The group types: struct frmListJobItemHooks : SharedWindowHooks { Hook<...> Show; ... };
#define KP_WINDOW(window, extras) struct window##Hooks : extras {
#define KP_MEMBER(window, operation, how, kind, id, result, ...) \
  Hook<&_ProjectClass::window##_##operation> operation;
#define KP_END_WINDOW() };
#define KP_CLASS_MEMBER(name, kind, id, result)
#include "facade/Members.def"
#undef KP_WINDOW
#undef KP_MEMBER
#undef KP_END_WINDOW

  // The groups: frmListJobItemHooks frmListJobItem; ...
#define KP_WINDOW(window, extras) window##Hooks window;
#define KP_MEMBER(window, operation, how, kind, id, result, ...)
#define KP_END_WINDOW()
#include "facade/Members.def"
#undef KP_WINDOW
#undef KP_MEMBER
#undef KP_END_WINDOW
#undef KP_CLASS_MEMBER
};

// Fills the hooks of the windows that exist. ProjectClass calls it once, when it is created; the windows
// it binds keep the module state for the life of the object.
void BindWindows(WindowHooks& hooks, common::Module& module);

}  // namespace facade
