// The fixed-asset standard dialog, opened through ProjectClass on the scripted host.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "support/ModalScript.h"
#include "support/ScriptedHost.h"
#include "support/TestDatabase.h"
#include "support/TestProject.h"
#include "ui/CalEdit.h"
#include "ui/CommandButton.h"
#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/Scripted.h"

namespace {

class ProjectStandard : public ::testing::Test {
 protected:
  std::unique_ptr<sql::Connection> db = support::NewTestDatabase();
  support::ScriptedHost host{*db};
  ui::Scripted scripted;
  support::TestProject project{host};

  void StoreLimit(const std::string& value, int org = 1) {
    db->Execute(
        "INSERT INTO Setting (lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID) "
        "VALUES (501,'固资标准','固资标准','" +
        value + "','Double'," + std::to_string(org) + ")");
  }
  int Rows(int org = 1) {
    auto rs = db->OpenResultset(
        "SELECT Count(*) AS Num FROM Setting WHERE lngModuleID=501 And lngOrganizationID = " +
        std::to_string(org));
    return static_cast<int>(rs["Num"].Int());
  }
  std::string Stored(const std::string& column = "strSetting", int org = 1) {
    auto rs = db->OpenResultset(
        "SELECT " + column +
        " FROM Setting WHERE lngModuleID=501 And lngOrganizationID = " + std::to_string(org));
    return rs.Eof() ? "<none>" : rs[column].Text();
  }

  // Opens the dialog with a script (see RunModal).
  void Open(std::function<void(ui::Driver&)> script) {
    support::RunModal(scripted, "frmProjectStandard", std::move(script), [&] { EXPECT_FALSE(project->frmProjectStandard_ShowMe()); });
  }
};

TEST_F(ProjectStandard, WithoutAStoredRowShowsZeroAndInsertsTheRow) {
  Open([&](ui::Driver& d) {
    EXPECT_EQ(d.form().Caption(), "固资标准");
    EXPECT_EQ(d.form().HelpContextID(), 94005);
    EXPECT_EQ(d.Get<ui::CalEdit>("curInput").Text(), "0.00");
    d.Type("curInput", "1500.5").Click("cmdOkCancel", 0);
  });
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Stored(), "1500.5");
  EXPECT_EQ(Stored("strTypeName"), "Double");
  EXPECT_EQ(Stored("strSection") + "/" + Stored("strKey"), "固资标准/固资标准");
  ASSERT_EQ(host.State.ExecutedSql.size(), 1u);
  EXPECT_EQ(
      host.State.ExecutedSql[0],
      "INSERT INTO Setting (lngModuleID,strSection,strKey,strSetting,strTypeName,lngOrganizationID)  VALUES "
      "(501,'固资标准','固资标准','1500.5','Double',1)");
  EXPECT_TRUE(scripted.messages.Shown().empty());
  ASSERT_FALSE(host.State.Attached.empty());
  EXPECT_EQ(host.State.Attached.size(), host.State.Detached.size());
}

TEST_F(ProjectStandard, WithAStoredRowUpdatesOnlyTheValueOfItsOrganization) {
  StoreLimit("800");
  StoreLimit("300", 2);
  Open([&](ui::Driver& d) {
    EXPECT_EQ(d.Get<ui::CalEdit>("curInput").Text(), "800.00");
    d.Type("curInput", "2500").Click("cmdOkCancel", 0);
  });
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Stored(), "2500");
  EXPECT_EQ(Stored("strTypeName"), "Double");
  EXPECT_EQ(Stored("strSetting", 2), "300");
  ASSERT_FALSE(host.State.ExecutedSql.empty());
  EXPECT_EQ(host.State.ExecutedSql.back(),
            "UPDATE Setting SET strSetting='2500' WHERE lngModuleID=501  AND strSection='固资标准'  AND "
            "strKey='固资标准' And lngOrganizationID = 1");

  // The other organization sees its own limit.
  host.State.OrganizationID = 2;
  Open([&](ui::Driver& d) {
    EXPECT_EQ(d.Get<ui::CalEdit>("curInput").Text(), "300.00");
    d.Click("cmdOkCancel", 1);
  });
}

// The box shows the stored value with the amount decimals; closing an unchanged box asks nothing.
TEST_F(ProjectStandard, ShowsTheLimitWithTheAmountDecimals) {
  struct Case {
    int decimals;
    const char* stored;
    const char* shown;
  };
  for (const Case& c : {Case{2, "1999.999", "2000.00"}, Case{0, "12.6", "13"}, Case{3, "5", "5.000"}}) {
    SCOPED_TRACE(c.stored);
    db->Execute("DELETE FROM Setting");
    StoreLimit(c.stored);
    host.State.AmountDecimals = c.decimals;
    scripted.messages.Reset();
    Open([&](ui::Driver& d) {
      EXPECT_EQ(d.Get<ui::CalEdit>("curInput").Text(), c.shown);
      EXPECT_EQ(d.Get<ui::CalEdit>("curInput").Decimals(), c.decimals);
      d.Click("cmdOkCancel", 1);
    });
    EXPECT_TRUE(scripted.messages.Shown().empty());
  }
}

