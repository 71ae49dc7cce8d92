// The transfer to fixed assets: one record per unit with the value after apportionment, card codes by the
// type's coding rule, the questions and messages, all records or none, and codes drawn inside the
// transfer's transaction.
#include "final/FixedTransfer.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "FinalFixture.h"
#include "db/Schema.h"

namespace finaltest {
namespace {

constexpr const char* kNothing = "没有完工工程的资产可以转换成固定资产";
constexpr const char* kDone = "所有完工工程已经转换为固定资产";

class TransferTest : public FinalTest {
 protected:
  void SetUp() override {
    FinalTest::SetUp();
    // 单项一 is finalised with one detail: quantity 3, value 900, expense 60 and fee 40.
    db->Execute(
        "UPDATE ProjFinalFixed SET dblQuantity = 3, dblAmount = 900, dblAppoAmount = 60, "
        "dblAppoBuildAmount = 40, strFixedStyle = 'X-1', strStock = '一号库', strCustomerName = '某公司', "
        "lngDepartmentID = 2, lngLocationID = 3 WHERE lngProjFinalFixedID = 2101");
    Finalise(21);
  }
  void Finalise(int id) {
    db->Execute("UPDATE ProjFinal SET strFinalDate = '2024-06-30' WHERE lngClassID2 = " + std::to_string(id));
  }
  items::FixedTransferResult Transfer() { return items::FinishToFixed(Module()); }
  // The transferred records: "project|name|type|style|unit|quantity|expense|value|stock|department|supplier|
  // date|code|cost item|asset type|location".
  Texts Records() {
    return Rows(
        "SELECT lngClassID2, strFixedName, lngFixedTypeID, strFixedStyle, strUnit, dblQuantity, "
        "dblAppoAmount, "
        "dblAmount, strStock, lngDepartmentID, strCustomerName, strDate, strFixedCode, lngBuildCostID, "
        "bytTypeID, "
        "lngLocationID FROM ProjFinalFixed WHERE blnIsFixed = 1 ORDER BY lngProjFinalFixedID");
  }
  Texts Codes() {
    return Rows("SELECT strFixedCode FROM ProjFinalFixed WHERE blnIsFixed = 1 ORDER BY lngProjFinalFixedID");
  }
  void FixedType(int id, const char* code, int level, const char* manner, const char* prefix) {
    db->Execute(
        std::string(
            "INSERT INTO FixedType (lngFixedTypeID,strFixedTypeCode,strFixedTypeName,intLevel,blnIsDetail,"
            "blnIsInActive,strCodeManner,strPrefix,intOrderDec) VALUES (") +
        std::to_string(id) + ",'" + code + "','类" + code + "'," + std::to_string(level) + ",1,0,'" + manner +
        "','" + prefix + "',0)");
  }
};

TEST_F(TransferTest, EachUnitBecomesARecordTheLastTakingTheRemainder) {
  const Texts details =
      Rows("SELECT * FROM ProjFinalFixed WHERE blnIsFixed = 0 ORDER BY lngProjFinalFixedID");
  const items::FixedTransferResult r = Transfer();
  EXPECT_EQ(Records(), (Texts{
                           "21|资产2101|1|X-1|台|1|0|333.33|一号库|2|某公司|2024-01-05|01A0001|201|1|3",
                           "21|资产2101|1|X-1|台|1|0|333.33|一号库|2|某公司|2024-01-05|01A0002|201|1|3",
                           "21|资产2101|1|X-1|台|1|0|333.34|一号库|2|某公司|2024-01-05|01A0003|201|1|3",
                       }));
  // The details themselves stay as they are.
  EXPECT_EQ(Rows("SELECT * FROM ProjFinalFixed WHERE blnIsFixed = 0 ORDER BY lngProjFinalFixedID"), details);
  EXPECT_EQ(r.details, 1);
  EXPECT_EQ(r.records, 3);
  EXPECT_DOUBLE_EQ(r.amount, 1000);
  EXPECT_TRUE(r.written);
  ExpectMessage(kDone, ui::vbInformation);
  EXPECT_EQ(host.Messages().back().Caption, "完工转固");
  EXPECT_EQ(host.State.WaitShown, 1);
  EXPECT_EQ(host.State.WaitUnloaded, 1);
  EXPECT_EQ(
      Rows("SELECT strAction, strProjects, blnSuccess, strMessage, dblAmount, lngRecords FROM FinalAudit"),
      Texts{"完工转固|02-01|1|所有完工工程已经转换为固定资产|1000|3"});

  // A second transfer finds nothing: the project has its records.
  const items::FixedTransferResult again = Transfer();
  EXPECT_EQ(again.records, 0);
  EXPECT_FALSE(again.written);
  ExpectMessage(kNothing, ui::vbExclamation);
  EXPECT_EQ(Records().size(), 3u);
}

// Only untransferred fixed assets of finalised projects with a quantity above 0 are transferred.
TEST_F(TransferTest, OtherDetailsAreLeftAlone) {
  Detail(2102, 21, 50, 0);     // quantity 0: no record
  Detail(2103, 21, 70, 1, 2);  // deferred
  Detail(2104, 21, 70, 1, 3);  // intangible
  Detail(2105, 21, 70, 1, 4);  // deferred by the standard
  Detail(2106, 21, 80, 2);     // another fixed asset: two records
  // 单项二 is not finalised: its detail 2201 stays.
  Transfer();
  ExpectMessage(kDone);
  EXPECT_EQ(Rows("SELECT dblAmount FROM ProjFinalFixed WHERE blnIsFixed = 1 ORDER BY lngProjFinalFixedID"),
            (Texts{"333.33", "333.33", "333.34", "40", "40"}));
}

TEST_F(TransferTest, NothingToTransferSaysSo) {
  db->Execute("UPDATE ProjFinal SET strFinalDate = ' ' WHERE lngClassID2 = 21");
  Transfer();
  ExpectMessage(kNothing, ui::vbExclamation);
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(host.State.WaitShown, 0);
}

TEST_F(TransferTest, FinalisedProjectsWithoutDetailsAreAskedAbout) {
  Finalise(24);  // an expense item: no details asked for
  db->Execute("DELETE FROM ProjFinalFixed WHERE lngClassID2 = 22");
  Finalise(22);
  host.Answer(ui::vbNo);
  Transfer();
  ExpectMessage("02-02 单项二等工程没有指定资产明细，继续?", ui::vbYesNo | ui::vbQuestion);
  EXPECT_TRUE(Records().empty());
  EXPECT_EQ(Int("SELECT COUNT(*) FROM FinalAudit"), 0);
  host.Answer(ui::vbYes);
  Transfer();
  ExpectMessage("02-02 单项二等工程没有指定资产明细，继续?");
  ExpectMessage(kDone);
  EXPECT_EQ(Records().size(), 3u);
}

// Details of quantity 0 only: no record, and no error either.
TEST_F(TransferTest, OnlyQuantityZeroWritesNothingWithoutAnError) {
  db->Execute("UPDATE ProjFinalFixed SET dblQuantity = 0 WHERE lngProjFinalFixedID = 2101");
  const items::FixedTransferResult r = Transfer();
  EXPECT_TRUE(r.written);
  EXPECT_EQ(r.records, 0);
  ExpectMessage(kDone);
  EXPECT_TRUE(Records().empty());
}

// The whole transfer is one transaction: a failure on the third insert leaves no record.
TEST_F(TransferTest, AFailurePartWayLeavesNoRecord) {
  db->ExecuteNative(
      "CREATE TRIGGER trThird BEFORE INSERT ON ProjFinalFixed WHEN "
      "(SELECT COUNT(*) FROM ProjFinalFixed WHERE blnIsFixed = 1) >= 2 BEGIN SELECT RAISE(ABORT, 'disk "
      "full'); END");
  const std::vector<Texts> before = Everything();
  const items::FixedTransferResult r = Transfer();
  EXPECT_FALSE(r.written);
  ExpectMessage("写数据库发生错误。", ui::vbExclamation);
  // Every table as before (the IDs drawn for the records are rolled back with them).
  EXPECT_EQ(Everything(), before);
  EXPECT_FALSE(db->InTransaction());
  EXPECT_EQ(host.State.WaitShown, 1);
  EXPECT_EQ(host.State.WaitUnloaded, 1);
  const std::string audit = Text(
      "SELECT strAction || '|' || strProjects || '|' || blnSuccess || '|' || strMessage FROM FinalAudit");
  EXPECT_EQ(audit.rfind("完工转固|02-01|0|写数据库发生错误。", 0), 0u) << audit;
  // Mended, the next transfer writes them all.
  db->ExecuteNative("DROP TRIGGER trThird");
  Transfer();
  ExpectMessage(kDone);
  EXPECT_EQ(Codes(), (Texts{"01A0001", "01A0002", "01A0003"}));
}

TEST_F(TransferTest, TheNextCodeFollowsTheHighestSerialOfCardsAndRecords) {
  FixedType(5, "0101", 2, "1", "A");
  for (const char* code : {"0101A0003", "0101A0007", "0102A0099", "0101B0050"})
    db->Execute(
        std::string("INSERT INTO FixedCard (lngFixedCardID, strFixedCode, lngOrganizationID) VALUES (") +
        std::to_string(Int("SELECT COUNT(*) FROM FixedCard") + 1) + ",'" + code + "',1)");
  db->Execute(
      "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,bytTypeID,strFixedName,"
      "lngFixedTypeID,dblQuantity,dblAmount,blnIsFixed,strFixedCode,lngOrganizationID) "
      "VALUES (9001,22,201,1,'旧',5,1,1,1,'0101A0009',1)");
  EXPECT_EQ(items::NextFixedCode(Module(), 5), "0101A0010");
  db->Execute("UPDATE FixedCard SET strFixedCode = '0101A0012' WHERE strFixedCode = '0101A0007'");
  EXPECT_EQ(items::NextFixedCode(Module(), 5), "0101A0013");
  // A type without codes so far starts at 1; an unknown type gives none.
  EXPECT_EQ(items::NextFixedCode(Module(), 1), "01A0001");
  EXPECT_EQ(items::NextFixedCode(Module(), 404), "");
}

TEST_F(TransferTest, CodingMannersGiveTheStemOrNoCode) {
  FixedType(10, "02", 1, "0", "Z");     // no codes
  FixedType(11, "02-01", 2, "2", " ");  // from above: the top has none
  FixedType(12, "03", 1, "1", "B");
  FixedType(13, "03-01", 2, "2", " ");  // from above: the top's prefix after its own code
  FixedType(14, "03-01-01", 3, "2", " ");
  FixedType(15, "04", 1, "2", " ");  // from above, with nothing above: its own code
  EXPECT_EQ(items::NextFixedCode(Module(), 10), "");
  EXPECT_EQ(items::NextFixedCode(Module(), 11), "");
  EXPECT_EQ(items::NextFixedCode(Module(), 13), "03-01B0001");
  EXPECT_EQ(items::NextFixedCode(Module(), 14), "03-01-01B0001");
  EXPECT_EQ(items::NextFixedCode(Module(), 15), "040001");
  // Records of a manner-2 type under a manner-0 top get a blank code.
  db->Execute("UPDATE ProjFinalFixed SET lngFixedTypeID = 11 WHERE lngProjFinalFixedID = 2101");
  Transfer();
  ExpectMessage(kDone);
  EXPECT_EQ(Codes(), (Texts{" ", " ", " "}));
}

// Reached through ProjectClass as the host and the item list call it.
TEST_F(TransferTest, TheFacadeMemberTransfers) {
  const facade::Variant result = project->frmProjectItemList_FinishToFixed();
  EXPECT_TRUE(result.IsEmpty());
  ExpectMessage(kDone);
  EXPECT_EQ(Codes(), (Texts{"01A0001", "01A0002", "01A0003"}));
}

// Two transfers at once: the second waits for the first and numbers after its records.
TEST(TransferConcurrency, ASecondTransferWaitsAndNumbersAfterTheFirst) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(::testing::TempDir()) / ("kp_transfer_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "two.kpdb").string();
  {
    sql::OpenOptions create;
    create.create = true;
    auto conn = sql::Connection::Open(path, create);
    db::CreateSchema(*conn);
    support::SeedTestHost(*conn);
    for (const char* s : {
             "INSERT INTO Class2 VALUES (21,'02-01','单项一',2,1,0)",
             "INSERT INTO Class2 VALUES (22,'02-02','单项二',2,1,0)",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,strFinalDate) VALUES "
             "(21,1,2,'2024-06-30')",
             "INSERT INTO ProjFinal (lngClassID2,lngOrganizationID,bytProjectType,strFinalDate) VALUES "
             "(22,1,2,'2024-06-30')",
             "INSERT INTO BuildCost VALUES (201,'01','建筑工程',1,0,1,1)",
             "INSERT INTO FixedType (lngFixedTypeID,strFixedTypeCode,strFixedTypeName,intLevel,blnIsDetail,"
             "blnIsInActive,strCodeManner,strPrefix,intOrderDec) VALUES (1,'01','房屋',1,1,0,'1','A',0)",
             "INSERT INTO ProjFinalFixed "
             "(lngProjFinalFixedID,lngClassID2,lngBuildCostID,bytTypeID,strFixedName,"
             "lngFixedTypeID,dblQuantity,dblAmount,blnIsFixed,lngOrganizationID) VALUES "
             "(1,22,201,1,'乙',1,2,100,0,1)",
         })
      conn->Execute(s);
  }
  auto second = sql::Connection::Open(path, {});
  support::ScriptedHost host(*second);
  support::TestProject project(host);

