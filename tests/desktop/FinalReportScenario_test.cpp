// The apportionment report on the desktop: after a run the wizard offers it, Yes shows it in the host's
// print preview (here: saved as PDF, the run having no user); the cancel window's report button opens it
// again for the finalised project. The first page goes to final-report.png beside the other screenshots.
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "desktop/Metrics.h"
#include "desktop/PrinterSink.h"
#include "sql/Connection.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

namespace desktoptest {
namespace {

class FinalReportScenario : public DemoDesktopTest {
 protected:
  std::string Text(const std::string& query) {
    std::unique_ptr<sql::Connection> conn = sql::Connection::OpenSQLite(db_);
    sql::Resultset rs = conn->OpenResultset(query);
    return rs.Eof() || rs[0].IsNull() ? std::string() : rs[0].Text();
  }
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
  static bool IsPdf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic(5, '\0');
    in.read(magic.data(), 5);
    return magic == "%PDF-";
  }
};

TEST_F(FinalReportScenario, TheWizardOffersTheReportAndTheCancelWindowOpensItAgain) {
  // The report question is answered Yes; any other box is noted and answered No.
  std::vector<std::string> boxes, offers;
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->text().contains(QStringLiteral("分摊报告"))) {
      offers.push_back(box->text().toStdString());
      for (QAbstractButton* b : box->buttons())
        if (b->property("vbCode").toInt() == ui::vbYes) b->click();
      return;
    }
    const QString text = AnswerBox();
    if (!text.isEmpty()) boxes.push_back(text.toStdString());
  });
  answer.start(50);
  Login("01-01");
  const std::string org = Text("SELECT lngOrganizationID FROM Organization WHERE strOrganizationCode = '01-01'");
  const std::string total = Text(
      "SELECT MIN(Class2.strClassCode) FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = Class2.lngClassID"
      " AND ProjFinal.lngOrganizationID = " +
      org +
      " AND ProjFinal.bytProjectType = 1 AND (ProjFinal.strFinalDate IS NULL OR ProjFinal.strFinalDate = ' ')"
      " AND EXISTS (SELECT 1 FROM ProjFinal P2, Class2 C2 WHERE P2.lngClassID2 = C2.lngClassID AND"
      " P2.lngOrganizationID = ProjFinal.lngOrganizationID AND P2.bytProjectType = 2 AND C2.strClassCode LIKE"
      " Class2.strClassCode || '-%')");
  ASSERT_FALSE(total.empty());

  {
    OnForm wizard("frmFinal", [&](ui::Form& w) {
      auto& available = *w.Find<ui::FlexGrid>("msgChange", 0);
      const int row = RowOfCode(available, 1, total);
      ASSERT_GE(row, 0);
      ClickCell(available, row, 2);
      ClickOn(*w.Find<ui::CommandButton>("cmdChange", 1));
      R().SyncAll();
      for (int r = 0; r < available.Rows();) {
        if (available.TextMatrix(r, 1).rfind(total + "-", 0) != 0) {
          ++r;
          continue;
        }
        ClickCell(available, r, 2, true);
      }
      ClickOn(*w.Find<ui::CommandButton>("cmdButton", 2));  // next
      R().SyncAll();
      ASSERT_EQ(w.Find<ui::TabControl>("SSTab1")->Tab(), 1);
      ClickOn(*w.Find<ui::CommandButton>("cmdButton", 3));  // finish
      R().SyncAll();
    });
    ASSERT_TRUE(host_->RunModuleCommand("frmFinal_Final"));
    ASSERT_TRUE(wizard.Ran());
  }
  for (const std::string& b : boxes) ADD_FAILURE() << "message box: " << b;
  ASSERT_EQ(offers, std::vector<std::string>{"决算完成。是否查看本次决算的分摊报告？"});

  // Yes: the report went to the print service, saved as PDF.
  desktop::PrinterSink& printer = host_->Printer();
  ASSERT_EQ(printer.Files().size(), 1u);
  EXPECT_EQ(std::filesystem::path(printer.Files()[0]).filename(), "report-1.pdf");
  EXPECT_TRUE(IsPdf(printer.Files()[0]));
  const std::string html = printer.LastDocument();
  EXPECT_NE(html.find("工程决算分摊报告"), std::string::npos);
  EXPECT_NE(html.find("<h2>" + total + " "), std::string::npos) << "the chosen project heads the report";
  EXPECT_NE(html.find("相符"), std::string::npos);
  EXPECT_EQ(html.find("不符"), std::string::npos);

  // The first page as it prints: A4 at 96 dpi with ink on it, left for a look.
  const QPageLayout layout = desktop::PrinterSink::DocumentLayout();
  EXPECT_GE(desktop::PrinterSink::DocumentPageCount(html, layout), 1);
  const QImage page = desktop::PrinterSink::PreviewDocumentPage(html, layout, 0);
  EXPECT_NEAR(page.width(), 794, 1);
  EXPECT_NEAR(page.height(), 1123, 1);
  int ink = 0;
  for (int y = 0; y < page.height(); y += 3)
    for (int x = 0; x < page.width(); x += 3)
      if (qGray(page.pixel(x, y)) < 128) ++ink;
  EXPECT_GT(ink, 500);
  EXPECT_TRUE(page.save(OutputDir() + QStringLiteral("/final-report.png")));

  // The cancel window: the report button opens the report of the row's project; nothing is cancelled.
  {
    OnForm cancel("frmFinalCancel", [&](ui::Form& w) {
      auto& g = *w.Find<ui::FlexGrid>("msgGrid");
      const int row = RowOfCode(g, 1, total);
      ASSERT_GE(row, 1);
      g.SetRow(row);
      auto& report = *w.Find<ui::CommandButton>("cmdReport");
      ASSERT_TRUE(report.Visible()) << "the desktop has a print preview";
      ClickOn(report);
      R().SyncAll();
      ClickOn(*w.Find<ui::CommandButton>("cmdButton", 1));  // cancel the window
      R().SyncAll();
    });
    ASSERT_TRUE(host_->RunModuleCommand("frmFinalCancel_FinalCancel"));
  }
  for (const std::string& b : boxes) ADD_FAILURE() << "message box: " << b;
  ASSERT_EQ(printer.Files().size(), 2u);
  EXPECT_EQ(std::filesystem::path(printer.Files()[1]).filename(), "report-2.pdf");
  EXPECT_NE(printer.LastDocument().find("<h2>" + total + " "), std::string::npos);
  EXPECT_NE(Text("SELECT ProjFinal.strFinalDate FROM ProjFinal, Class2 WHERE ProjFinal.lngClassID2 = "
                 "Class2.lngClassID AND ProjFinal.lngOrganizationID = " +
                 org + " AND Class2.strClassCode = '" + total + "'"),
            " ")
      << "still finalised";
}

}  // namespace
}  // namespace desktoptest
