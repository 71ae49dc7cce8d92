// The final accounts on the desktop, as a user runs them: log in on a fresh demo database, open the wizard
// from the module menu, choose a total project, go to step 2, type a new base for one of its items and
// finish; then open the cancel window, tick the project (its single-item projects come along) and confirm.
// Screenshots of the wizard's step 2 and of the cancel window go to the build's screenshot folder.
#include <QTimer>
#include <string>
#include <vector>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "desktop/Metrics.h"
#include "desktop/PrinterSink.h"
#include "sql/Connection.h"
#include "ui/CalEdit.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

namespace desktoptest {
namespace {

class FinalScenario : public DemoDesktopTest {
 protected:
  void TearDown() override {
    conn_.reset();
    DemoDesktopTest::TearDown();
  }

  sql::Connection& Db() {
    if (!conn_) conn_ = sql::Connection::OpenSQLite(db_);
    return *conn_;
  }
  std::string Text(const std::string& query) {
    sql::Resultset rs = Db().OpenResultset(query);
    return rs.Eof() || rs[0].IsNull() ? std::string() : rs[0].Text();
  }

  // Clicks (or double-clicks) a cell of a drawn flex grid, scrolling it into view first as a user would.
  static void ClickCell(ui::FlexGrid& g, int row, int col, bool twice = false) {
    if (!g.RowIsVisible(row) || !g.ColIsVisible(col) || g.ColPos(col) + g.ColWidth(col) > g.Width()) {
      g.ShowCell(row, col);
      R().SyncAll();
    }
    QWidget* w = R().WidgetOf(g);
    ASSERT_NE(w, nullptr);
    const QPoint at(desktop::PxX(g.ColPos(col) + std::min(g.ColWidth(col), 600) / 2),
                    desktop::PxY(g.RowPos(row) + g.RowHeight(row) / 2));
    Click(w, at);
    if (twice) {
      Mouse(w, QEvent::MouseButtonDblClick, at);
      Mouse(w, QEvent::MouseButtonRelease, at);
    }
    R().SyncAll();
  }

  static int RowOfCode(const ui::FlexGrid& g, int codeCol, const std::string& code) {
    for (int r = 0; r < g.Rows(); ++r)
      if (g.TextMatrix(r, codeCol) == code) return r;
    return -1;
  }

  std::unique_ptr<sql::Connection> conn_;
};

TEST_F(FinalScenario, TheWizardRunsATotalProjectAndTheCancelWindowUndoesIt) {
  // Message boxes that come up are noted and answered (No where there is one).
  std::vector<std::string> boxes;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&boxes] {
    const QString text = AnswerBox();
    if (!text.isEmpty()) boxes.push_back(text.toStdString());
  });
  answer.start(50);
  Login("01-01");
  const std::string org =
      Text("SELECT lngOrganizationID FROM Organization WHERE strOrganizationCode = '01-01'");

  // The first total project still open, with a single-item project below it.
  const std::string total = Text(
      "SELECT MIN(Class2.strClassCode) FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = Class2.lngClassID"
      " AND ProjFinal.lngOrganizationID = " +
      org +
      " AND ProjFinal.bytProjectType = 1 AND (ProjFinal.strFinalDate IS NULL OR ProjFinal.strFinalDate = ' ')"
      " AND EXISTS (SELECT 1 FROM ProjFinal P2, Class2 C2 WHERE P2.lngClassID2 = C2.lngClassID AND"
      " P2.lngOrganizationID = ProjFinal.lngOrganizationID AND P2.bytProjectType = 2 AND C2.strClassCode LIKE"
      " Class2.strClassCode || '-%')");
  ASSERT_FALSE(total.empty()) << "the demo has an open total project";

