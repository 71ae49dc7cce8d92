// The final accounts on the scripted host, with two project trees of organization 1 (two decimals):
//
//   Class2 / ProjFinal            type  cost lines (ProjFinalCost, cost item 201)   details (ProjFinalFixed)
//   20 02        总工程甲          1     yes                                        -
//   21 02-01     单项一            2     yes, base 1000                             2101: 1000
//   22 02-02     单项二            2     yes, base 1000                             2201: 1000
//   23 02-03     单项三            2     yes, base 1000                             2301: 1000
//   24 02-04     财务费用          4     bytType 2 (financial expense), amount 0     -
//   25 02-05     建管费用          4     bytType 1 (management fee), amount 0        -
//
//   30 03        总工程乙          1     yes (own expense 90 on its cost line)      -
//   31 03-01     单项甲            2     yes, base 900 (not a leaf)                 -
//   32 03-01-01  资产组            3     yes, base 600 (not a leaf)                 -
//   33 03-01-01-01 资产一          3     yes, base 600                              3301: 600
//   34 03-01-02  资产二            3     yes, base 300                              3401: 200, 3402: 100
//
//   BuildCost 201 "01" 建筑工程 (organization 1). Accounts 501 and 502 are booked to cost item 201.
//   FixedType 1 "01" 房屋 manner "1" prefix "A".
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "db/Tables.h"
#include "final/FinalComputation.h"
#include "sql/Connection.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/Services.h"

namespace finaltest {

using Texts = std::vector<std::string>;

class FinalTest : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  support::TestProject project{host};

  void SetUp() override {
    for (const char* sql : {
             "INSERT INTO Class2 VALUES (20,'02','总工程甲',1,0,0)",
             "INSERT INTO Class2 VALUES (21,'02-01','单项一',2,1,0)",
             "INSERT INTO Class2 VALUES (22,'02-02','单项二',2,1,0)",
             "INSERT INTO Class2 VALUES (23,'02-03','单项三',2,1,0)",
             "INSERT INTO Class2 VALUES (24,'02-04','财务费用',2,1,0)",
             "INSERT INTO Class2 VALUES (25,'02-05','建管费用',2,1,0)",
             "INSERT INTO Class2 VALUES (30,'03','总工程乙',1,0,0)",
             "INSERT INTO Class2 VALUES (31,'03-01','单项甲',2,0,0)",
             "INSERT INTO Class2 VALUES (32,'03-01-01','资产组',3,0,0)",
             "INSERT INTO Class2 VALUES (33,'03-01-01-01','资产一',4,1,0)",
             "INSERT INTO Class2 VALUES (34,'03-01-02','资产二',3,1,0)",
             "INSERT INTO BuildCost VALUES (201,'01','建筑工程',1,0,1,1)",
             "INSERT INTO BuildCostAccount VALUES (201,501)",
             "INSERT INTO BuildCostAccount VALUES (201,502)",
             "INSERT INTO FixedType (lngFixedTypeID,strFixedTypeCode,strFixedTypeName,intLevel,blnIsDetail,"
             "blnIsInActive,strCodeManner,strPrefix,intOrderDec) VALUES (1,'01','房屋',1,1,0,'1','A',0)",
         })
      db->Execute(sql);
    Item(20, 1);
    Item(21, 2, 1000);
    Item(22, 2, 1000);
    Item(23, 2, 1000);
    Item(24, 4);
    Item(25, 4);
    Item(30, 1);
    Item(31, 2, 900);
    Item(32, 3, 600);
    Item(33, 3, 600);
    Item(34, 3, 300);
    for (int id : {20, 21, 22, 23, 30, 31, 32, 33, 34}) Cost(id);
    Cost(24, 1, 1, 2);
    Cost(25, 1, 1, 1);
    db->Execute("UPDATE ProjFinalCost SET dblAppoAmount = 90 WHERE lngClassID2 = 30");
    Detail(2101, 21, 1000);
    Detail(2201, 22, 1000);
    Detail(2301, 23, 1000);
    Detail(3301, 33, 600);
    Detail(3401, 34, 200);
    Detail(3402, 34, 100);
  }

  void TearDown() override {
    for (size_t i = checked_; i < host.Messages().size(); ++i)
      ADD_FAILURE() << "message not checked: " << host.Messages()[i].Text;
  }

  common::Module& Module() { return project.Module(); }

