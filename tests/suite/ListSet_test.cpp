// The list settings over View1/ViewField/List/ListField/ListCond: definitions, the operator's own
// settings stored and read back, the stored filter, and the column dialog.
#include "suite/ListSet.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/Text.h"
#include "db/Demo.h"
#include "db/Schema.h"
#include "sql/Connection.h"
#include "suite/ListSetColumnDialog.h"
#include "ui/Driver.h"
#include "ui/Scripted.h"

namespace {

class ListSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn = sql::Connection::OpenSQLite(":memory:", true);
    db::CreateSchema(*conn);
    db::CreateDemo(*conn);
    context = Context(1);
  }

  suite::ListContextPtr Context(std::int32_t operatorID) {
    auto c = std::make_shared<suite::ListContext>();
    c->connection = conn.get();
    c->operatorID = operatorID;
    return c;
  }

  int64_t Count(const std::string& sql) { return conn->OpenResultset(sql).Get(0).AsInt(); }

  std::unique_ptr<sql::Connection> conn;
  suite::ListContextPtr context;
};

TEST_F(ListSetTest, LoadsTheDefinitionOfAList) {
  suite::ListSet ls(context);
  ls.SetListMode(0);
  ls.SetListID(1261);
  EXPECT_EQ(ls.ListNumber(), 1261);
  EXPECT_LE(ls.UserListID(), 0);
  ASSERT_EQ(ls.FieldCount(), 4);  // 级次 is hidden by the definition
  EXPECT_EQ(ls.FieldCaption(1), "项目编号");
  EXPECT_EQ(ls.FieldName(1), "BuildCost.strBuildCostCode");
  EXPECT_EQ(ls.FieldType(1), "STRING");
  EXPECT_EQ(ls.FieldSize(1), 30);
  EXPECT_TRUE(ls.FieldSortable(1));
  EXPECT_EQ(ls.FieldSortOrder(1), 1);
  EXPECT_EQ(ls.FieldWidth(2), 3000);
  EXPECT_FALSE(ls.FieldSortable(3));
  EXPECT_EQ(ls.FieldType(4), "BOOLEAN");
  EXPECT_EQ(ls.FrozenCount(), 1);
  EXPECT_EQ(ls.FieldList(),
            "BuildCost.strBuildCostCode As \"项目编号\",BuildCost.strBuildCostName As \"项目名称\","
            "Decode(BuildCost.blnIsDetail,1,'√','') As \"末级\",BuildCost.blnIsInActive As \"已停用\"");
  std::string conditions = "x", tables;
  ls.QueryParts(conditions, tables);
  EXPECT_EQ(tables, "From BuildCost");
  EXPECT_EQ(conditions, "");
  EXPECT_EQ(ls.ExtraTables(), "");
  EXPECT_EQ(ls.ExtraConditions(), "");

  ls.SetListID(1262);
  EXPECT_EQ(ls.FieldDataKind(6), 5);
  EXPECT_EQ(ls.FieldDecimals(6), 2);
  EXPECT_EQ(ls.ListCondition(), "ProjFinal.lngClassID2 = Class2.lngClassID");
  ls.QueryParts(conditions, tables);
  EXPECT_EQ(tables, "From ProjFinal,Class2");
  EXPECT_EQ(conditions, "ProjFinal.lngClassID2 = Class2.lngClassID");
  int field = 0;
  EXPECT_TRUE(ls.FieldOfViewField(126205, field));
  EXPECT_EQ(field, 5);
  EXPECT_FALSE(ls.FieldOfViewField(126209, field));  // hidden
  EXPECT_FALSE(ls.FieldOfViewField(9975, field));
}

