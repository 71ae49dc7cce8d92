// The budget approval table on the desktop, on a fresh demo database: chosen from the module menu it opens
// the live table with a column per payer; saved under a name typed into the input box it becomes a saved
// table; an adjustment typed into a detail project's 增减变动 cell goes to the database and up to its
// parent; printed, it becomes a PDF file. Screenshots of the table (approval-table.png) and of the PDF's
// first page (approval-table-pdf.png, rendered by pdftoppm) go to the build's screenshot folder.
#include <QFile>
#include <QProcess>
#include <filesystem>
#include <memory>
#include <string>

#include "DemoDesktopTest.h"
#include "UserSteps.h"
#include "db/SuiteDatabase.h"
#include "desktop/GridWidget.h"
#include "desktop/MainFrame.h"
#include "sql/Connection.h"
#include "suite/ListGridSurface.h"
#include "ui/CommandButton.h"
#include "ui/FlexGrid.h"
#include "ui/Label.h"
#include "ui/ListText.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

class ApprovalTableScenario : public DemoDesktopTest {
 protected:
  // A read of what the session wrote, on a connection of its own.
  std::string Text(const std::string& query) {
    std::unique_ptr<sql::Connection> conn = db::OpenSuiteDatabase(db_, db::Access::Read);
    sql::Resultset rs = conn->OpenResultset(query);
    return rs.Eof() ? std::string() : rs.Get(0).AsText();
  }

