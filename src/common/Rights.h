// Module rights and the rights of the base-card kinds, and the card routines that check them.
#pragma once
#include <cstdint>
#include <string>

#include "host/CardService.h"

namespace common {

struct Module;

// The host right of a module function index 0..13 (0 construction projects 1600, 1 project contracts
// 1601, 2 funds allocated in 1602, 3 invoice registration 1603, 4 approval check 1604, 5 budget approval
// 1605, 6 construction-cost items 1608, 7 final-account items 1609, 8 fixed-asset standard 1610,
// 9 project apportionment settings 1611, 10 expense apportionment settings 1612, 11 final accounts 1613,
// 12 transfer to fixed assets 1614, 13 cancelling final accounts 1615); 0 for any other index.
int ModuleRight(int index);

// True when the operator holds the module right; any other index is false without asking the host.
// Nothing is shown either way.
bool HasModuleRight(const Module& m, int index);
// HasModuleRight and Organization.BusinessEditable both true.
bool CanEditModule(const Module& m, int index);

// The right and name of a base-card kind (1 会计科目 10, ..., 102 项目核算 14, 130 建设成本项目 0, ...);
// false for a kind the table does not know (right 0, name untouched).
bool CardKindInfo(int kind, int& right, std::string& name);
// Sets name for a known kind; true when the kind needs no right or the right is held (clsRight.HasRight
// with operator 0).
bool CardKindRight(const Module& m, int kind, std::string& name);

// The card routines: with the kind's right they call clsCard (NewCard with the flags 1 and 0 and
// returning the new ID; EditCard with the flag 0 and returning the host's result; DeleteCard with
// confirmation and returning whether it deleted). Without it they show
// "您没有增加<name>的权限,不能增加<name>" (修改 / 删除 likewise) with flags 8240, caption "增加<name>", no
// owner, and return 0 (false).
std::int32_t NewCard(const Module& m, int kind, const host::CardArgs& args = {});
std::int32_t EditCard(const Module& m, int kind, std::int32_t id, const host::CardArgs& args = {});
bool DeleteCard(const Module& m, int kind, std::int32_t id, int flag = 0);

}  // namespace common