TEST_F(ListSetTest, FieldIndexesOutsideTheListAreErrors) {
  suite::ListSet ls(context);
  ls.SetListID(1261);
  EXPECT_THROW(ls.FieldCaption(0), std::out_of_range);
  EXPECT_THROW(ls.FieldCaption(5), std::out_of_range);
  EXPECT_THROW(ls.SetFieldWidth(9, 100), std::out_of_range);
  EXPECT_THROW(ls.MoveField(1, 3), std::out_of_range);  // not neighbours
  EXPECT_THROW(ls.SetFieldSortOrder(1, 3), std::out_of_range);
}

TEST_F(ListSetTest, StoresTheOperatorsSettingsAndReadsThemBack) {
  suite::ListSet ls(context);
  ls.SetListID(1196);
  ASSERT_LE(ls.UserListID(), 0);
  ls.SetFieldWidth(2, 4321);
  ls.SetFieldCaption(3, "合同编号");
  ls.MoveField(1, 2);  // name before code
  ls.SetFieldSortOrder(1, 0);
  ls.SetFieldSortOrder(2, 2);
  std::vector<suite::ListField> fields = ls.AllFields();
  for (auto& f : fields) {
    if (f.viewFieldID == 119606) f.visible = false;  // 计量单位
  }
  ls.SetAllFields(fields);
  suite::ListCondition c;
  c.viewFieldID = 119605;
  c.path = "合同单位";
  c.op = "like";
  c.value1 = "建工";
  ls.SetConditions({c});
  ls.Save();
  std::int32_t id = ls.UserListID();
  ASSERT_GT(id, 0);
  EXPECT_EQ(Count("Select Count(*) From List Where lngOperatorID = 1 And lngViewID = 1196"), 1);

  suite::ListSet again(context);
  again.SetListID(1196);
  EXPECT_EQ(again.UserListID(), id);
  EXPECT_EQ(again.FieldCount(), 6);
  EXPECT_EQ(again.FieldCaption(1), "在建工程名称");
  EXPECT_EQ(again.FieldWidth(1), 4321);
  EXPECT_EQ(again.FieldSortOrder(1), 0);
  EXPECT_EQ(again.FieldCaption(2), "在建工程编号");
  EXPECT_EQ(again.FieldSortOrder(2), 2);
  EXPECT_EQ(again.FieldCaption(3), "合同编号");
  int field = 0;
  EXPECT_FALSE(again.FieldOfViewField(119606, field));
  ASSERT_EQ(again.Conditions().size(), 1u);
  EXPECT_EQ(again.Conditions()[0], c);
  EXPECT_EQ(again.FilterText(), "(ProjectName.strCustomerName Like '%建工%')");

  // Saving again keeps the one record; another operator still sees the definition.
  again.SetFieldWidth(1, 1000);
  again.Save();
  EXPECT_EQ(again.UserListID(), id);
  EXPECT_EQ(Count("Select Count(*) From List Where lngViewID = 1196"), 1);
  suite::ListSet other(Context(2));
  other.SetListID(1196);
  EXPECT_LE(other.UserListID(), 0);
  EXPECT_EQ(other.FieldCaption(1), "在建工程编号");
  EXPECT_EQ(other.FieldCount(), 7);
  EXPECT_TRUE(other.Conditions().empty());
}

TEST_F(ListSetTest, NewListIDsFollowTheIDTable) {
  conn->Execute("Update TableID Set lngLastID = 40 Where strTableName = 'List'");
  suite::ListSet a(context);
  a.SetListID(1261);
  a.Save();
  EXPECT_EQ(a.UserListID(), 41);
  suite::ListSet b(context);
  b.SetListID(1262);
  b.Save();
  EXPECT_EQ(b.UserListID(), 42);
  // The session's own key source is used when it gives one.
  context->newID = [](std::string_view table) { return table == "List" ? 700 : 0; };
  suite::ListSet c(context);
  c.SetListID(1196);
  c.Save();
  EXPECT_EQ(c.UserListID(), 700);
}

