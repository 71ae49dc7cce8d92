// The desktop's print sink without a user: jobs become PDF files, laid out over pages with the header
// repeated, wide tables landscape; a preview image shows a page as it prints.
#include <QImage>
#include <filesystem>
#include <fstream>

#include "DesktopTest.h"
#include "desktop/PrinterSink.h"

namespace desktoptest {
namespace {

namespace fs = std::filesystem;

// A report with two header rows (the first one merged over two columns) and `rows` rows.
suite::PrintJob Report(int rows, int columnTwips = 1800) {
  suite::PrintJob job;
  job.reportNumber = 3472;
  job.title = "工程决算项目列表\x01华建实业集团第一分公司\x01系统管理员";
  job.subtitle = "2024-01-01 至 2024-12-31";
  suite::SplitTitles(job);
  job.table.columns = {{columnTwips, false}, {columnTwips * 2, false}, {columnTwips, true}, {columnTwips, true}};
  job.table.header = {{"项目", "", "金额", ""}, {"编号", "名称", "账面金额", "财务费用"}};
  job.table.merges = {{0, 0, 0, 1}, {0, 2, 0, 3}};
  for (int i = 1; i <= rows; ++i)
    job.table.rows.push_back({"01-" + std::to_string(i), "办公楼第" + std::to_string(i) + "期工程",
                              std::to_string(i * 1000) + ".00", std::to_string(i * 10) + ".50"});
  return job;
}

class PrinterSinkTest : public DesktopTest {
 protected:
  void SetUp() override {
    DesktopTest::SetUp();
    dir_ = fs::path(::testing::TempDir()) /
           ("printer_sink_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    DesktopTest::TearDown();
  }
  fs::path dir_;
};

TEST_F(PrinterSinkTest, AJobBecomesANewPdfFileInTheFolder) {
  desktop::PrinterSink sink(desktop::PrinterSink::Target::Pdf, dir_.string());
  std::string note;
  sink.Printed = [&](const std::string& n) { note = n; };
  sink.Print(Report(120));
  ASSERT_EQ(sink.Files().size(), 1u);
  const fs::path pdf = sink.Files()[0];
  EXPECT_EQ(pdf, dir_ / "print-3472-1.pdf");
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_GT(fs::file_size(pdf), 1000u);
  std::ifstream in(pdf, std::ios::binary);
  std::string magic(5, '\0');
  in.read(magic.data(), 5);
  EXPECT_EQ(magic, "%PDF-");
  EXPECT_EQ(note, "已打印到 " + pdf.string());
  EXPECT_FALSE(fs::exists(dir_ / "print-3472-1.pdf.partial"));

  // A flex grid's print is named after its kind; an existing file is never overwritten.
  suite::PrintJob grid = Report(3);
  grid.printKind = 23;
  std::ofstream(dir_ / "grid-23-1.pdf") << "kept";
  sink.Print(grid);
  ASSERT_EQ(sink.Files().size(), 2u);
  EXPECT_EQ(fs::path(sink.Files()[1]).filename(), "grid-23-2.pdf");
  std::ifstream kept(dir_ / "grid-23-1.pdf");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");

  // Page setup and a setup-only job print nothing without a user.
  suite::PrintJob setup = Report(3);
  setup.setupOnly = true;
  sink.Print(setup);
  sink.PrintSetup(setup);
  EXPECT_EQ(sink.Files().size(), 2u);
}

TEST_F(PrinterSinkTest, RowsRunOverPagesAndWideTablesPrintLandscape) {
  desktop::PrinterSink sink;
  const suite::PrintJob few = Report(5), many = Report(200), wide = Report(5, 4000);
  EXPECT_EQ(sink.LayoutFor(few).orientation(), QPageLayout::Portrait);
  EXPECT_EQ(sink.LayoutFor(wide).orientation(), QPageLayout::Landscape);
  EXPECT_EQ(desktop::PrinterSink::PageCount(few, sink.LayoutFor(few)), 1);
  const int pages = desktop::PrinterSink::PageCount(many, sink.LayoutFor(many));
  EXPECT_GT(pages, 3);
  EXPECT_LT(pages, 10);
  // An empty table still prints its heading and header on one page.
  EXPECT_EQ(desktop::PrinterSink::PageCount(Report(0), sink.LayoutFor(few)), 1);

  // The preview of the first page: A4 at 96 dpi, ink on it. Saved for a look.
  const QImage page = desktop::PrinterSink::PreviewPage(many, sink.LayoutFor(many), 0);
  EXPECT_NEAR(page.width(), 794, 1);
  EXPECT_NEAR(page.height(), 1123, 1);
  int ink = 0;
  for (int y = 0; y < page.height(); y += 3)
    for (int x = 0; x < page.width(); x += 3)
      if (qGray(page.pixel(x, y)) < 128) ++ink;
  EXPECT_GT(ink, 500);
  EXPECT_TRUE(page.save(OutputDir() + QStringLiteral("/print-preview.png")));
  EXPECT_TRUE(desktop::PrinterSink::PreviewPage(wide, sink.LayoutFor(wide), 0)
                  .save(OutputDir() + QStringLiteral("/print-preview-landscape.png")));
}

}  // namespace
}  // namespace desktoptest