  host.Answer(ui::vbYes);  // 单项一 shows no details yet: go on
  // The first transfer, in another program: records 01A0001 to 01A0005 written, not yet committed.
  std::atomic<bool> began{false};
  std::thread first([&] {
    auto conn = sql::Connection::Open(path, {});
    conn->BeginTrans();
    for (int i = 1; i <= 5; ++i)
      conn->Execute(
          "INSERT INTO ProjFinalFixed (lngProjFinalFixedID,lngClassID2,lngBuildCostID,bytTypeID,strFixedName,"
          "lngFixedTypeID,dblQuantity,dblAmount,blnIsFixed,strFixedCode,lngOrganizationID) VALUES (" +
          std::to_string(100 + i) + ",21,201,1,'甲',1,1,1,1,'01A000" + std::to_string(i) + "',1)");
    began = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    conn->CommitTrans();
  });
  while (!began) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const items::FixedTransferResult r = items::FinishToFixed(project.Module());
  first.join();
  EXPECT_TRUE(r.written);
  sql::Resultset rs = second->OpenResultset(
      "SELECT strFixedCode FROM ProjFinalFixed WHERE lngClassID2 = 22 AND blnIsFixed = 1 ORDER BY "
      "strFixedCode");
  Texts codes;
  for (; !rs.Eof(); rs.MoveNext()) codes.push_back(rs.Get(0).AsText());
  EXPECT_EQ(codes, (Texts{"01A0006", "01A0007"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace finaltest
