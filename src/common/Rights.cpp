#include "common/Rights.h"

#include <iterator>
#include <string_view>

#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "host/BaseService.h"
#include "host/Operator.h"
#include "host/Organization.h"
#include "host/RightService.h"
#include "ui/Services.h"

namespace common {

namespace {

constexpr int kModuleRights[] = {1600, 1601, 1602, 1603, 1604, 1605, 1608,
                                 1609, 1610, 1611, 1612, 1613, 1614, 1615};

struct CardKind {
  int kind;
  int right;
  std::string_view name;
};

constexpr CardKind kCardKinds[] = {
    {1, 10, "会计科目"},      {2, 11, "往来单位"},       {3, 12, "科室"},           {4, 12, "职员"},
    {5, 13, "统计核算"},      {6, 15, "工程核算"},       {7, 15, "工程类型"},       {8, 15, "工程状态"},
    {9, 16, "物资劳务"},      {10, 16, "物资类型"},      {11, 18, "仓储货位"},      {12, 24, "付款方式"},
    {13, 25, "付款条件"},     {14, 23, "凭证类型"},      {15, 22, "币种汇率"},      {16, 0, "摘要"},
    {18, 17, "自定项目0"},    {19, 17, "自定项目1"},     {20, 17, "自定项目2"},     {21, 17, "自定项目3"},
    {22, 17, "自定项目4"},    {23, 17, "自定项目5"},     {24, 17, "自定项目6"},     {25, 17, "自定项目7"},
    {26, 0, "模板"},          {27, 496, "固资类型"},     {28, 0, "个人所得调节税"}, {29, 19, "税种税率"},
    {102, 14, "项目核算"},    {103, 0, "计量单位"},      {105, 0, "单位收发地址"},  {106, 0, "单位开户银行"},
    {107, 0, "企业收发地址"}, {108, 0, "企业开户银行"},  {128, 20, "固资费用类型"}, {130, 0, "建设成本项目"},
    {132, 507, "出入类别"},   {201, 11, "往来单位类型"}, {202, 21, "固资变动方式"},
};

constexpr int kTaskModalExclamation = ui::vbMsgBoxTaskModal | ui::vbExclamation;

void ShowNoRight(const Module& m, std::string_view verb, const std::string& name) {
  std::string v(verb);
  ShowMsg(m, 0, "您没有" + v + name + "的权限,不能" + v + name, kTaskModalExclamation, v + name);
}

}  // namespace

int ModuleRight(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kModuleRights))) return 0;
  return kModuleRights[index];
}

bool HasModuleRight(const Module& m, int index) {
  int right = ModuleRight(index);
  if (right == 0) return false;
  return m.clsRight->HasRight(right, m.clsBase->Operator().OperatorID());
}

bool CanEditModule(const Module& m, int index) {
  bool right = HasModuleRight(m, index);
  bool editable = m.clsBase->Organization().BusinessEditable();
  return right && editable;
}

bool CardKindInfo(int kind, int& right, std::string& name) {
  for (const CardKind& k : kCardKinds) {
    if (k.kind == kind) {
      right = k.right;
      name = k.name;
      return true;
    }
  }
  right = 0;
  return false;
}

bool CardKindRight(const Module& m, int kind, std::string& name) {
  int right = 0;
  CardKindInfo(kind, right, name);
  if (right == 0) return true;
  return m.clsRight->HasRight(right, 0);
}

std::int32_t NewCard(const Module& m, int kind, const host::CardArgs& args) {
  std::string name;
  if (!CardKindRight(m, kind, name)) {
    ShowNoRight(m, "增加", name);
    return 0;
  }
  return m.clsCard->NewCard(kind, args, 1, 0);
}

std::int32_t EditCard(const Module& m, int kind, std::int32_t id, const host::CardArgs& args) {
  std::string name;
  if (!CardKindRight(m, kind, name)) {
    ShowNoRight(m, "修改", name);
    return 0;
  }
  return m.clsCard->EditCard(kind, id, args, 0);
}

bool DeleteCard(const Module& m, int kind, std::int32_t id, int flag) {
  std::string name;
  if (!CardKindRight(m, kind, name)) {
    ShowNoRight(m, "删除", name);
    return false;
  }
  return m.clsCard->DeleteCard(kind, id, flag, true);
}

}  // namespace common