  void Item(int id, int type, double base = 0) {
    db->Execute("INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,dblAppoBase) VALUES (" +
                std::to_string(id) + ",1," + std::to_string(type) + "," + sql::FormatNumber(base) + ")");
  }
  void Cost(int id, int build = 1, int account = 1, int type = 0, double amount = 0, int costItem = 201) {
    db->Execute("INSERT INTO ProjFinalCost VALUES (" + std::to_string(id) + "," + std::to_string(costItem) +
                ",0," + std::to_string(build) + "," + std::to_string(account) + "," + std::to_string(type) +
                "," + sql::FormatNumber(amount) + ",0,0)");
  }
  void Detail(int id, int item, double amount, double quantity = 1, int type = 1, int fixedType = 1) {
    db->Execute(
        "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,lngRowID,bytTypeID,"
        "strFixedName,lngFixedTypeID,strFixedStyle,strUnit,dblQuantity,dblAmount,dblAppoAmount,"
        "dblAppoBuildAmount,strStock,lngDepartmentID,lngLocationID,strCustomerName,strDate,blnIsFixed,"
        "lngOrganizationID) VALUES (" +
        std::to_string(id) + "," + std::to_string(item) + ",201,1," + std::to_string(type) + ",'资产" +
        std::to_string(id) + "'," + std::to_string(fixedType) + ",' ','台'," + sql::FormatNumber(quantity) +
        "," + sql::FormatNumber(amount) + ",0,0,' ',1,1,' ','2024-01-05',0,1)");
  }
  // The expense items' amounts: financial expense and management fee to apportion under 02.
  void Expense(double financial, double fee = 0) {
    db->Execute("UPDATE ProjFinalCost SET dblAmount = " + sql::FormatNumber(financial) +
                " WHERE lngClassID2 = 24");
    db->Execute("UPDATE ProjFinalCost SET dblAmount = " + sql::FormatNumber(fee) + " WHERE lngClassID2 = 25");
  }

  // The run over the chosen projects (codes looked up), final date 2024-06-30.
  bool Run(const std::vector<std::string>& codes, items::FinalComputation* computation = nullptr) {
    items::FinalComputation own(Module());
    items::FinalComputation& fc = computation ? *computation : own;
    return fc.RunFinal(Choices(codes), "2024-06-30");
  }
  std::vector<items::FinalChoice> Choices(const std::vector<std::string>& codes) {
    std::vector<items::FinalChoice> out;
    for (const std::string& c : codes)
      out.push_back(
          {static_cast<std::int32_t>(Int("SELECT lngClassID FROM Class2 WHERE strClassCode = '" + c + "'")),
           c});
    return out;
  }

  // The rows of a query, each as its values joined by "|".
  Texts Rows(const std::string& sql) {
    Texts out;
    sql::Resultset rs = db->OpenResultset(sql);
    for (; !rs.Eof(); rs.MoveNext()) {
      std::string row;
      for (int c = 0; c < rs.ColumnCount(); ++c) row += (c ? "|" : "") + rs.Get(c).AsText();
      out.push_back(row);
    }
    return out;
  }
  std::string Text(const std::string& sql) {
    Texts rows = Rows(sql);
    return rows.empty() ? std::string("(none)") : rows.front();
  }
  std::int64_t Int(const std::string& sql) {
    sql::Resultset rs = db->OpenResultset(sql);
    return rs.Eof() ? -1 : rs.Get(0).AsInt();
  }
  // Every row of every table but the audit trail, for before-and-after comparisons.
  std::vector<Texts> Everything() {
    std::vector<Texts> out;
    for (const db::Table& t : db::Tables()) {
      if (t.name == "FinalAudit") continue;
      Texts rows = Rows("SELECT * FROM " + t.name);
      std::sort(rows.begin(), rows.end());
      rows.insert(rows.begin(), t.name);
      out.push_back(rows);
    }
    return out;
  }
  // An item's "final date|expense|fee" in ProjFinal.
  std::string Final(int id) {
    return Text("SELECT strFinalDate, dblAppoAmount, dblAppoBuildAmount FROM ProjFinal WHERE lngClassID2 = " +
                std::to_string(id));
  }
  // A cost line's "expense|fee".
  std::string CostShare(int id, int costItem = 201) {
    return Text("SELECT dblAppoAmount, dblAppoBuildAmount FROM ProjFinalCost WHERE lngClassID2 = " +
                std::to_string(id) + " AND lngBuildCostID = " + std::to_string(costItem));
  }
  // A detail's "type|expense|fee".
  std::string DetailShare(int id) {
    return Text(
        "SELECT bytTypeID, dblAppoAmount, dblAppoBuildAmount FROM ProjFinalFixed WHERE lngProjFinalFixedID "
        "= " +
        std::to_string(id));
  }

  // The next message shown must be this one, with these flags.
  void ExpectMessage(const std::string& text, int flags = -1) {
    ASSERT_LT(checked_, host.Messages().size()) << "no message: " << text;
    const support::ShownMessage& m = host.Messages()[checked_++];
    EXPECT_EQ(m.Text, text);
    if (flags >= 0) {
      EXPECT_EQ(m.Flags, flags) << text;
    }
  }
  void ExpectNoMoreMessages() { EXPECT_EQ(checked_, host.Messages().size()); }

 private:
  size_t checked_ = 0;
};

}  // namespace finaltest