  // The report grid drawn into the window's picture box, and the widget it is drawn on.
  const ui::FlexGrid& Rows() {
    suite::GridSurface* surface = suite::SurfaceOf(Picture().hWnd());
    if (!surface) throw std::runtime_error("the approval table draws no grid");
    return surface->SurfaceGrid();
  }
  QWidget* GridWidget() {
    QWidget* picture = R().WidgetOf(Picture());
    if (!picture) return nullptr;
    for (QWidget* w : picture->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (dynamic_cast<desktop::GridWidget*>(w)) return w;
    return nullptr;
  }
  int ColOf(const std::string& header) {
    const ui::FlexGrid& g = Rows();
    for (int c = 0; c < g.Cols(); ++c)
      if (g.TextMatrix(1, c).rfind(header, 0) == 0) return c;
    return -1;
  }
  // Clicks a cell of the drawn grid, as a user does.
  void ClickCell(int row, int col) {
    const ui::FlexGrid& g = Rows();
    QWidget* w = GridWidget();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(g.RowIsVisible(row) && g.ColIsVisible(col)) << row << "," << col;
    Click(w, QPoint(desktop::PxX(g.ColPos(col) + g.ColWidth(col) / 2),
                    desktop::PxY(g.RowPos(row) + g.RowHeight(row) / 2)));
    R().SyncAll();
  }

  ui::PictureBox& Picture() { return *report_->Find<ui::PictureBox>("picBook"); }
  ui::ListText& Tables() { return *report_->Find<ui::ListText>("lstReport"); }
  ui::CommandButton& Button(const char* name) { return *report_->Find<ui::CommandButton>(name); }

  // The window lives in the module library: it is looked at through its controls.
  ui::Form* report_ = nullptr;
};

TEST_F(ApprovalTableScenario, TheTableIsSavedAdjustedAndPrintedToPdf) {
  Login("01-01");
  const std::string org = Text("SELECT lngOrganizationID FROM Organization WHERE strOrganizationCode = '01-01'");
  ASSERT_TRUE(host_->RunModuleCommand("MenuClick"));
  R().SyncAll();
  report_ = LoadedForm("frmContractReport");
  ASSERT_NE(report_, nullptr);
  EXPECT_EQ(report_->Caption(), "工程预算批复明细表");
  EXPECT_EQ(Tables().Text(), "当前");
  auto* sub = R().ViewOf(*report_)->Frame();
  ASSERT_NE(sub, nullptr);
  report_->Move(0, 0, 21000, 7800);  // wide enough for every column
  R().SyncAll();
  const ui::FlexGrid& g = Rows();
  ASSERT_GT(ColOf("自筹资金"), 0);
  EXPECT_EQ(g.TextMatrix(0, ColOf("自筹资金")), "支付情况");
  EXPECT_EQ(g.TextMatrix(0, ColOf("合计")), "支付情况") << "the demo's three payers and their total";
  const std::string projects =
      Text("SELECT COUNT(*) FROM Project WHERE lngOrganizationID = " + org);
  EXPECT_EQ(std::to_string(g.Rows() - 2), projects);

  // 保存: the name typed into the input box.
  {
    OnForm box("frmReportSameName", [&](ui::Form& w) {
      EXPECT_EQ(w.Find<ui::Label>("lblMsg")->Caption(), "请输入预算批复表名称");
      ReplaceText(*w.Find<ui::TextBox>("txtName"), QStringLiteral("年度预算批复"));
      R().SyncAll();
      ClickOn(*w.Find<ui::CommandButton>("cmdOK"));
    });
    ClickOn(Button("cmdSave"));
    for (int i = 0; i < 100 && !box.Ran(); ++i) Pump(20);
  }
  R().SyncAll();
  const std::string id = Text("SELECT lngRatifyID FROM Ratify WHERE strRatifyName = '年度预算批复'");
  ASSERT_FALSE(id.empty());
  EXPECT_EQ(Tables().Text(), "年度预算批复");
  const int adjust = ColOf("增减变动");
  ASSERT_GT(adjust, 0);

  // An adjustment typed into the first detail project's cell.
  int row = 0;
  std::string code, parentCode;
  for (int r = 2; r < g.Rows() && !row; ++r) {
    code = g.TextMatrix(r, 0);
    if (code.find('-') != std::string::npos) row = r;
  }
  ASSERT_GT(row, 0);
  parentCode = code.substr(0, code.rfind('-'));
  ClickCell(row, adjust);
  QWidget* gw = GridWidget();
  Type(gw, QStringLiteral("-1000"));
  R().SyncAll();
  EXPECT_EQ(g.TextMatrix(row, adjust), "-1000") << "the cell shows what is typed";
  Key(gw, Qt::Key_Return);
  R().SyncAll();
  EXPECT_EQ(g.TextMatrix(row, adjust), "-1,000.00");
  auto adjustmentOf = [&](const std::string& projectCode) {
    return Text("SELECT d.dblData20 FROM RatifyDetail d, Project p WHERE p.lngProjectID = d.lngProjectID AND "
                "d.lngRatifyID = " + id + " AND p.strProjectCode = '" + projectCode +
                "' AND p.lngOrganizationID = " + org);
  };
  EXPECT_EQ(adjustmentOf(code), "-1000");
  EXPECT_EQ(adjustmentOf(parentCode), "-1000") << "and its parent";
  Pump(30);
  R().SyncAll();
  SaveShot(sub, QStringLiteral("approval-table.png"));

  // 打印: a PDF file, whose first page is rendered for a look.
  ClickOn(Button("cmdPrint"));
  R().SyncAll();
  const fs::path pdf = dir_ / "prints" / "print-77-1.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  EXPECT_GT(fs::file_size(pdf), 1000u);
  const QString png = OutputDir() + QStringLiteral("/approval-table-pdf");
  QFile::remove(png + QStringLiteral(".png"));
  QProcess render;
  render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                            QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                            QStringLiteral("1"), QStringLiteral("-singlefile"),
                                            QString::fromStdString(pdf.string()), png});
  ASSERT_TRUE(render.waitForFinished(30000)) << "pdftoppm (poppler-utils) renders the page";
  EXPECT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
  EXPECT_TRUE(QFile::exists(png + QStringLiteral(".png")));
  std::printf("screenshot: %s.png\n", png.toStdString().c_str());
}

}  // namespace
}  // namespace desktoptest
