#include "sql/Resultset.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sql/Connection.h"
#include "sql/Error.h"

namespace {

namespace fs = std::filesystem;
using sql::Value;

// Asset details keyed by an ID; the text columns default to a single blank as the suite stores them.
constexpr const char* kSchema =
    "CREATE TABLE Fixed (lngFixedID INTEGER PRIMARY KEY, lngClassID INTEGER NOT NULL, "
    "strName TEXT DEFAULT ' ', dblAmount REAL DEFAULT 0, strNote TEXT, lngOrganizationID INTEGER DEFAULT 1);"
    "INSERT INTO Fixed VALUES (1, 10, 'Pump', 100.5, NULL, 1), (2, 10, 'Valve', 20, 'spare', 1), "
    "(3, 11, 'Tank', 300, '', 1), (4, 10, 'Pipe', 5.25, NULL, 2);";

class Resultsets : public ::testing::Test {
 protected:
  void SetUp() override {
    c = sql::Connection::OpenSQLite(":memory:");
    c->ExecuteNative(kSchema);
  }
  int64_t Count(const std::string& where) {
    return c->OpenResultset("SELECT COUNT(*) FROM Fixed WHERE " + where).Get(0).AsInt();
  }
  sql::Resultset Class10() {
    return c->OpenResultset(
        "SELECT Fixed.lngFixedID, Fixed.strName, Fixed.dblAmount, Fixed.strNote FROM Fixed WHERE lngClassID "
        "= 10 "
        "AND lngOrganizationID = 1 ORDER BY lngFixedID");
  }
  std::unique_ptr<sql::Connection> c;
};

// Two connections to one file, for changes made "by another user".
class SharedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) /
          ("rs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string path = (dir / "shared.db").string();
    me = sql::Connection::OpenSQLite(path, true);
    me->ExecuteNative(kSchema);
    other = sql::Connection::OpenSQLite(path);
  }
  void TearDown() override {
    me.reset();
    other.reset();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::unique_ptr<sql::Connection> me, other;
};

TEST_F(Resultsets, AnEmptySetIsAtBothEnds) {
  auto rs = c->OpenResultset("SELECT lngFixedID FROM Fixed WHERE lngClassID = 99");
  EXPECT_TRUE(rs.Bof());
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RowCount(), 0);
  EXPECT_EQ(rs.AbsolutePosition(), -1);
  rs.MoveFirst();
  rs.MoveLast();
  EXPECT_TRUE(rs.Bof() && rs.Eof());
  EXPECT_THROW(rs.MoveNext(), sql::Error);
  EXPECT_THROW(rs.MovePrevious(), sql::Error);
  EXPECT_THROW(rs.Get(0), sql::Error);
  EXPECT_THROW(rs.SetAbsolutePosition(1), sql::Error);
  auto rows = rs.GetRows(10);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].empty());
}

TEST_F(Resultsets, MovesWalkTheRowsBetweenBofAndEof) {
  auto rs = Class10();
  ASSERT_EQ(rs.RowCount(), 2);
  EXPECT_FALSE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(rs.AbsolutePosition(), 1);  // the first row is current after open
  EXPECT_EQ(rs["strName"].Text(), "Pump");
  rs.MoveNext();
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_FALSE(rs.Bof());
  EXPECT_EQ(rs.AbsolutePosition(), -1);
  EXPECT_THROW(rs.Get(0), sql::Error);
  EXPECT_THROW(rs.MoveNext(), sql::Error);
  rs.MovePrevious();  // from EOF back to the last row
  EXPECT_EQ(rs["strName"].Text(), "Valve");
  rs.MovePrevious();
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_FALSE(rs.Eof());
  EXPECT_THROW(rs.MovePrevious(), sql::Error);
  rs.MoveNext();  // from BOF to the first row
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  rs.MoveLast();
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  rs.MoveFirst();
  EXPECT_EQ(rs["strName"].Text(), "Pump");
  rs.SetAbsolutePosition(2);
  EXPECT_EQ(rs["strName"].Text(), "Valve");
  EXPECT_THROW(rs.SetAbsolutePosition(0), sql::Error);
  EXPECT_THROW(rs.SetAbsolutePosition(3), sql::Error);
  EXPECT_EQ(rs.AbsolutePosition(), 2);
}