TEST_F(ListSetTest, ViewFieldsAddedOrDroppedAfterTheOperatorSaved) {
  suite::ListSet ls(context);
  ls.SetListID(1261);
  ls.Save();
  conn->Execute(
      "Insert Into ViewField (lngViewFieldID, lngViewID, strViewFieldDesc, strFieldName, strFieldType, "
      "intWidth, blnIsSortable, intOrder, blnIsVisible) Values (126199, 1261, '单位', "
      "'BuildCost.lngOrganizationID', 'LONG', 800, 0, 9, 1)");
  conn->Execute("Delete From ViewField Where lngViewFieldID = 126103");
  suite::ListSet again(context);
  again.SetListID(1261);
  ASSERT_EQ(again.FieldCount(), 4);
  EXPECT_EQ(again.FieldCaption(3), "已停用");
  EXPECT_EQ(again.FieldCaption(4), "单位");
}

TEST_F(ListSetTest, AListWithoutDefinitionKeepsItsFieldsInMemoryOnly) {
  suite::ListSet unstored(std::make_shared<suite::ListContext>());  // needs no database
  unstored.SetListID(suite::kUnstoredList);
  EXPECT_EQ(unstored.ListNumber(), suite::kUnstoredList);
  unstored.Save();
  suite::ListSet ls(context);
  ls.SetListID(suite::kUnstoredList);
  EXPECT_EQ(ls.ListNumber(), suite::kUnstoredList);
  EXPECT_EQ(ls.FieldCount(), 0);
  ls.SetFieldCount(3);
  ls.SetFieldCaption(2, "金额");
  ls.SetFieldType(2, "DOUBLE");
  ls.SetFieldWidth(2, 1500);
  EXPECT_EQ(ls.FieldCount(), 3);
  EXPECT_EQ(ls.FieldCaption(2), "金额");
  EXPECT_EQ(ls.FieldType(2), "DOUBLE");
  ls.SetFieldCount(2);  // keeps the fields that remain
  EXPECT_EQ(ls.FieldWidth(2), 1500);
  ls.Save();
  EXPECT_LE(ls.UserListID(), 0);
  EXPECT_EQ(Count("Select Count(*) From List"), 0);
  std::string conditions, tables;
  ls.QueryParts(conditions, tables);
  EXPECT_EQ(tables, "");
}

TEST_F(ListSetTest, FieldsReplacedByTheCallerAreNeverStored) {
  suite::ListSet ls(context);
  ls.SetListID(1262);
  ls.SetFieldCaption(1, "编号");
  ls.Save();
  ls.SetFieldCount(3);
  ls.SetFieldCaption(1, "在建工程编号");
  ls.Save();
  suite::ListSet again(context);
  again.SetListID(1262);
  EXPECT_EQ(again.FieldCaption(1), "编号");
  EXPECT_EQ(again.FieldCount(), 6);
}

TEST_F(ListSetTest, StoredFilterAndTheListsOwnCondition) {
  suite::ListSet ls(context);
  ls.SetListID(1262);
  ls.Save();
  std::int32_t id = ls.UserListID();
  // What the filter dialog stores, read back after it closes.
  conn->Execute("Insert Into ListCond (lngListID, lngViewFieldID, strPath, strOperator, strValue1) Values (" +
                std::to_string(id) + ", 126201, '项目编号', 'begins', '01')");
  std::string conditions, tables;
  ls.QueryParts(conditions, tables);
  EXPECT_EQ(conditions, "ProjFinal.lngClassID2 = Class2.lngClassID");
  ls.ReloadConditions();
  ls.QueryParts(conditions, tables);
  EXPECT_EQ(conditions, "(ProjFinal.lngClassID2 = Class2.lngClassID) And (Class2.strClassCode Like '01%')");
  // The period condition the list windows add names the shared date field; these lists have no dated
  // rows, so it is kept and does not narrow them.
  conn->Execute(
      "INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2) VALUES(" +
      std::to_string(id) +
      ",9975,'日期',4, To_Date('2024-01-01','rrrr-mm-dd'),To_Date('2024-01-31','rrrr-mm-dd'))");
  ls.ReloadConditions();
  EXPECT_EQ(ls.Conditions().size(), 2u);
  EXPECT_EQ(ls.FilterText(), "(Class2.strClassCode Like '01%')");
}

