// The construction-cost apportionment window's own part: its two flag columns, its buttons, the writes of
// its save with the roll-up to the ancestors, and the host's menu on activation.
#include "apportion/frmProjItemApportion.h"

#include <string>

#include "base/Text.h"
#include "common/HostCalls.h"
#include "common/ModuleState.h"
#include "common/Sql.h"
#include "common/TextRoutines.h"
#include "facade/KpProjectClass.h"
#include "host/MainWindow.h"
#include "sql/Connection.h"
#include "ui/Menu.h"
#include "ui/Screen.h"

namespace items {
namespace {

constexpr const char* kBuildTitle = "是否分摊建管费";
constexpr const char* kAccountTitle = "是否分摊财务费";
constexpr const char* kYes = "是";
constexpr const char* kNo = "否";
constexpr int kAccountBookReport = 1806;
constexpr int kAccountBookKind = 5;

constexpr int kLeft = ui::flexAlignLeftCenter;
constexpr int kRight = ui::flexAlignRightCenter;

// The two flags: a line's flag, the item's summary flag, and the head of the sub-select of the cost items
// flagged on some detail item under an ancestor.
struct FlagKind {
  const char* line;
  const char* summary;
  const char* distinct;
};
constexpr FlagKind kFlags[] = {
    {"blnIsBuild", "blnIsAppoBuild", "SELECT Distinct  Tb1.lngBuildCostID "},
    {"blnIsAccount", "blnIsAppoAccount", "SELECT  Distinct Tb1.lngBuildCostID "},
};

}  // namespace

frmProjItemApportion::frmProjItemApportion(common::Module& module)
    : ApportionWindow(
          module, "frmProjItemApportion",
          {"工程决算项目分摊属性", "工程项目分摊属性已经发生改变，是否保存？", "<>4", "ltxtBuild", 5}) {
  Build();
}

std::vector<ApportionWindow::LineColumn> frmProjItemApportion::Columns(bool finalized) const {
  std::vector<LineColumn> columns = {
      {"ID", 0, kLeft, "lngBuildCostID", Cell::Plain},
      {"末级", 0, kLeft, "blnIsDetail", Cell::Plain},
      {"建设成本项目编码", 2000, kLeft, "strBuildCostCode", Cell::Plain},
      {"建设成本项目名称", 2000, kLeft, "strBuildCostName", Cell::Plain},
  };
  if (finalized) columns.push_back({"账面金额", 1200, kRight, "dblAmount", Cell::Amount});
  columns.push_back({kBuildTitle, 1600, kLeft, "blnBuild", Cell::ChoiceOnDetail});
  columns.push_back({kAccountTitle, 1600, kLeft, "blnAccount", Cell::ChoiceOnDetail});
  return columns;
}

std::string frmProjItemApportion::LinesSelect(bool finalized) const {
  if (!finalized)
    return "SELECT ProjFinalCost.lngBuildCostID ,BuildCost.blnIsDetail, BuildCost.strBuildCostCode,"
           "BuildCost.strBuildCostName,"
           " Decode(ProjFinalCost.blnIsBuild,1,'是','否') AS blnBuild,"
           "Decode(ProjFinalCost.blnIsAccount,1,'是','否') AS blnAccount ";
  return "SELECT ProjFinalCost.lngBuildCostID,BuildCost.blnIsDetail, BuildCost.strBuildCostCode, "
         "BuildCost.strBuildCostName,"
         " ProjFinalCost.dblAmount, Decode(BuildCost.blnIsDetail,0,' "
         "',Decode(ProjFinalCost.blnIsBuild,1,'是','否')) "
         "AS blnBuild,"
         " Decode(BuildCost.blnIsDetail,0,' ',Decode(ProjFinalCost.blnIsAccount,1,'是','否')) AS blnAccount ";
}

std::vector<std::string> frmProjItemApportion::Choices() const {
  return {kYes, kNo};
}

CommandTable frmProjItemApportion::ButtonCommands() {
  return {
      {"确定", [this] { return Saveable(); }, [this] { ConfirmAndClose(); }},
      {"取消", {}, [this] { UnloadForm(); }},
      {"资产明细(&D)",
       {},
       [this] {
         ui::Screen::SetMousePointer(ui::vbHourglass);
         Guarded([&] { m_.Self->frmProjFixedDetail_ShowMe(CurrentItem()); });
         ui::Screen::SetMousePointer(ui::vbDefault);
       }},
      {"平衡检查(&C)", {}, [this] { m_.Self->frmProjFixedCheckBalance_ShowMe(); }},
      {"关联账册(&S)",
       {},
       [this] { common::OpenAccountBook(m_, kAccountBookReport, kAccountBookKind, CurrentItem()); }},
  };
}

void frmProjItemApportion::Activated() {
  host::MainWindow& main = *m_.MainForm;
  main.mnuFilePrintSetup().SetEnabled(false);
  main.mnuToolRefresh().SetEnabled(true);
  main.SetEditUnEnabled();
}

// ---------------------------------------------------------------- saving

// Each line's two flags as the grid shows them ("是" sets, "否" clears, empty leaves the flag), the item's
// summary flags (set when some line is "是"), then the ancestors.
void frmProjItemApportion::WriteLines(const std::vector<int>& rows) {
  sql::Connection& conn = common::Conn(m_);
  const std::string id = ItemText(), org = OrgText();
  const int cID = FindColumn("ID");
  const int flagCols[] = {FindColumn(kBuildTitle), FindColumn(kAccountTitle)};
  bool any[] = {false, false};
  for (int r : rows) {
    const std::string cost = CellText(r, cID);
    for (int k = 0; k < 2; ++k) {
      const std::string flag = CellText(r, flagCols[k]);
      if (flag != kYes && flag != kNo) continue;
      any[k] = any[k] || flag == kYes;
      conn.Execute(std::string("UPDATE ProjFinalCost SET ") + kFlags[k].line + " =" +
                   (flag == kYes ? "1" : "0") + " WHERE lngClassID2= " + id + " AND lngBuildCostID=" + cost);
    }
  }
  for (int k = 0; k < 2; ++k)
    conn.Execute(std::string("UPDATE ProjFinal SET ") + kFlags[k].summary + " =" + (any[k] ? "1" : "0") +
                 " WHERE lngOrganizationID = " + org + " And lngClassID2 = " + id);
  RollUpAncestors();
}

void frmProjItemApportion::RollUpAncestors() {
  sql::Resultset rs = common::Conn(m_).OpenResultset(
      "SELECT Class2.lngClassID, Class2.strClassCode, Class2.blnIsDetail, Class2.intLevel"
      " FROM Class2 Where Class2.lngClassID= " +
          ItemText(),
      sql::rdOpenStatic);
  if (rs.Eof()) return;
  const auto level = rs.Get("intLevel").AsInt();
  std::string code = rs.Get("strClassCode").IsNull() ? std::string() : rs.Get("strClassCode").AsText();
  for (std::int64_t k = 1; k < level; ++k) {
    code = common::CodeParent(base::Trim(code), "-");
    if (code.empty()) break;
    RollUpTo(code);
  }
}

// An ancestor takes a flag when some detail item under it has a line with the flag: its summary flag is
// set and so is the flag of its own lines of the cost items flagged below; otherwise both are cleared.
// Only the organization's lines count and change (the lines of its own cost items): another organization
// may keep the same items in its final accounts.
void frmProjItemApportion::RollUpTo(const std::string& code) {
  sql::Connection& conn = common::Conn(m_);
  const std::string org = OrgText();
  const std::string a = common::SqlText(code);
  const std::string ownLines =
      " And Exists (Select 1 From BuildCost Where BuildCost.lngBuildCostID = ProjFinalCost.lngBuildCostID"
      " And BuildCost.lngOrganizationID = " +
      org + ")";
  sql::Resultset rs = conn.OpenResultset(
      "SELECT Class2.lngClassID, ProjFinalCost.lngBuildCostID,Class2.strClassCode, Class2.blnIsDetail, "
      " ProjFinalCost.blnIsBuild, ProjFinalCost.blnIsAccount"
      " FROM ProjFinalCost,Class2 "
      " Where ProjFinalCost.lngClassID2 = Class2.lngClassID"
      " AND Class2.strClassCode Like '" +
          a + "-%'" + " AND Class2.blnIsDetail =1 " + ownLines,
      sql::rdOpenStatic);
  if (rs.Eof()) return;
  bool any[] = {false, false};
  for (; !rs.Eof(); rs.MoveNext())
    for (int k = 0; k < 2; ++k) any[k] = any[k] || rs.Get(kFlags[k].line).AsInt() == 1;
  const std::string itemOfA =
      "(SELECT Class2.lngClassID FROM Class2 Where Class2.strClassCode= '" + a + "' ) ";
  for (int k = 0; k < 2; ++k) {
    const FlagKind& f = kFlags[k];
    if (any[k]) {
      conn.Execute(std::string("UPDATE ProjFinal SET ") + f.summary + " =1 WHERE lngOrganizationID = " + org +
                   " And lngClassID2 IN  " + itemOfA);
      const std::string flaggedBelow = std::string(f.distinct) + " FROM ProjFinalCost  Tb1 ,Class2 Tb2 " +
                                       " Where Tb1.lngClassID2 = Tb2.lngClassID" +
                                       " AND Tb2.strClassCode Like '" + base::Upper(a) + "-%'" +
                                       " AND Tb2.blnIsDetail =1  And Tb1." + f.line + "=1 ";
      conn.Execute(std::string("UPDATE ProjFinalCost SET ") + f.line + " =1 WHERE lngClassID2 IN  " +
                   itemOfA + " AND lngBuildCostID IN( " + flaggedBelow + " )" + ownLines);
    } else {
      conn.Execute(std::string("UPDATE ProjFinal SET ") + f.summary + " =0 WHERE lngOrganizationID = " + org +
                   " And lngClassID2 IN  " + itemOfA);
      conn.Execute(std::string("UPDATE ProjFinalCost SET ") + f.line + " =0 WHERE lngClassID2 IN  " +
                   itemOfA + ownLines);
    }
  }
}

}  // namespace items