TEST_F(Resultsets, GetRowsGivesColumnsOfRowsAndMovesPastThem) {
  auto rs = c->OpenResultset("SELECT lngFixedID, strName FROM Fixed ORDER BY lngFixedID");
  rs.MoveNext();
  auto rows = rs.GetRows(2);
  ASSERT_EQ(rows.size(), 2u);  // [column][row]
  EXPECT_EQ(rows[0], (std::vector<Value>{Value(2), Value(3)}));
  EXPECT_EQ(rows[1], (std::vector<Value>{Value("Valve"), Value("Tank")}));
  EXPECT_EQ(rs.AbsolutePosition(), 4);
  rows = rs.GetRows(15000);  // fewer remain than asked for
  EXPECT_EQ(rows[0], (std::vector<Value>{Value(4)}));
  EXPECT_TRUE(rs.Eof());
  EXPECT_TRUE(rs.GetRows(5)[0].empty());
}

TEST_F(Resultsets, ColumnsAreFoundByNameInAnyCase) {
  auto rs = c->OpenResultset(
      "SELECT Fixed.lngFixedID, strName AS Caption, dblAmount * 2 AS Twice FROM Fixed WHERE lngFixedID = 1");
  ASSERT_EQ(rs.ColumnCount(), 3);
  EXPECT_EQ(rs.ColumnName(0), "lngFixedID");
  EXPECT_EQ(rs.ColumnName(1), "Caption");
  EXPECT_EQ(rs.ColumnIndex("LNGFIXEDID"), 0);
  EXPECT_EQ(rs.ColumnIndex("caption"), 1);
  EXPECT_EQ(rs.ColumnIndex("strName"), -1);
  EXPECT_EQ(rs.Get("twice"), Value(201.0));
  EXPECT_EQ(rs["CAPTION"].Text(), "Pump");
  EXPECT_EQ(rs["Caption"].Name(), "Caption");
  EXPECT_EQ(rs[0].DeclaredType(), sql::Type::Integer);
  EXPECT_THROW(rs["nosuch"], sql::Error);
  EXPECT_THROW(rs[3], sql::Error);
  EXPECT_THROW(rs.ColumnName(-1), sql::Error);
}

TEST_F(Resultsets, NullIsNotAnEmptyText) {
  auto rs = c->OpenResultset("SELECT strNote FROM Fixed ORDER BY lngFixedID");
  EXPECT_TRUE(rs[0].IsNull());
  EXPECT_EQ(rs[0].Text(), "");  // reads as an empty text where a text is wanted
  rs.SetAbsolutePosition(3);
  EXPECT_FALSE(rs[0].IsNull());
  EXPECT_TRUE(rs[0].Value().IsText());
}

TEST_F(Resultsets, AddNewInsertsTheAssignedColumnsAndTheDefaultsApply) {
  auto rs = Class10();
  ASSERT_TRUE(rs.Updatable());
  rs.MoveNext();  // on Valve
  rs.AddNew();
  EXPECT_EQ(rs.EditMode(), sql::EditMode::AddNew);
  rs["lngFixedID"] = 7;
  rs["lngClassID"] = 10;  // a table column outside the select list
  rs["strNote"] = "";     // an empty text is written as NULL
  EXPECT_TRUE(rs["strNote"].IsNull());
  rs.Update();
  EXPECT_EQ(rs.EditMode(), sql::EditMode::None);
  EXPECT_EQ(rs["strName"].Text(), "Valve");  // back on the row current before AddNew
  EXPECT_EQ(rs.RowCount(), 3);
  rs.MoveLast();  // the new row, read back with its defaults
  EXPECT_EQ(rs.Get("lngFixedID"), Value(7));
  EXPECT_EQ(rs.Get("strName"), Value(" "));
  EXPECT_EQ(rs.Get("dblAmount"), Value(0.0));
  EXPECT_TRUE(rs.Get("strNote").IsNull());
  EXPECT_EQ(Count("lngFixedID = 7 AND lngClassID = 10 AND strName = ' ' AND strNote IS NULL AND "
                  "lngOrganizationID = 1"),
            1);
}

TEST_F(Resultsets, AddNewAtTheEndStaysAtTheEndAndAFailedInsertStaysPending) {
  auto rs = Class10();
  rs.MoveLast();
  rs.MoveNext();
  rs.AddNew();
  rs["strName"] = "Orphan";  // lngClassID is NOT NULL and not assigned
  EXPECT_THROW(rs.Update(), sql::Error);
  EXPECT_EQ(rs.EditMode(), sql::EditMode::AddNew);
  EXPECT_EQ(rs.RowCount(), 2);
  rs["lngClassID"] = 10;
  rs.Update();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(rs.RowCount(), 3);
  rs.MovePrevious();
  EXPECT_EQ(rs["strName"].Text(), "Orphan");
  EXPECT_GT(rs["lngFixedID"].Int(), 4);  // the key the table gave it
}

