// ProjectClass: the module's one public class. It holds the module state (the host's ten references,
// the window collection, the approval-report handle and the menu report window), opens the windows
// through WindowHooks, and answers late-bound calls from the member table.
#pragma once
#include <memory>
#include <utility>

#include "common/ModuleState.h"
#include "facade/KpProjectClass.h"
#include "facade/WindowHooks.h"

namespace facade {

class ProjectClass final : public _ProjectClass {
 public:
  ProjectClass();
  // Termination: releases the module references in the host's order, then the windows.
  ~ProjectClass() override;
  ProjectClass(const ProjectClass&) = delete;
  ProjectClass& operator=(const ProjectClass&) = delete;

  // The ten properties store their references in the module state.
#define KP_SERVICE(property, interface) \
  void property(std::shared_ptr<host::interface> value) override { module_.property = std::move(value); }
  KP_HOST_SERVICES(KP_SERVICE)
#undef KP_SERVICE

  // The members of Members.def: a Forward member calls its window's hook with its arguments (nothing
  // happens when no window is bound); an Own member is written in ProjectClass.cpp.
#define KP_WINDOW(window, extras)
#define KP_END_WINDOW()
#define KP_MEMBER(window, operation, how, kind, id, result, ...) \
  KP_MEMBER_##how(window, operation, result __VA_OPT__(, ) __VA_ARGS__)
#define KP_MEMBER_Forward(window, operation, result, ...)                        \
  KP_RESULT_##result window##_##operation(KP_PARAMS(__VA_ARGS__)) override {     \
    return CallHook(hooks_.window.operation __VA_OPT__(, KP_ARGS(__VA_ARGS__))); \
  }
#define KP_MEMBER_Own(window, operation, result, ...) \
  KP_RESULT_##result window##_##operation(KP_PARAMS(__VA_ARGS__)) override;
#define KP_CLASS_MEMBER(name, kind, id, result) KP_RESULT_##result name() override;
#include "facade/Members.def"
#undef KP_WINDOW
#undef KP_END_WINDOW
#undef KP_MEMBER
#undef KP_MEMBER_Forward
#undef KP_MEMBER_Own
#undef KP_CLASS_MEMBER

  using _ProjectClass::Invoke;
  Variant Invoke(DispId dispid, std::span<Variant> args) override;
  Variant Invoke(std::string_view name, std::span<Variant> args) override;
  DispId GetIDOfName(std::string_view name) override;

  void Release() override;

  // Not part of the interface: what the window bindings and the tests reach.
  common::Module& Module() { return module_; }
  WindowHooks& Hooks() { return hooks_; }
  // The budget-approval report window MenuClick opened last (nullptr before the first).
  const std::shared_ptr<ui::Form>& MenuReportWindow() const { return menuReport_; }

 private:
  common::Module module_;
  std::shared_ptr<ui::Form> menuReport_;
  // Declared last: the windows the hooks hold go first, while the module state they refer to still exists.
  WindowHooks hooks_;
};

}  // namespace facade
