// The construction-project module as its host sees it: the interface _ProjectClass of the class
// ProjectClass, and the entry point of the plug-in library libKpProjectClass.so. This is the only
// header a host includes (LoadProjectClass.h loads the library by path).
//
// A host creates one object, sets its ten service properties before anything else, and then calls the
// members, early bound (the virtual functions below) or late bound by dispatch identifier or name
// (Invoke). The members are declared in slot order: the ten properties of host/ServiceList.h, then the
// members listed in Members.def, which gives each one's parameters, defaults and result.
//
// Types: Integer = std::int16_t, Long = std::int32_t, String = UTF-8 std::string, Boolean = bool (in the
// dispatch a 16-bit -1 / 0), Variant = facade::Variant. By-reference parameters are ByRef<T>. An
// optional parameter without a stored default is 0 (nullptr for the owner form) when called early bound.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "facade/ByRef.h"
#include "facade/DispatchError.h"
#include "facade/MemberMacros.h"
#include "facade/Variant.h"
#include "host/ServiceList.h"

namespace facade {

class _ProjectClass {
 public:
  // 0-9: the host's service objects, held module-wide; write-only.
#define KP_SERVICE(property, interface) virtual void property(std::shared_ptr<host::interface> value) = 0;
  KP_HOST_SERVICES(KP_SERVICE)
#undef KP_SERVICE

  // 10-40: frmBalCKCard_Project ... MenuClick.
#define KP_WINDOW(window, extras)
#define KP_END_WINDOW()
#define KP_MEMBER(window, operation, how, kind, id, result, ...) \
  virtual KP_RESULT_##result window##_##operation(KP_PARAMS(__VA_ARGS__)) = 0;
#define KP_CLASS_MEMBER(name, kind, id, result) virtual KP_RESULT_##result name() = 0;
#include "facade/Members.def"
#undef KP_WINDOW
#undef KP_END_WINDOW
#undef KP_MEMBER
#undef KP_CLASS_MEMBER

  // Late binding. Arguments are positional; an omitted optional argument is Variant::Missing() or left off
  // the end; defaults are filled in; by-reference arguments are written back into their slots (as the
  // parameter's type) unless they were omitted. Names are matched without regard to case. Errors:
  // DispatchError.
  virtual Variant Invoke(DispId dispid, std::span<Variant> args) = 0;
  virtual Variant Invoke(std::string_view name, std::span<Variant> args) = 0;
  Variant Invoke(DispId dispid, std::initializer_list<Variant> args) {
    std::vector<Variant> v(args);
    return Invoke(dispid, std::span<Variant>(v));
  }
  Variant Invoke(std::string_view name, std::initializer_list<Variant> args) {
    std::vector<Variant> v(args);
    return Invoke(name, std::span<Variant>(v));
  }
  // The dispatch identifier of a member (case-insensitive); DispatchError UnknownName when there is none.
  virtual DispId GetIDOfName(std::string_view name) = 0;

  // Gives the object up: the module state is released (termination) and the object destroyed.
  virtual void Release() = 0;

 protected:
  virtual ~_ProjectClass() = default;
};

// The one function libKpProjectClass.so exports: a new ProjectClass, to be given up with Release();
// nullptr when it cannot be created.
using ProjectClassFactory = _ProjectClass* (*)();
inline constexpr const char* kProjectClassFactory = "KpProjectClass_Create";

}  // namespace facade