  std::string edited;
  bool finished = false;
  {
    OnForm wizard("frmFinal", [&](ui::Form& w) {
      EXPECT_EQ(w.Caption(), "决算处理");
      auto& available = *w.Find<ui::FlexGrid>("msgChange", 0);
      auto& chosen = *w.Find<ui::FlexGrid>("msgChange", 1);
      auto& tabs = *w.Find<ui::TabControl>("SSTab1");
      const int row = RowOfCode(available, 1, total);
      ASSERT_GE(row, 0) << total << " is available";
      ClickCell(available, row, 2);
      ClickOn(*w.Find<ui::CommandButton>("cmdChange", 1));
      R().SyncAll();
      ASSERT_GE(RowOfCode(chosen, 1, total), 0) << "chosen";
      // Then its single-item projects, by double-clicks.
      for (int r = 0; r < available.Rows();) {
        if (available.TextMatrix(r, 1).rfind(total + "-", 0) != 0) {
          ++r;
          continue;
        }
        const std::string code = available.TextMatrix(r, 1);
        ClickCell(available, r, 2, true);
        ASSERT_GE(RowOfCode(chosen, 1, code), 0) << code << " chosen";
      }
      R().SyncAll();
      SaveShot(R().ViewOf(w)->Frame()->window(), QStringLiteral("final-wizard-step1.png"));
      ClickOn(*w.Find<ui::CommandButton>("cmdButton", 2));  // next
      R().SyncAll();
      ASSERT_EQ(tabs.Tab(), 1) << "step 2";

      // The first item that is no group row gets a base one hundred below its book amount.
      auto& g = *w.Find<ui::FlexGrid>("msgGrid");
      int r = 1;
      while (r < g.Rows() && (g.RowData(r) == 2 || g.TextMatrix(r, 5).empty())) ++r;
      ASSERT_LT(r, g.Rows()) << "an item with a book amount below the total project";
      edited = g.TextMatrix(r, 1);
      ClickCell(g, r, 6);
      auto& box = *w.Find<ui::CalEdit>("cleEdit");
      ASSERT_TRUE(box.Visible()) << "the calculator box opens on the base";
      const double amount = box.Value();
      QWidget* bw = W(box);
      ASSERT_NE(bw, nullptr);
      Key(bw, Qt::Key_End);
      Key(bw, Qt::Key_Home, {}, Qt::ShiftModifier);
      Type(bw, QString::number(amount - 100, 'f', 2));
      Key(bw, Qt::Key_Return);
      R().SyncAll();
      EXPECT_FALSE(box.Visible() && g.Row() == r) << "Enter ends the edit";
      EXPECT_EQ(g.TextMatrix(r, 7), "100.00") << "the difference shows";
      EXPECT_EQ(g.TextMatrix(1, 7), "100.00") << "and on the total project's row";
      ClickCell(g, 1, 2);  // leaves a box the Enter may have opened
      g.SetTopRow(1);
      R().SyncAll();
      Pump(30);
      R().SyncAll();
      SaveShot(R().ViewOf(w)->Frame()->window(), QStringLiteral("final-wizard-step2.png"));

      ClickOn(*w.Find<ui::CommandButton>("cmdButton", 3));  // finish
      R().SyncAll();
      finished = true;
    });
    ASSERT_TRUE(host_->RunModuleCommand("frmFinal_Final"));
    ASSERT_TRUE(wizard.Ran() && finished) << "the wizard was worked to the end";
  }
  EXPECT_EQ(LoadedForm("frmFinal"), nullptr) << "the wizard closes after the run";
  // The only box: the offer of the run's report, answered No (its default).
  EXPECT_EQ(boxes, std::vector<std::string>{"决算完成。是否查看本次决算的分摊报告？"});
  boxes.clear();
  EXPECT_TRUE(host_->Printer().Files().empty()) << "No shows no report";
  boxes.clear();
  const std::string finalDate = Text(
      "SELECT ProjFinal.strFinalDate FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2"
      " = Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
      org + " AND Class2.strClassCode = '" + total + "'");
  ASSERT_FALSE(finalDate.empty() || finalDate == " ") << total << " is finalised";

  // The cancel window: the project is listed; ticking it ticks its single-item projects; OK cancels.
  {
    OnForm cancel("frmFinalCancel", [&](ui::Form& w) {
      EXPECT_EQ(w.Caption(), "取消决算");
      auto& g = *w.Find<ui::FlexGrid>("msgGrid");
      const int row = RowOfCode(g, 1, total);
      ASSERT_GE(row, 1) << total << " is listed";
      ClickCell(g, row, 2);
      EXPECT_EQ(g.TextMatrix(row, 2), "√");
      for (int r = row + 1; r < g.Rows() && g.TextMatrix(r, 1).rfind(total + "-", 0) == 0; ++r)
        EXPECT_EQ(g.TextMatrix(r, 2), "√") << g.TextMatrix(r, 1) << " is ticked with it";
      R().SyncAll();
      Pump(30);
      R().SyncAll();
      SaveShot(R().ViewOf(w)->Frame()->window(), QStringLiteral("final-cancel.png"));
      ClickOn(*w.Find<ui::CommandButton>("cmdButton", 0));
      R().SyncAll();
    });
    ASSERT_TRUE(host_->RunModuleCommand("frmFinalCancel_FinalCancel"));
  }
  EXPECT_EQ(LoadedForm("frmFinalCancel"), nullptr);
  for (const std::string& b : boxes) ADD_FAILURE() << "message box: " << b;
  EXPECT_EQ(Text("SELECT ProjFinal.strFinalDate FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = "
                 "Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
                 org + " AND Class2.strClassCode = '" + total + "'"),
            " ")
      << "cancelled";
  EXPECT_EQ(Text("SELECT COUNT(*) FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = Class2.lngClassID AND "
                 "ProjFinal.lngOrganizationID = " +
                 org +
                 " AND ProjFinal.bytProjectType < 3 AND LTRIM(ProjFinal.strFinalDate) IS NOT NULL AND "
                 "Class2.strClassCode LIKE '" +
                 total + "-%'"),
            "0")
      << "its single-item projects too";
}

}  // namespace
}  // namespace desktoptest
