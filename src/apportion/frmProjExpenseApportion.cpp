// The expense window's own part: its type column, its buttons and the writes of its save. Unlike the
// construction-cost window it has no roll-up, no summary flag, no refresh command and leaves the host's
// menus alone.
#include "apportion/frmProjExpenseApportion.h"

#include <string>

#include "common/HostCalls.h"
#include "sql/Connection.h"

namespace items {
namespace {

constexpr const char* kTypeTitle = "费用类型";
constexpr const char* kBuildFee = "建管费";
constexpr const char* kFinanceFee = "财务费";
constexpr int kAccountBookReport = 1806;
constexpr int kAccountBookKind = 5;

constexpr int kLeft = ui::flexAlignLeftCenter;
constexpr int kRight = ui::flexAlignRightCenter;

}  // namespace

frmProjExpenseApportion::frmProjExpenseApportion(common::Module& module)
    : ApportionWindow(module, "frmProjExpenseApportion",
                      {"费用项目分摊属性", "费用项目分摊属性已经发生改变，是否保存？", "=4", "ltxtType", 3}) {
  Build();
}

std::vector<ApportionWindow::LineColumn> frmProjExpenseApportion::Columns(bool finalized) const {
  std::vector<LineColumn> columns = {
      {"ID", 0, kLeft, "lngBuildCostID", Cell::Plain},
      {"末级", 0, kLeft, "blnIsDetail", Cell::Plain},
      {"建设成本项目编码", 2200, kLeft, "strBuildCostCode", Cell::Plain},
      {"建设成本项目名称", 2200, kLeft, "strBuildCostName", Cell::Plain},
  };
  if (finalized) columns.push_back({"账面金额", 1200, kRight, "dblAmount", Cell::Amount});
  columns.push_back({kTypeTitle, 1200, kLeft, "strType", Cell::Choice});
  return columns;
}

// A type stored as anything but 2 reads as a construction-management fee.
std::string frmProjExpenseApportion::LinesSelect(bool finalized) const {
  if (!finalized)
    return "SELECT ProjFinalCost.lngBuildCostID ,BuildCost.blnIsDetail, BuildCost.strBuildCostCode,"
           "BuildCost.strBuildCostName,"
           " Decode(ProjFinalCost.bytType,1,'建管费',2,'财务费','建管费') AS strType ";
  return "SELECT ProjFinalCost.lngBuildCostID,BuildCost.blnIsDetail, BuildCost.strBuildCostCode, "
         "BuildCost.strBuildCostName,"
         " ProjFinalCost.dblAmount, Decode(ProjFinalCost.bytType,1,'建管费',2,'财务费','建管费') AS strType ";
}

std::vector<std::string> frmProjExpenseApportion::Choices() const {
  return {kBuildFee, kFinanceFee};
}

CommandTable frmProjExpenseApportion::ButtonCommands() {
  return {
      {"确定", [this] { return Saveable(); }, [this] { ConfirmAndClose(); }},
      {"取消", {}, [this] { UnloadForm(); }},
      {"关联账册(&S)",
       {},
       [this] { common::OpenAccountBook(m_, kAccountBookReport, kAccountBookKind, CurrentItem()); }},
  };
}

// Every line's type as the grid shows it, detail lines or not; an empty cell leaves the type.
void frmProjExpenseApportion::WriteLines(const std::vector<int>& rows) {
  sql::Connection& conn = common::Conn(m_);
  const std::string id = ItemText();
  const int cID = FindColumn("ID"), cType = FindColumn(kTypeTitle);
  for (int r : rows) {
    const std::string type = CellText(r, cType);
    if (type != kBuildFee && type != kFinanceFee) continue;
    conn.Execute(std::string("UPDATE ProjFinalCost SET bytType =") + (type == kBuildFee ? "1" : "2") +
                 " WHERE lngClassID2= " + id + " AND lngBuildCostID=" + CellText(r, cID));
  }
}

}  // namespace items