TEST_F(Resultsets, EditWritesTheChangedColumns) {
  auto rs = Class10();
  rs.Edit();
  rs["dblAmount"] = 123.45;
  rs["strNote"] = "checked";
  rs["strName"] = "Pump";                       // unchanged
  EXPECT_EQ(rs["dblAmount"].Double(), 123.45);  // the pending value reads back
  rs.Update();
  EXPECT_EQ(rs["dblAmount"].Double(), 123.45);
  EXPECT_EQ(Count("lngFixedID = 1 AND dblAmount = 123.45 AND strNote = 'checked' AND strName = 'Pump'"), 1);
  // A second edit of the same row checks against the values just written.
  rs.Edit();
  rs["strNote"] = nullptr;
  rs.Update();
  EXPECT_EQ(Count("lngFixedID = 1 AND strNote IS NULL"), 1);
  // The edit of an unchanged row writes nothing.
  rs.Edit();
  rs["strName"] = "Pump";
  rs.Update();
  EXPECT_EQ(rs.EditMode(), sql::EditMode::None);
}

TEST_F(Resultsets, CancelUpdateAndMovesDropThePendingRow) {
  auto rs = Class10();
  rs.AddNew();
  rs["lngClassID"] = 10;
  rs.CancelUpdate();
  EXPECT_EQ(rs.EditMode(), sql::EditMode::None);
  EXPECT_THROW(rs.Update(), sql::Error);  // nothing pending
  rs.Edit();
  rs["strName"] = "Changed";
  rs.CancelUpdate();
  EXPECT_EQ(rs["strName"].Text(), "Pump");
  rs.Edit();
  rs["strName"] = "Changed";
  rs.MoveNext();
  EXPECT_EQ(rs.EditMode(), sql::EditMode::None);
  EXPECT_EQ(Count("strName = 'Changed'"), 0);
  EXPECT_EQ(Count("1 = 1"), 4);
}

TEST_F(Resultsets, AssigningNeedsAnAddNewOrEdit) {
  auto rs = c->OpenResultset("SELECT strName FROM Fixed WHERE lngFixedID = 1");
  ASSERT_TRUE(rs.Updatable());
  EXPECT_THROW(rs["strName"] = "x", sql::Error);
  EXPECT_THROW(rs["lngClassID"] = 1, sql::Error);
  rs.Edit();
  rs["strName"] = "x";
  rs.Update();
  EXPECT_EQ(Count("strName = 'x'"), 1);
}

TEST_F(Resultsets, DeletingEveryRowInALoop) {
  auto rs = Class10();
  int deleted = 0;
  while (!rs.Eof()) {
    rs.Delete();
    EXPECT_THROW(rs.Get(0), sql::Error);  // a deleted row cannot be read
    EXPECT_THROW(rs.Edit(), sql::Error);
    EXPECT_THROW(rs.Delete(), sql::Error);
    ++deleted;
    rs.MoveNext();
  }
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(rs.RowCount(), 0);
  EXPECT_TRUE(rs.Eof() && rs.Bof());
  EXPECT_EQ(Count("lngClassID = 10 AND lngOrganizationID = 1"), 0);
  EXPECT_EQ(Count("1 = 1"), 2);
}

TEST_F(Resultsets, MovesSkipDeletedRowsAndPositionsCountLiveRows) {
  auto rs = c->OpenResultset("SELECT lngFixedID FROM Fixed ORDER BY lngFixedID");
  rs.SetAbsolutePosition(2);
  rs.Delete();
  EXPECT_EQ(rs.RowCount(), 3);
  EXPECT_EQ(rs.AbsolutePosition(), -1);
  rs.MoveNext();
  EXPECT_EQ(rs[0].Int(), 3);
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  rs.MovePrevious();
  EXPECT_EQ(rs[0].Int(), 1);
  rs.SetAbsolutePosition(3);
  EXPECT_EQ(rs[0].Int(), 4);
  rs.MoveFirst();
  auto rows = rs.GetRows(10);
  EXPECT_EQ(rows[0], (std::vector<Value>{Value(1), Value(3), Value(4)}));
}

