#include "suite/CardService.h"

#include <exception>

#include "base/Text.h"
#include "sql/Connection.h"
#include "suite/BaseService.h"
#include "suite/CardUsage.h"
#include "suite/CodeTree.h"
#include "suite/MainForm.h"
#include "suite/WindowManager.h"
#include "suite/frmBuildCostCard.h"
#include "suite/frmClassCard.h"
#include "suite/frmOrderCard.h"
#include "suite/frmProjectCard.h"
#include "ui/Services.h"

namespace suite {
namespace {

// Where a kind's rows live.
struct CardTable {
  int kind;
  const char* table;
  const char* id;
  const char* code;
  const char* name;
  bool tree;  // a coded tree (intLevel, blnIsDetail)
  bool perOrganization;
};

const CardTable* TableOf(int kind) {
  static const CardTable tables[] = {
      {kCardFinalItem, "Class2", "lngClassID", "strClassCode", "strClassName", true, false},
      {kCardContract, "ProjectOrder", "lngOrderID", "strOrderCode", "strOrderName", false, false},
      {kCardProject, "Project", "lngProjectID", "strProjectCode", "strProjectName", true, true},
      {kCardBuildCost, "BuildCost", "lngBuildCostID", "strBuildCostCode", "strBuildCostName", true, true},
  };
  for (const CardTable& t : tables) {
    if (t.kind == kind) return &t;
  }
  return nullptr;
}

void RollBack(sql::Connection& conn) {
  if (!conn.InTransaction()) return;
  try {
    conn.RollbackTrans();
  } catch (const std::exception&) {
  }
}

}  // namespace

std::string CardNoun(int kind) {
  switch (kind) {
    case kCardFinalItem:
      return "工程项目";
    case kCardContract:
      return "合同";
    case kCardProject:
      return "在建工程";
    case kCardBuildCost:
      return "建设成本项目";
    default:
      return {};
  }
}

int CardService::Changes(int kind) const {
  auto it = changes_.find(kind);
  return it == changes_.end() ? 0 : it->second;
}

void CardService::Changed(int kind) {
  ++changes_[kind];
  windows_.NotifyChange(std::to_string(kind));
}

bool CardService::Refuse(int kind, const std::string& text) {
  std::string caption = CardNoun(kind).empty() ? base_.AppTitle() : CardNoun(kind);
  ui::MsgBox(text, ui::vbExclamation, caption);
  return false;
}

std::unique_ptr<CardForm> CardService::MakeCard(int kind, std::int32_t id, const host::CardArgs& args) {
  switch (kind) {
    case kCardFinalItem:
      return std::make_unique<frmClassCard>(base_, id);
    case kCardContract:
      return std::make_unique<frmOrderCard>(base_, id, args.ParentID);
    case kCardProject:
      return std::make_unique<frmProjectCard>(base_, id);
    case kCardBuildCost:
      return std::make_unique<frmBuildCostCard>(base_, id);
    default:
      return nullptr;
  }
}

std::int32_t CardService::Run(int kind, CardForm& card, const host::CardArgs* presets) {
  if (!card.LoadCard()) {
    Refuse(kind,
           card.IsNew() ? "请先选择合同所属的在建工程。" : "要修改的" + CardNoun(kind) + "已经不存在。");
    return 0;
  }
  if (presets) {
    if (!presets->Code.empty()) card.txtCode.SetText(presets->Code);
    if (!presets->Name.empty()) card.txtName.SetText(presets->Name);
  }
  card.ShowModal(&main_.Form());
  std::int32_t id = card.SavedID();
  if (card.IsLoaded()) card.UnloadForm();
  if (id != 0) Changed(kind);
  return id;
}

std::int32_t CardService::NewCard(int kind, const host::CardArgs& args, int flag1, int flag2) {
  if (!TableOf(kind)) return Refuse(kind, "不能增加这种卡片（类型" + std::to_string(kind) + "）。"), 0;
  if (!base_.Org().BaseDataEditable()) return Refuse(kind, "当前单位的基础资料不允许修改。"), 0;
  if (kind == kCardContract && args.ParentID <= 0) return Refuse(kind, "请先选择合同所属的在建工程。"), 0;
  auto card = MakeCard(kind, 0, args);
  return Run(kind, *card, &args);
}

std::int32_t CardService::EditCard(int kind, std::int32_t id, const host::CardArgs& args, int flag) {
  if (!TableOf(kind)) return Refuse(kind, "不能修改这种卡片（类型" + std::to_string(kind) + "）。"), 0;
  if (id <= 0) return Refuse(kind, "请选择要修改的" + CardNoun(kind) + "。"), 0;
  if (!base_.Org().BaseDataEditable()) return Refuse(kind, "当前单位的基础资料不允许修改。"), 0;
  auto card = MakeCard(kind, id, args);
  return Run(kind, *card, nullptr);
}

bool CardService::DeleteCard(int kind, std::int32_t id, int flag, bool confirm) {
  const CardTable* t = TableOf(kind);
  if (!t) return Refuse(kind, "不能删除这种卡片（类型" + std::to_string(kind) + "）。");
  if (!base_.Org().BaseDataEditable()) return Refuse(kind, "当前单位的基础资料不允许修改。");
  sql::Connection& conn = base_.Connection();
  const std::string idText = std::to_string(id);
  const std::string noun = CardNoun(kind);
  std::string code, text;
  std::int32_t organizationID = 0;
  {
    sql::Resultset rs = conn.OpenResultset(std::string("SELECT ") + t->code + ", " + t->name +
                                           (t->perOrganization ? ", lngOrganizationID" : ", 0") + " FROM " +
                                           t->table + " WHERE " + t->id + " = " + idText);
    if (rs.Eof()) return Refuse(kind, "要删除的" + noun + "已经不存在。");
    code = base::TrimSpace(rs.Get(0).AsText());
    text = "“" + code + " " + base::TrimSpace(rs.Get(1).AsText()) + "”";
    organizationID = static_cast<std::int32_t>(rs.Get(2).AsInt());
  }
  if (confirm &&
      ui::MsgBox("确实要删除" + noun + text + "吗？", ui::vbYesNo | ui::vbQuestion, noun) != ui::vbYes)
    return false;

  CodeTree tree{t->table, t->id, t->code, t->name,
                t->perOrganization ? "lngOrganizationID = " + std::to_string(organizationID) : std::string()};
  try {
    conn.BeginTrans();
    std::string refusal;
    if (t->tree && HasChildren(conn, tree, code)) {
      refusal = noun + text + "有下级，不能删除。";
    } else if (std::string use = FindCardUsage(conn, kind, id); !use.empty()) {
      refusal = noun + text + "已在" + use + "中使用，不能删除。";
    }
    if (!refusal.empty()) {
      RollBack(conn);
      return Refuse(kind, refusal);
    }
    if (kind == kCardBuildCost) conn.Execute("DELETE FROM BuildCostAccount WHERE lngBuildCostID = " + idText);
    if (kind == kCardContract) conn.Execute("DELETE FROM ProjectOrderPlan WHERE lngOrderID = " + idText);
    conn.Execute(std::string("DELETE FROM ") + t->table + " WHERE " + t->id + " = " + idText);
    if (t->tree) RefreshDetail(conn, tree, ParentCodeOf(code));
    conn.CommitTrans();
  } catch (const std::exception& e) {
    RollBack(conn);
    ui::MsgBox(std::string("删除失败：") + e.what(), ui::vbCritical, noun);
    return false;
  }
  Changed(kind);
  return true;
}

void CardService::ReloadCards(int kind) {
  Changed(kind);
}

int CardService::AskNewCard(std::string_view caption, std::string_view text) {
  std::string title(caption);
  if (title.empty()) title = base_.AppTitle();
  int answer = ui::MsgBox(std::string(text) + "\n要增加吗？", ui::vbYesNo | ui::vbQuestion, title);
  return answer == ui::vbYes ? 1 : 0;
}

}  // namespace suite
