#include "common/ReferenceLists.h"

#include <gtest/gtest.h>

#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"

using namespace common;

TEST(DateRangeEntries, ComboBoxOrder) {
  std::vector<std::string> expected = {
      "所有",       "今天",     "本周",     "本周至今日", "本期",   "本期至今日",       "本月",
      "本月上旬",   "本月中旬", "本月下旬", "本月至今日", "本季度", "本季至今日",       "本年",
      "本年至今日", "上周",     "上期",     "上月",       "上季度", "去年初至去年今日", "自定义"};
  EXPECT_EQ(DateRangeEntries(true, false), expected);
  expected.erase(expected.begin() + 16);
  EXPECT_EQ(DateRangeEntries(false, false), expected);
}

TEST(DateRangeEntries, ListTextOrder) {
  auto e = DateRangeEntries(true, true);
  ASSERT_EQ(e.size(), 22u);
  EXPECT_EQ(std::vector<std::string>(e.end() - 6, e.end()),
            (std::vector<std::string>{"上期", "上月", "上季度", "去年", "自定义", "去年初至去年今日"}));
}

TEST(DateRangeEntries, NoLastPeriodInTheFirstPeriodOfTheBooks) {
  auto db = support::NewTestDatabase();
  support::ScriptedHost host(*db);
  host.State.StartDate = "2024-03-01";
  host.State.CurrentYear = 2024;
  host.State.CurrentPeriod = 3;
  EXPECT_FALSE(OffersLastPeriod(host.Module()));
  host.State.CurrentPeriod = 4;
  EXPECT_TRUE(OffersLastPeriod(host.Module()));
}

TEST(ReferenceListSource, KindsTheModuleUsesComeFromTheHost) {
  auto accounts = ReferenceListSource(0, 0, "");
  ASSERT_TRUE(accounts);
  EXPECT_EQ(accounts->HostKind, 7);
  EXPECT_EQ(accounts->ShownColumns, "1,2,3");
  EXPECT_EQ(accounts->Right, 10);
  auto customers = ReferenceListSource(1, 0, "");
  ASSERT_TRUE(customers);
  EXPECT_EQ(customers->HostKind, 1);
  EXPECT_EQ(customers->Right, 11);
}

TEST(ReferenceListSource, QueriesAsTheModuleJoinsThem) {
  auto templates = ReferenceListSource(12, 5, "");
  ASSERT_TRUE(templates);
  EXPECT_EQ(
      templates->Sql,
      "SELECT lngTemplateID,strTemplateName FROM Template  WHERE lngReceiptTypeID=5 and blnIsInActive=0 and "
      "(bytVersion=1 or bytversion=17) order by strTemplateName");
  EXPECT_EQ(templates->ShownColumns, "1,2");
  auto customers = ReferenceListSource(20, 0, "O'K");
  ASSERT_TRUE(customers);
  EXPECT_EQ(customers->Sql,
            "SELECT lngCustomerID,strCustomerCode,strCustomerName FROM Customer WHERE blnIsInActive=0 AND "
            "strCategory<>'O''K' ORDER BY strCustomerCode");
  auto custom3 = ReferenceListSource(24, 0, "");
  ASSERT_TRUE(custom3);
  EXPECT_EQ(custom3->Sql,
            "SELECT lngCustomID,strCustomCode,strCustomName FROM Custom3 WHERE blnIsInActive=0 ORDER BY "
            "strCustomCode");
  EXPECT_EQ(custom3->Right, 17);
  auto natures = ReferenceListSource(17, 0, "");
  ASSERT_TRUE(natures);
  EXPECT_EQ(natures->ShownColumns, "1,2,4");
  EXPECT_TRUE(natures->HideFourthColumn);
  auto tax = ReferenceListSource(10, 0, "");
  ASSERT_TRUE(tax);
  EXPECT_EQ(tax->Sql,
            "SELECT lngPersonTaxTypeID,rtrim(strPersonTaxTypeName),rtrim(dblStartAmount) || '元' FROM "
            "PersonTaxType "
            "ORDER BY strPersonTaxTypeName");
  EXPECT_FALSE(ReferenceListSource(42, 0, ""));
  EXPECT_FALSE(ReferenceListSource(-1, 0, ""));
  for (int kind = 0; kind <= 41; ++kind) EXPECT_TRUE(ReferenceListSource(kind, 0, "")) << kind;
}

TEST(ReferenceListSource, EveryQueryRunsOnTheSuiteSchema) {
  auto db = support::NewTestDatabase();
  for (int kind = 0; kind <= 41; ++kind) {
    auto source = ReferenceListSource(kind, 1, "供应商");
    if (source->HostKind != 0) continue;
    EXPECT_NO_THROW(db->OpenResultset(source->Sql, 3)) << kind << ": " << source->Sql;
  }
}