TEST_F(Resultsets, WritesNeedAPlainSelectOfOneTable) {
  c->ExecuteNative(
      "CREATE TABLE Class (lngClassID INTEGER PRIMARY KEY, strName TEXT); INSERT INTO Class VALUES (10, 'A');"
      "CREATE VIEW FixedView AS SELECT * FROM Fixed;");
  for (const char* sql : {
           "SELECT Fixed.strName, Class.strName FROM Fixed, Class WHERE Fixed.lngClassID = Class.lngClassID",
           "SELECT lngClassID, COUNT(*) FROM Fixed GROUP BY lngClassID",
           "SELECT DISTINCT lngClassID FROM Fixed",
           "SELECT strName FROM Fixed UNION SELECT strName FROM Class",
           "SELECT strName FROM FixedView",
       }) {
    auto rs = c->OpenResultset(sql);
    EXPECT_FALSE(rs.Updatable()) << sql;
    EXPECT_THROW(rs.AddNew(), sql::Error) << sql;
    EXPECT_THROW(rs.Edit(), sql::Error) << sql;
    EXPECT_THROW(rs.Delete(), sql::Error) << sql;
    EXPECT_THROW(rs.Update(), sql::Error) << sql;
  }
  for (const char* sql :
       {"SELECT * FROM Fixed", "select f.strName from Fixed f where f.lngFixedID in (select 1 from Class)"}) {
    EXPECT_TRUE(c->OpenResultset(sql).Updatable()) << sql;
  }
}

TEST_F(Resultsets, ATableWithoutAKeyIsMatchedByItsRowid) {
  c->ExecuteNative(
      "CREATE TABLE Loose (a INTEGER, b TEXT); INSERT INTO Loose VALUES (1, 'same'), (1, 'same');");
  auto rs = c->OpenResultset("SELECT a, b FROM Loose");
  ASSERT_EQ(rs.ColumnCount(), 2);  // the rowid stays hidden
  rs.MoveNext();
  rs.Edit();
  rs["b"] = "second";
  rs.Update();
  rs.MoveFirst();
  rs.Delete();
  auto check = c->OpenResultset("SELECT b FROM Loose");
  EXPECT_EQ(check.RowCount(), 1);
  EXPECT_EQ(check["b"].Text(), "second");
}

TEST_F(Resultsets, WritesJoinTheOpenTransaction) {
  c->BeginTrans();
  auto rs = Class10();
  rs.Edit();
  rs["strName"] = "Rolled back";
  rs.Update();
  rs.MoveNext();
  rs.Delete();
  c->RollbackTrans();
  EXPECT_EQ(Count("strName = 'Rolled back'"), 0);
  EXPECT_EQ(Count("1 = 1"), 4);
}

TEST_F(Resultsets, CloseEndsTheSet) {
  auto rs = Class10();
  EXPECT_TRUE(rs.IsOpen());
  rs.Close();
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_THROW(rs.Eof(), sql::Error);
  EXPECT_THROW(rs.MoveNext(), sql::Error);
  sql::Resultset none;
  EXPECT_FALSE(none.IsOpen());
  // A set that outlives its connection can still be read, not written.
  auto kept = Class10();
  c.reset();
  EXPECT_EQ(kept["strName"].Text(), "Pump");
  kept.Edit();
  kept["strName"] = "x";
  EXPECT_THROW(kept.Update(), sql::Error);
}

TEST_F(SharedFile, AnEditOfARowChangedOrRemovedByAnotherUserFails) {
  auto rs = me->OpenResultset(
      "SELECT lngFixedID, strName, dblAmount FROM Fixed WHERE lngClassID = 10 ORDER BY lngFixedID");
  other->Execute("UPDATE Fixed SET dblAmount = 999 WHERE lngFixedID = 1");  // not a column being edited
  other->Execute("DELETE FROM Fixed WHERE lngFixedID = 2");
  rs.Edit();
  rs["strName"] = "Mine";
  try {
    rs.Update();
    FAIL() << "overwrote another user's change";
  } catch (const sql::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Fixed"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("changed or removed by another user"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(rs.EditMode(), sql::EditMode::Edit);  // the edit stays pending
  rs.CancelUpdate();
  rs.MoveNext();
  EXPECT_THROW(rs.Delete(), sql::Error);  // removed meanwhile
  rs.MoveNext();                          // Pipe, unchanged by the other user
  rs.Edit();
  rs["strName"] = "Mine";
  rs.Update();
  auto check = other->OpenResultset(
      "SELECT strName, dblAmount FROM Fixed WHERE lngFixedID IN (1, 4) ORDER BY lngFixedID");
  EXPECT_EQ(check["strName"].Text(), "Pump");
  EXPECT_EQ(check["dblAmount"].Double(), 999);
  check.MoveNext();
  EXPECT_EQ(check["strName"].Text(), "Mine");
}

}  // namespace
