#include "facade/Members.h"

#include <algorithm>
#include <cctype>

namespace facade {
namespace {

constexpr bool SlotsInOrder() {
  for (std::size_t i = 0; i < MemberTable.size(); ++i)
    if (MemberTable[i].Index != static_cast<int>(i)) return false;
  return true;
}
static_assert(SlotsInOrder(), "every member sits at its own slot");

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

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