TEST_F(ListSetTest, ThePeriodConditionActsOnAListsOwnDateField) {
  conn->Execute(
      "Insert Into View1 (lngViewID, strViewName, strFromText) Values (9001, '拨入资金', 'From "
      "ProjectFundIn')");
  conn->Execute(
      "Insert Into ViewField (lngViewFieldID, lngViewID, strViewFieldDesc, strFieldName, strFieldType, "
      "intOrder) Values (900101, 9001, '日期', 'ProjectFundIn.strDate', 'DATE', 1)");
  suite::ListSet ls(context);
  ls.SetListID(9001);
  ls.Save();
  conn->Execute(
      "INSERT INTO ListCond (lngListID,lngViewFieldID,strPath,strDateOP,dtmDate1,dtmDate2) VALUES(" +
      std::to_string(ls.UserListID()) +
      ",9975,'日期',4, To_Date('2024-01-01','rrrr-mm-dd'),To_Date('2024-01-31','rrrr-mm-dd'))");
  ls.ReloadConditions();
  EXPECT_EQ(ls.FilterText(), "(ProjectFundIn.strDate Between '2024-01-01' And '2024-01-31')");
}

struct ConditionCase {
  const char* name;
  suite::ListCondition condition;
  const char* type;
  const char* expected;
};

