// The list definitions a new database starts with: the lists and the period date field are there,
// each list's query runs on a demo database, and the project list offers what its window relies on.
#include "db/ListDefinitions.h"

#include <gtest/gtest.h>

#include <memory>

#include "db/Demo.h"
#include "db/Schema.h"
#include "sql/Connection.h"
#include "suite/ListSet.h"

namespace {

class ListDefinitionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    conn = sql::Connection::OpenSQLite(":memory:", true);
    db::CreateSchema(*conn);
    db::CreateDemo(*conn);
    context = std::make_shared<suite::ListContext>();
    context->connection = conn.get();
    context->operatorID = 1;
  }
  int64_t Count(const std::string& sql) { return conn->OpenResultset(sql).Get(0).AsInt(); }

  std::unique_ptr<sql::Connection> conn;
  suite::ListContextPtr context;
};

TEST_F(ListDefinitionsTest, ANewDatabaseHoldsTheLists) {
  auto fresh = sql::Connection::OpenSQLite(":memory:", true);
  db::CreateSchema(*fresh);
  EXPECT_EQ(
      fresh->OpenResultset("Select Count(*) From View1 Where lngViewID In (1196, 1261, 1262, 1316, 1317)")
          .Get(0)
          .AsInt(),
      5);
  sql::Resultset date = fresh->OpenResultset(
      "Select strViewFieldDesc, strFieldType From ViewField Where lngViewFieldID = 9975");
  ASSERT_FALSE(date.Eof());
  EXPECT_EQ(date.Get(0).AsText(), "日期");
  EXPECT_EQ(date.Get(1).AsText(), "DATE");
  int64_t fields = 0;
  for (const auto& v : db::ListDefinitions()) fields += int64_t(v.fields.size());
  EXPECT_EQ(fresh->OpenResultset("Select Count(*) From ViewField").Get(0).AsInt(), fields);
}

// Every seeded list's query, with all its fields shown, runs and counts as its rows do. A report list's
// FROM text is its extra tables, and its rows are grouped as it says.
TEST_F(ListDefinitionsTest, EveryListsQueryRuns) {
  for (const auto& v : db::ListDefinitions()) {
    // The report windows' lists need their window's pieces (tests/contracts run them).
    if (v.id == 0 || !v.extraTables.empty()) continue;
    suite::ListSet ls(context);
    ls.SetListID(v.id);
    std::vector<suite::ListField> all = ls.AllFields();
    for (auto& f : all) f.visible = true;
    ls.SetAllFields(all);
    std::string conditions, tables;
    ls.QueryParts(conditions, tables);
    if (tables.empty()) tables = ls.ExtraTables();
    std::string where = conditions.empty() ? "" : " Where " + conditions;
    std::string group = ls.GroupByText().empty() ? "" : " Group By " + ls.GroupByText();
    sql::Resultset rs;
    ASSERT_NO_THROW(rs = conn->OpenResultset("Select " + ls.FieldList() + " " + tables + where + group)) << v.id;
    EXPECT_EQ(rs.ColumnCount(), ls.FieldCount()) << v.id;
    EXPECT_GT(rs.RowCount(), 0) << v.id;
    if (group.empty()) {
      EXPECT_EQ(Count("Select Count(*) As Num " + tables + where), rs.RowCount()) << v.id;
    } else {
      EXPECT_EQ(Count("Select Count(*) As Num From (Select 1 As one " + tables + where + group + ") T"),
                rs.RowCount())
          << v.id;
    }
    for (int k = 1; k <= ls.FieldCount(); ++k) EXPECT_EQ(rs.ColumnName(k - 1), ls.FieldCaption(k)) << v.id;
  }
}

TEST_F(ListDefinitionsTest, TheProjectListOffersWhatItsWindowUses) {
  suite::ListSet ls(context);
  ls.SetListID(1196);
  std::string conditions, tables;
  ls.QueryParts(conditions, tables);
  EXPECT_FALSE(conditions.empty());  // the window appends " And ..." to it
  sql::Resultset rs = conn->OpenResultset(
      "Select ProjectName.lngProjectID, ProjectName.blnIsInActive, ProjectName.lngOrganizationId, "
      "ProjectName.strProjectCodeSort, ProjectName.strProjectNameSort " +
      tables + " Where " + conditions + " And ProjectName.lngOrganizationId In (1,2,3)");
  EXPECT_EQ(rs.RowCount(),
            Count("Select Count(*) From Project") + Count("Select Count(*) From ProjectOrder"));
  for (const char* description : {"在建工程编号", "在建工程名称", "合同号"}) {
    EXPECT_EQ(
        Count(std::string("Select Count(*) From ViewField Where lngViewID = 1196 And strViewFieldDesc = '") +
              description + "'"),
        1)
        << description;
  }
  // A contract row: no project code, its contract number, the project's ID.
  sql::Resultset contract = conn->OpenResultset(
      "Select id, 在建工程编号, 合同号 From (Select ProjectName.lngProjectID As id," + ls.FieldList() + " " +
      tables + " Where " + conditions + ") T Where 合同号 Is Not Null And id = 2");
  ASSERT_GT(contract.RowCount(), 0);
  EXPECT_TRUE(contract.Get(1).IsNull());
}

// The query the project list window runs to find the caption an operator gave a view field.
TEST_F(ListDefinitionsTest, TheOperatorsCaptionOfAViewField) {
  auto caption = [&](const char* description) {
    sql::Resultset rs = conn->OpenResultset(
        std::string("SELECT View1.lngViewID, ViewField.lngViewFieldID, ViewField.strViewFieldDesc,") +
        " ListField.strListFieldDesc, List.lngOperatorID " + " FROM ViewField, List, ListField,View1 " +
        " WHERE List.lngListID = ListField.lngListID" +
        " AND ViewField.lngViewFieldID = ListField.lngViewFieldID " +
        " AND ViewField.lngViewID = View1.lngViewID " +
        " AND ViewField.lngViewFieldID=ListField.lngViewFieldID " + " AND List.lngOperatorID = 1" +
        " AND ViewField.strViewFieldDesc ='" + description + "'" + " AND View1.lngViewID = 1196");
    return rs.Eof() ? std::string() : rs.Get("strListFieldDesc").AsText();
  };
  EXPECT_EQ(caption("合同号"), "");  // no stored list yet: the window uses the description
  suite::ListSet ls(context);
  ls.SetListID(1196);
  ls.SetFieldCaption(3, "合同编号");
  ls.Save();
  EXPECT_EQ(caption("合同号"), "合同编号");
  EXPECT_EQ(caption("在建工程编号"), "在建工程编号");
}

}  // namespace