TEST_F(ProjectStandard, RefusesNegativeAndTooLongValues) {
  struct Case {
    const char* typed;
    const char* message;
  };
  // The limit is decided on the exact decimal typed: as doubles, 9999999999999999, 10^16 and 10^16 + 1
  // are one number.
  for (const Case& c : {Case{"-1", "固资标准数据不能为负数，请重新录入。"},
                        Case{"-0.01", "固资标准数据不能为负数，请重新录入。"},
                        Case{"99999999999999999", "固资标准数据超长，请重新录入。"},
                        Case{"10000000000000000", "固资标准数据超长，请重新录入。"},
                        Case{"10000000000000001", "固资标准数据超长，请重新录入。"},
                        Case{"9999999999999999.01", "固资标准数据超长，请重新录入。"}}) {
    SCOPED_TRACE(c.typed);
    scripted.messages.Reset();
    Open([&](ui::Driver& d) {
      d.Type("curInput", c.typed).Click("cmdOkCancel", 0);
      const ui::ShownMessage& box = scripted.messages.Expect(c.message);
      EXPECT_EQ(box.flags, 64);
      EXPECT_EQ(box.caption, "固资标准");
      auto& input = d.Get<ui::CalEdit>("curInput");
      EXPECT_EQ(input.Text(), "");
      EXPECT_TRUE(input.HasFocus());
      EXPECT_TRUE(d.form().IsLoaded());
      d.Click("cmdOkCancel", 1);  // the emptied box reads as the held 0: no question
    });
    EXPECT_EQ(Rows(), 0);
  }
}

TEST_F(ProjectStandard, AcceptsZeroAndStoresLargeValuesExactly) {
  Open([&](ui::Driver& d) { d.Type("curInput", "0").Click("cmdOkCancel", 0); });
  EXPECT_EQ(Stored(), "0");
  Open([&](ui::Driver& d) { d.Type("curInput", "123456789012.34").Click("cmdOkCancel", 0); });
  EXPECT_EQ(Stored(), "123456789012.34");
  EXPECT_TRUE(scripted.messages.Shown().empty());
}

// The largest limit, 16 nines, is taken, stored as typed and shown as itself again, so that it can be
// saved once more; a change beyond what a double tells apart still counts as a change.
TEST_F(ProjectStandard, AcceptsTheLargestLimitAndKeepsItExactly) {
  Open([&](ui::Driver& d) { d.Type("curInput", "9999999999999999").Click("cmdOkCancel", 0); });
  EXPECT_TRUE(scripted.messages.Shown().empty());
  EXPECT_EQ(Stored(), "9999999999999999");
  Open([&](ui::Driver& d) {
    EXPECT_EQ(d.Get<ui::CalEdit>("curInput").Text(), "9999999999999999.00");
    d.Click("cmdOkCancel", 0);
  });
  EXPECT_TRUE(scripted.messages.Shown().empty());
  EXPECT_EQ(Stored(), "9999999999999999");
  Open([&](ui::Driver& d) {
    d.Type("curInput", "10000000000000000");
    d.Answer(ui::vbYes).Click("cmdOkCancel", 1);
    scripted.messages.Expect("标准已经修改，您确实要退出吗？");
  });
  EXPECT_EQ(Stored(), "9999999999999999");
}

TEST_F(ProjectStandard, ClosingAChangedValueAsks) {
  StoreLimit("100");
  Open([&](ui::Driver& d) {
    d.Type("curInput", "250");
    d.Answer(ui::vbNo).Click("cmdOkCancel", 1);
    const ui::ShownMessage& box = scripted.messages.Expect("标准已经修改，您确实要退出吗？");
    EXPECT_EQ(box.flags, 8228);
    EXPECT_TRUE(d.form().IsLoaded()) << "No keeps the dialog open";
    d.Answer(ui::vbNo).Close();
    scripted.messages.Expect("标准已经修改，您确实要退出吗？");
    EXPECT_TRUE(d.form().IsLoaded());
    d.Answer(ui::vbYes).Click("cmdOkCancel", 1);
    scripted.messages.Expect("标准已经修改，您确实要退出吗？");
  });
  EXPECT_EQ(Stored(), "100");
}

TEST_F(ProjectStandard, AFailedStatementKeepsTheDialogOpenWithTheValue) {
  db->ExecuteNative(
      "CREATE TRIGGER refuseSetting BEFORE INSERT ON Setting BEGIN SELECT RAISE(ABORT, 'refused'); END");
  Open([&](ui::Driver& d) {
    d.Type("curInput", "700").Click("cmdOkCancel", 0);
    EXPECT_TRUE(d.form().IsLoaded());
    EXPECT_EQ(d.Get<ui::CalEdit>("curInput").Text(), "700");
    d.Answer(ui::vbYes).Click("cmdOkCancel", 1);
    scripted.messages.Expect("标准已经修改，您确实要退出吗？");
  });
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(host.State.SqlErrors.size(), 1u);
}

TEST_F(ProjectStandard, AReadOnlyOrganizationCanOnlyCancel) {
  host.State.BusinessEditable = false;
  Open([&](ui::Driver& d) {
    EXPECT_FALSE(d.Get("curInput").Enabled());
    EXPECT_FALSE(d.Get("cmdOkCancel", 0).Enabled());
    d.Click("cmdOkCancel", 1);
  });
  // The same dialog opens editable again for an organization that may change data.
  host.State.BusinessEditable = true;
  Open([&](ui::Driver& d) {
    EXPECT_TRUE(d.Get("curInput").Enabled());
    d.Type("curInput", "10").Click("cmdOkCancel", 0);
  });
  EXPECT_EQ(Stored(), "10");
}

}  // namespace