TEST(ListCondition, ConditionTexts) {
  auto op = [](const char* o, const char* v1, const char* v2 = "") {
    suite::ListCondition c;
    c.op = o, c.value1 = v1, c.value2 = v2;
    return c;
  };
  auto date = [](const char* o, const char* d1, const char* d2) {
    suite::ListCondition c;
    c.dateOp = o, c.date1 = d1, c.date2 = d2;
    return c;
  };
  const ConditionCase cases[] = {
      {"text equal", op("=", "华建"), "STRING", "(F = '华建')"},
      {"apostrophes doubled", op("=", "O'Brien"), "STRING", "(F = 'O''Brien')"},
      {"injection stays a text", op("=", "x' Or '1'='1"), "STRING", "(F = 'x'' Or ''1''=''1')"},
      {"contains", op("like", "a'b"), "STRING", "(F Like '%a''b%')"},
      {"begins", op("begins", "01"), "STRING", "(F Like '01%')"},
      {"begins, as the filter dialog stores it", op("like%", "01"), "STRING", "(F Like '01%')"},
      {"number", op(">=", " 12.50 "), "DOUBLE", "(F >= 12.50)"},
      {"not a number", op("=", "1 Or 1=1"), "LONG", ""},
      {"like on a number", op("like", "1"), "INTEGER", ""},
      {"between", op("between", "1", "9"), "INTEGER", "(F Between 1 And 9)"},
      {"between needs both", op("between", "1", ""), "INTEGER", ""},
      {"empty", op("null", ""), "STRING", "(F Is Null)"},
      {"not empty", op("NotNull", ""), "STRING", "(F Is Not Null)"},
      {"unknown operator", op("~", "a"), "STRING", ""},
      {"date range", date("4", "2024-01-01 00:00:00", "2024-01-31"), "DATE",
       "(F Between '2024-01-01' And '2024-01-31')"},
      {"date from", date("2", "2024-03-01", ""), "DATE", "(F >= '2024-03-01')"},
      {"date up to", date("3", "", "2024-03-31"), "DATE", "(F <= '2024-03-31')"},
      {"not a date", date("4", "2024-13-01", "2024-01-31"), "DATE", ""},
      {"date with quote", date("1", "2024-01-0'", ""), "DATE", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(suite::ConditionText(c.condition, "F", c.type), c.expected) << c.name;
  }
  EXPECT_EQ(base::Quote(""), "''");
  EXPECT_EQ(base::Quote("''"), "''''''");
}

TEST_F(ListSetTest, ATypedFilterValueCannotChangeTheQuery) {
  suite::ListSet ls(context);
  ls.SetListID(1261);
  suite::ListCondition c;
  c.viewFieldID = 126102;
  c.op = "=";
  c.value1 = "x' Or '1'='1";
  ls.SetConditions({c});
  std::string conditions, tables;
  ls.QueryParts(conditions, tables);
  EXPECT_EQ(Count("Select Count(*) " + tables + " Where " + conditions), 0);
  c.value1 = "建筑工程";
  ls.SetConditions({c});
  ls.QueryParts(conditions, tables);
  EXPECT_GT(Count("Select Count(*) " + tables + " Where " + conditions), 0);
}

TEST_F(ListSetTest, ColumnDialogChangesAreStored) {
  ui::Scripted scripted;
  scripted.OnModal("frmListColumns", [](ui::Driver& d) {
    d.Select("lstFields", 1);  // 项目名称
    d.Type("txtCaption", "成本项目名称");
    d.Click("cmdUp");
    d.Select("lstFields", 2);  // 末级
    d.Check("chkVisible", 0);
    d.Click("cmdOK");
  });
  suite::ListSet ls(context);
  ls.SetListID(1261);
  EXPECT_TRUE(ls.ColumnDialog(1261));
  EXPECT_GT(ls.UserListID(), 0);
  suite::ListSet again(context);
  again.SetListID(1261);
  ASSERT_EQ(again.FieldCount(), 3);
  EXPECT_EQ(again.FieldCaption(1), "成本项目名称");
  EXPECT_EQ(again.FieldCaption(2), "项目编号");
  EXPECT_EQ(again.FieldCaption(3), "已停用");
}

TEST_F(ListSetTest, ColumnDialogCancelledOrUnchangedReportsNoChange) {
  ui::Scripted scripted;
  scripted.OnModal("frmListColumns", [](ui::Driver& d) {
    d.Type("txtCaption", "改了");
    d.Click("cmdCancel");
  });
  suite::ListSet ls(context);
  ls.SetListID(1261);
  EXPECT_FALSE(ls.ColumnDialog(1261));
  EXPECT_EQ(ls.FieldCaption(1), "项目编号");
  scripted.OnModal("frmListColumns", [](ui::Driver& d) { d.Click("cmdOK"); });
  EXPECT_FALSE(ls.ColumnDialog(1261));
  EXPECT_LE(ls.UserListID(), 0);
  EXPECT_EQ(Count("Select Count(*) From List"), 0);
}

TEST_F(ListSetTest, ColumnDialogKeepsAtLeastOneFieldAndNoDoubleQuotes) {
  ui::Scripted scripted;
  scripted.OnModal("frmListColumns", [](ui::Driver& d) {
    d.Type("txtCaption", "项目\"编号");
    d.Click("cmdOK");
    d.ExpectMessage("栏目名称中不能包含双引号。");
    d.Type("txtCaption", " ");  // blank: back to the field's own name
    for (int i = 0; i < 5; ++i) {
      d.Select("lstFields", i);
      d.Check("chkVisible", 0);
    }
    d.Click("cmdOK");
    d.ExpectMessage("至少要显示一个栏目。");
    d.Select("lstFields", 4);
    d.Check("chkVisible", 1);
    d.Click("cmdOK");
  });
  suite::ListSet ls(context);
  ls.SetListID(1261);
  EXPECT_TRUE(ls.ColumnDialog(1261));
  ASSERT_EQ(ls.FieldCount(), 1);
  EXPECT_EQ(ls.FieldCaption(1), "级次");
  int field = 0;
  EXPECT_FALSE(ls.FieldOfViewField(126101, field));
  EXPECT_EQ(ls.AllFields()[0].caption, "项目编号");
}

}  // namespace
