// ProjectClass's late binding: a call by dispatch identifier or name, looked up in the member table; the
// entry's invoker converts the arguments, calls the member early bound and writes by-reference ones back.
#include "facade/Arguments.h"
#include "facade/Members.h"
#include "facade/ProjectClass.h"

namespace facade {

DispId ProjectClass::GetIDOfName(std::string_view name) {
  const MemberInfo* m = FindMember(name);
  if (!m)
    throw DispatchError(DispatchError::Kind::UnknownName, "ProjectClass has no member " + std::string(name));
  return m->Id;
}

Variant ProjectClass::Invoke(std::string_view name, std::span<Variant> args) {
  return Invoke(GetIDOfName(name), args);
}

Variant ProjectClass::Invoke(DispId dispid, std::span<Variant> args) {
  const MemberInfo* m = FindMember(dispid);
  if (!m)
    throw DispatchError(DispatchError::Kind::MemberNotFound,
                        "ProjectClass has no member with dispatch identifier " + std::to_string(dispid));
  Arguments a(*m, args);
  return m->Invoke(*this, a);
}

}  // namespace facade
