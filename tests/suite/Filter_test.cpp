// Stored filter conditions: the atoms composed from ListCond with every typed value quoted or checked,
// walking a condition field by field, and the filter dialog as a user drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SuiteFixture.h"
#include "suite/FilterConditions.h"
#include "suite/FilterService.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/ListBox.h"

namespace suitetest {
namespace {

suite::StoredCondition Field(std::string name, std::string type, std::string op, std::string v1,
                             std::string v2 = {}) {
  suite::StoredCondition c;
  c.FieldName = std::move(name);
  c.Caption = "字段";
  c.FieldType = std::move(type);
  c.Operator = std::move(op);
  c.Value1 = std::move(v1);
  c.Value2 = std::move(v2);
  return c;
}

TEST(FilterConditions, AtomsQuoteTextsAndCheckNumbers) {
  struct Case {
    suite::StoredCondition c;
    const char* atom;
  } cases[] = {
      {Field("Customer.strCustomerName", "STRING", "=", "O'Brien"), "Customer.strCustomerName = 'O''Brien'"},
      {Field("Project.strProjectName", "STRING", "like", "x' Or '1'='1"),
       "Project.strProjectName Like '%x'' Or ''1''=''1%'"},
      {Field("Project.strProjectCode", "STRING", "like%", "01-"), "Project.strProjectCode Like '01-%'"},
      {Field("Project.intLevel", "INTEGER", ">=", " 2 "), "Project.intLevel >= 2"},
      {Field("RprojectSum.dblAmount", "DOUBLE", "<", "-12.5"), "RprojectSum.dblAmount < -12.5"},
      {Field("Project.intLevel", "INTEGER", "=", "1 Or 1=1"), "Project.intLevel = '1 Or 1=1'"},
      {Field("RprojectSum.dblAmount", "DOUBLE", "between", "10", "20"),
       "(RprojectSum.dblAmount >= 10 And RprojectSum.dblAmount <= 20)"},
      {Field("ProjectOrder.strOrderCode", "STRING", "<>", ""), "ProjectOrder.strOrderCode <> ''"},
      {Field("Project.strProjectCode", "STRING", "no such op", "1"), ""},
      {Field("", "STRING", "=", "1"), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(suite::ConditionAtom(c.c), c.atom) << c.atom;

  suite::StoredCondition date;
  date.FieldName = "ProjectFundIn.strDate";
  date.Path = "日期";
  date.DateOp = "4";
  date.Date1 = "2024-06-01 00:00:00";
  date.Date2 = "2024-06-30";
  EXPECT_EQ(suite::ConditionAtom(date),
            "(ProjectFundIn.strDate >= '2024-06-01' And ProjectFundIn.strDate <= '2024-06-30')");
  EXPECT_EQ(suite::DescribeCondition(date), "日期 介于 2024-06-01 至 2024-06-30");
  date.Date2 = "2024-06-31";  // no such day: no condition rather than a wrong one
  EXPECT_EQ(suite::ConditionAtom(date), "");
}

TEST(FilterConditions, TakingFieldsOffACondition) {
  std::string cond =
      "Project.intLevel = 2 AND (Project.strProjectCode >= '01' And Project.strProjectCode <= '02') AND "
      "Customer.strCustomerName Like '%A AND B%' and NVL(ProjectOrder.dblAmount, 0) <> 0 AND "
      "Project.blnIsDetail In (1)";
  std::vector<std::string> fields;
  std::vector<std::string> atoms;
  while (true) {
    std::string before = cond;
    std::string f = suite::TakeConditionField(cond);
    if (f.empty()) break;
    fields.push_back(f);
    atoms.push_back(before.substr(0, before.size() - cond.size()));
  }
  EXPECT_EQ(fields, (std::vector<std::string>{"Project.intLevel", "Project.strProjectCode",
                                              "Customer.strCustomerName", "NVL(ProjectOrder.dblAmount, 0)",
                                              "Project.blnIsDetail"}));
  EXPECT_EQ(atoms[2], "Customer.strCustomerName Like '%A AND B%' and ");
  EXPECT_EQ(cond, "");
}

// A list definition of the operator's own, as the list objects keep them.
class FilterDialogTest : public SuiteTest {
 protected:
  void SetUp() override {
    SuiteTest::SetUp();
    Conn().Execute(
        "INSERT INTO View1 (lngViewID, strViewName, strFromText) VALUES (9001, '测试列表', "
        "' From Project, ProjectOrder, ProjectOrderPlan Where ProjectOrder.lngProjectID(+) = "
        "Project.lngProjectID "
        "And ProjectOrderPlan.lngOrderID(+) = ProjectOrder.lngOrderID')");
    const char* fields[][4] = {{"90011", "在建工程编号", "Project.strProjectCode", "STRING"},
                               {"90012", "级次", "Project.intLevel", "INTEGER"},
                               {"90013", "合同号", "ProjectOrder.strOrderCode", "STRING"},
                               {"90014", "开始日期", "ProjectOrderPlan.strDate", "DATE"}};
    int order = 0;
    for (auto& f : fields) {
      Conn().Execute(
          std::string("INSERT INTO ViewField (lngViewFieldID, lngViewID, strViewFieldDesc, strFieldName, "
                      "strFieldType, blnIsSortable, intOrder) VALUES (") +
          f[0] + ", 9001, '" + f[1] + "', '" + f[2] + "', '" + f[3] + "', 1, " + std::to_string(++order) +
          ")");
    }
    Conn().Execute("INSERT INTO List (lngListID, lngOperatorID, lngViewID) VALUES (77, 1, 9001)");
  }
  host::FilterService& Filter() { return session->Filter(); }
};

TEST_F(FilterDialogTest, TheUserAddsConditionsAndTheyAreComposed) {
  ui.OnModal("frmFilter", [&](ui::Driver& d) {
    EXPECT_EQ(d.form().Caption(), "筛选");
    d.Select("cboField", "合同号").Select("cboOperator", "等于").Type("txtValue1", "HT'01").Click("cmdAdd");
    d.Select("cboField", "级次").Select("cboOperator", "等于").Type("txtValue1", "二").Click("cmdAdd");
    d.ExpectMessage("“级次”只能输入数字。");
    d.Type("txtValue1", "1").Click("cmdAdd");
    d.Select("cboField", "开始日期")
        .Select("cboOperator", "介于")
        .Type("txtValue1", "2024-06-01")
        .Click("cmdAdd");
    d.ExpectMessage("请输入条件的两个值。");
    d.Type("txtValue2", "2024-13-01").Click("cmdAdd").ExpectMessage("请输入正确的日期，格式为YYYY-MM-DD。");
    d.Type("txtValue2", "2024-06-30").Click("cmdAdd");
    d.Select("cboField", "在建工程编号")
        .Select("cboOperator", "开头是")
        .Type("txtValue1", "01`")
        .Click("cmdAdd");
    d.ExpectMessage("条件的值不能包含字符“`”。");
    auto& list = d.Get<ui::ListBox>("lstCondition");
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.List(0), "合同号 等于 HT'01");
    EXPECT_EQ(list.List(2), "开始日期 介于 2024-06-01 至 2024-06-30");
    d.Click("cmdOK");
  });
  EXPECT_TRUE(Filter().FilterDialog(77, 1, "筛选"));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM ListCond WHERE lngListID = 77"), 3);
  const std::string whole =
      "ProjectOrder.strOrderCode = 'HT''01' AND Project.intLevel = 1 AND (ProjectOrderPlan.strDate >= "
      "'2024-06-01' "
      "And ProjectOrderPlan.strDate <= '2024-06-30')";
  EXPECT_EQ(Filter().FilterCondition(77, 0), whole);
  // The condition runs as it stands.
  EXPECT_NO_THROW(
      Conn().OpenResultset("SELECT COUNT(*) FROM Project, ProjectOrder, ProjectOrderPlan WHERE "
                           "ProjectOrder.lngProjectID(+) = Project.lngProjectID AND "
                           "ProjectOrderPlan.lngOrderID(+) = ProjectOrder.lngOrderID AND " +
                           whole));

  // Option 16: the fifth part holds the conditions on the base table Project.
  std::vector<std::string> parts;
  std::string all = Filter().FilterCondition(77, 16), piece;
  for (char c : all + "`") {
    if (c == '`') {
      parts.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  ASSERT_EQ(parts.size(), 7u);
  EXPECT_EQ(parts[0], whole);
  EXPECT_EQ(parts[4], "Project.intLevel = 1");

  // Opened again, the dialog shows them; deleting one and cancelling changes nothing.
  ui.OnModal("frmFilter", [&](ui::Driver& d) {
    EXPECT_EQ(d.Get<ui::ListBox>("lstCondition").ListCount(), 3);
    d.Select("lstCondition", 0).Click("cmdDelete");
    EXPECT_EQ(d.Get<ui::ListBox>("lstCondition").ListCount(), 2);
    d.Click("cmdCancel");
  });
  EXPECT_FALSE(Filter().FilterDialog(77, 1, "筛选"));
  EXPECT_EQ(Filter().FilterCondition(77, 0), whole);

  // Clearing and OK removes them.
  ui.OnModal("frmFilter", [&](ui::Driver& d) { d.Click("cmdClear").Click("cmdOK"); });
  EXPECT_TRUE(Filter().FilterDialog(77, 1, "筛选"));
  EXPECT_EQ(Filter().FilterCondition(77, 0), "");
}

TEST_F(FilterDialogTest, TheCurrentPeriodConditionOfTheModuleIsRead) {
  // What the module's AddPeriodCondition writes.
  Conn().Execute(
      "INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2) "
      "VALUES(77,90014,'日期',4, To_Date('2024-06-01','rrrr-mm-dd'),To_Date('2024-06-30','rrrr-mm-dd'))");
  EXPECT_EQ(Filter().FilterCondition(77, 0),
            "(ProjectOrderPlan.strDate >= '2024-06-01' And ProjectOrderPlan.strDate <= '2024-06-30')");
  std::string with16 = Filter().FilterCondition(77, 16);
  EXPECT_NE(with16.find("`日期`"), std::string::npos);
  EXPECT_EQ(with16.substr(with16.rfind('`') + 1), "2024-06-01,2024-06-30");
  // The dialog keeps it when the user adds another one.
  ui.OnModal("frmFilter", [&](ui::Driver& d) {
    d.Select("cboField", "级次")
        .Select("cboOperator", "大于")
        .Type("txtValue1", "0")
        .Click("cmdAdd")
        .Click("cmdOK");
  });
  EXPECT_TRUE(Filter().FilterDialog(77, 1, "筛选"));
  EXPECT_EQ(Filter().FilterCondition(77, 0),
            "(ProjectOrderPlan.strDate >= '2024-06-01' And ProjectOrderPlan.strDate <= '2024-06-30') AND "
            "Project.intLevel > 0");
}

TEST_F(FilterDialogTest, AListThatDoesNotExist) {
  EXPECT_FALSE(Filter().FilterDialog(12345, 1, "筛选"));
  ui.messages.Expect("没有找到要筛选的列表，请先保存列表设置。");
  EXPECT_EQ(Filter().FilterCondition(12345, 0), "");
}

}  // namespace
}  // namespace suitetest
