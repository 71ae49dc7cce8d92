#include "desktop/PrinterSink.h"

#include <QDate>
#include <QFontMetricsF>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <memory>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <system_error>

#include "base/NewFile.h"
#include "desktop/Metrics.h"

namespace desktop {
namespace {

constexpr double kTwipsPerInch = 1440.0;

int TableTwips(const suite::PrintJob& job) {
  int w = 0;
  for (const suite::PrintColumn& c : job.table.columns) w += std::max(c.width, 0);
  return w;
}

std::int32_t SetupKey(const suite::PrintJob& job) {
  return job.printKind != 0 ? -job.printKind : job.reportNumber;
}

std::string Piece(const std::vector<std::string>& pieces, size_t i) {
  return i < pieces.size() ? pieces[i] : std::string();
}

// One table cell to draw: where, what, how.
struct Cell {
  QRectF rect;
  QString text;
  Qt::Alignment align;
  bool header;
};

class PageWriter {
 public:
  // The page's printable area is `area` (device pixels, from the painter's origin) at `dpi`.
  PageWriter(const suite::PrintJob& job, QPaintDevice& device, QSizeF area, double dpi)
      : job_(job), device_(device), dpi_(dpi), area_(QPointF(0, 0), area) {
    const QString family = UiFont().family();
    title_ = Font(family, 16, true);
    small_ = Font(family, 10, false);
    cell_ = Font(family, 9, false);
    // Column widths in device pixels; a table too wide for the page shrinks, its text with it.
    double total = 0;
    for (const suite::PrintColumn& c : job.table.columns) {
      widths_.push_back(std::max(c.width, 0) / kTwipsPerInch * dpi_);
      total += widths_.back();
    }
    if (total > area_.width() && total > 0) {
      const double s = area_.width() / total;
      for (double& w : widths_) w *= s;
      cell_.setPointSizeF(std::max(6.0, 9.0 * s));
      total = area_.width();
    }
    left_ = area_.left() + (area_.width() - total) / 2;
    // The lines above and below the table keep to its edges (and to the middle of the page when it is
    // narrow).
    const double band = std::max(total, area_.width() * 0.6);
    band_ = QRectF(area_.left() + (area_.width() - band) / 2, area_.top(), band, area_.height());
    headerBold_ = cell_;
    headerBold_.setBold(true);
    const QFontMetricsF fm(cell_, &device_);
    rowHeight_ = std::ceil(fm.height() * 1.6);
    const QFontMetricsF tm(title_, &device_), sm(small_, &device_);
    top_ = tm.height() + Pt(6) + sm.height() + Pt(4);
    if (!SubtitleText().isEmpty()) top_ += sm.height() + Pt(2);
    footer_ = sm.height() + Pt(6);
    const double room = area_.height() - top_ - footer_ - rowHeight_ * static_cast<double>(job.table.header.size());
    rowsPerPage_ = std::max(1, static_cast<int>(std::floor(room / rowHeight_)));
    const int rows = static_cast<int>(job.table.rows.size());
    pages_ = std::max(1, (rows + rowsPerPage_ - 1) / rowsPerPage_);
  }

  int Pages() const { return pages_; }

  int Write(QPrinter& printer) {
    QPainter p;
    if (!p.begin(&printer)) throw std::runtime_error("打印机不能开始打印。");
    for (int page = 0; page < pages_; ++page) {
      if (page > 0 && !printer.newPage()) throw std::runtime_error("打印机不能换页。");
      DrawPage(p, page);
    }
    if (!p.end()) throw std::runtime_error("打印没有完成。");
    return pages_;
  }

  void DrawPage(QPainter& p, int page) {
    // The heading: title, subtitle, unit and preparer.
    const QFontMetricsF tm(title_, &device_), sm(small_, &device_);
    double y = area_.top();
    std::string title = Piece(job_.titlePieces, 0);
    if (title.empty() && job_.titlePieces.empty()) title = job_.title;
    p.setPen(Qt::black);
    p.setFont(title_);
    p.drawText(QRectF(area_.left(), y, area_.width(), tm.height()), Qt::AlignCenter, Q(title));
    y += tm.height() + Pt(6);
    p.setFont(small_);
    const QString subtitle = SubtitleText();
    if (!subtitle.isEmpty()) {
      p.drawText(QRectF(area_.left(), y, area_.width(), sm.height()), Qt::AlignCenter, subtitle);
      y += sm.height() + Pt(2);
    }
    const QRectF infoLine(band_.left(), y, band_.width(), sm.height());
    p.drawText(infoLine, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("单位：") + Q(Piece(job_.titlePieces, 1)));
    p.drawText(infoLine, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("制表人：") + Q(Piece(job_.titlePieces, 2)));
    y = area_.top() + top_;

    // The header rows (merged cells drawn once), then this page's rows.
    std::vector<Cell> cells;
    const auto& table = job_.table;
    const int headerRows = static_cast<int>(table.header.size());
    for (int r = 0; r < headerRows; ++r) {
      double x = left_;
      for (size_t c = 0; c < widths_.size(); ++c) {
        const double w = widths_[c];
        const auto merge = std::find_if(table.merges.begin(), table.merges.end(),
                                        [&](const suite::MergedCells& m) { return m.Contains(r, static_cast<int>(c)); });
        if (merge != table.merges.end()) {
          if (merge->row1 == r && merge->col1 == static_cast<int>(c)) {
            double mw = 0;
            for (int k = merge->col1; k <= merge->col2 && k < static_cast<int>(widths_.size()); ++k) mw += widths_[size_t(k)];
            const double mh = rowHeight_ * (std::min(merge->row2, headerRows - 1) - merge->row1 + 1);
            cells.push_back({QRectF(x, y + r * rowHeight_, mw, mh), Text(table.header[size_t(r)], c), Qt::AlignCenter, true});
          }
        } else {
          cells.push_back({QRectF(x, y + r * rowHeight_, w, rowHeight_), Text(table.header[size_t(r)], c), Qt::AlignCenter, true});
        }
        x += w;
      }
    }
    y += rowHeight_ * headerRows;
    const int first = page * rowsPerPage_;
    const int last = std::min(static_cast<int>(table.rows.size()), first + rowsPerPage_);
    for (int r = first; r < last; ++r) {
      double x = left_;
      for (size_t c = 0; c < widths_.size(); ++c) {
        const bool right = c < table.columns.size() && table.columns[c].alignRight;
        cells.push_back({QRectF(x, y, widths_[c], rowHeight_), Text(table.rows[size_t(r)], c),
                         (right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, false});
        x += widths_[c];
      }
      y += rowHeight_;
    }
    const QPen grid(Qt::black, Pt(0.5));
    const QFontMetricsF hm(headerBold_, &device_), cm(cell_, &device_);
    for (const Cell& cell : cells) {
      if (cell.rect.width() <= 0) continue;
      if (cell.header) p.fillRect(cell.rect, QColor(232, 232, 232));
      p.setPen(grid);
      p.setBrush(Qt::NoBrush);
      p.drawRect(cell.rect);
      const QRectF inner = cell.rect.adjusted(Pt(2), 0, -Pt(2), 0);
      if (cell.text.isEmpty() || inner.width() <= 0) continue;
      const QFontMetricsF& fm = cell.header ? hm : cm;
      p.setFont(cell.header ? headerBold_ : cell_);
      p.setPen(Qt::black);
      p.drawText(inner, static_cast<int>(cell.align), fm.elidedText(cell.text, Qt::ElideRight, inner.width()));
    }

    // The foot: page number and print date.
    p.setFont(small_);
    p.setPen(Qt::black);
    const QRectF foot(band_.left(), area_.bottom() - sm.height(), band_.width(), sm.height());
    p.drawText(foot, Qt::AlignCenter, QStringLiteral("第 %1 页  共 %2 页").arg(page + 1).arg(pages_));
    p.drawText(foot, Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("打印日期：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
  }

 private:
  double Pt(double points) const { return points * dpi_ / 72.0; }
  QFont Font(const QString& family, double points, bool bold) const {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
  }
  QString SubtitleText() const {
    QStringList parts;
    for (const std::string& s : job_.subtitlePieces)
      if (!s.empty()) parts << Q(s);
    return parts.join(QStringLiteral("    "));
  }

  static QString Text(const std::vector<std::string>& row, size_t c) { return c < row.size() ? Q(row[c]) : QString(); }

  const suite::PrintJob& job_;
  QPaintDevice& device_;
  double dpi_ = 72;
  QRectF area_, band_;
  QFont title_, small_, cell_, headerBold_;
  std::vector<double> widths_;
  double left_ = 0, rowHeight_ = 1, top_ = 0, footer_ = 0;
  int rowsPerPage_ = 1, pages_ = 1;
};

}  // namespace

PrinterSink::PrinterSink(Target target, std::string pdfFolder) : target_(target), folder_(std::move(pdfFolder)) {}

void PrinterSink::SetTarget(Target target, std::string pdfFolder) {
  target_ = target;
  folder_ = std::move(pdfFolder);
}

QPageLayout PrinterSink::LayoutFor(const suite::PrintJob& job) const {
  auto it = setups_.find(SetupKey(job));
  if (it != setups_.end()) return it->second;
  const QMarginsF margins(15, 15, 15, 15);
  const double tableMm = TableTwips(job) / kTwipsPerInch * 25.4;
  const QPageSize a4(QPageSize::A4);
  const bool landscape = tableMm > a4.size(QPageSize::Millimeter).width() - margins.left() - margins.right();
  return QPageLayout(a4, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins, QPageLayout::Millimeter);
}

int PrinterSink::Render(const suite::PrintJob& job, QPrinter& printer) {
  const double dpi = printer.resolution();
  const QSizeF area = printer.pageLayout().paintRect(QPageLayout::Point).size() * (dpi / 72.0);
  return PageWriter(job, printer, area, dpi).Write(printer);
}

int PrinterSink::PageCount(const suite::PrintJob& job, const QPageLayout& layout) {
  // Measured as a high-resolution printer measures (QPrinter::HighResolution).
  const int dpi = 1200;
  QImage probe(1, 1, QImage::Format_RGB32);
  probe.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  probe.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  return PageWriter(job, probe, layout.paintRect(QPageLayout::Point).size() * (dpi / 72.0), dpi).Pages();
}

QImage PrinterSink::PreviewPage(const suite::PrintJob& job, const QPageLayout& layout, int page, int dpi) {
  const QRectF paper = layout.fullRect(QPageLayout::Point), paint = layout.paintRect(QPageLayout::Point);
  const double scale = dpi / 72.0;
  QImage image((paper.size() * scale).toSize(), QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image.fill(Qt::white);
  PageWriter writer(job, image, paint.size() * scale, dpi);
  QPainter p(&image);
  p.translate(paint.topLeft() * scale);
  writer.DrawPage(p, std::clamp(page, 0, writer.Pages() - 1));
  p.end();
  return image;
}

void PrinterSink::Print(const suite::PrintJob& job) {
  if (job.setupOnly) {
    PrintSetup(job);
    return;
  }
  const std::string title = Piece(job.titlePieces, 0).empty() ? job.title : Piece(job.titlePieces, 0);
  if (target_ == Target::Pdf) {
    const std::string file = WritePdf(job);
    if (Printed) Printed("已打印到 " + file);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(LayoutFor(job));
  printer.setDocName(Q(title));
  QPrintDialog dialog(&printer, parent_);
  dialog.setWindowTitle(QStringLiteral("打印 - ") + Q(title));
  if (dialog.exec() != QDialog::Accepted) return;
  Render(job, printer);
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    files_.push_back(U(printer.outputFileName()));
    if (Printed) Printed("已打印到 " + files_.back());
  } else if (Printed) {
    Printed("已送打印机：" + title);
  }
}

void PrinterSink::PrintSetup(const suite::PrintJob& job) {
  if (target_ == Target::Pdf) return;  // nobody to ask: the defaults stand
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(LayoutFor(job));
  QPageSetupDialog dialog(&printer, parent_);
  const std::string title = Piece(job.titlePieces, 0).empty() ? job.title : Piece(job.titlePieces, 0);
  dialog.setWindowTitle(QStringLiteral("打印设置 - ") + Q(title));
  if (dialog.exec() == QDialog::Accepted) setups_[SetupKey(job)] = printer.pageLayout();
}

std::string PrinterSink::WritePdf(const suite::PrintJob& job) {
  namespace fs = std::filesystem;
  const fs::path folder = folder_.empty() ? fs::current_path() : fs::path(folder_);
  const std::string stem = job.printKind != 0 ? "grid-" + std::to_string(job.printKind)
                                              : "print-" + std::to_string(job.reportNumber);
  const fs::path target = base::WriteNewFile(folder, stem, ".pdf", [&](const fs::path& temp) {
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFileName(QString::fromStdString(temp.string()));
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setPageLayout(LayoutFor(job));
      printer.setDocName(Q(Piece(job.titlePieces, 0)));
      printer.setCreator(QStringLiteral("KpSuite"));
      Render(job, printer);
    }  // the printer closes the file
    std::error_code ec;
    return fs::file_size(temp, ec) != 0 && !ec;
  });
  files_.push_back(target.string());
  return target.string();
}

// ---------------------------------------------------------------- documents

namespace {

// The foot of a document page: the page number, in the bottom of the paint rectangle.
constexpr double kFootMm = 6;

// The document laid out on `device` for a body of `body` device pixels.
std::unique_ptr<QTextDocument> LaidOut(const std::string& html, QPaintDevice* device, QSizeF body) {
  auto doc = std::make_unique<QTextDocument>();
  doc->documentLayout()->setPaintDevice(device);
  QFont font = QApplication::font();
  font.setPointSizeF(8);
  doc->setDefaultFont(font);
  doc->setDocumentMargin(0);
  doc->setHtml(QString::fromStdString(html));
  doc->setPageSize(body);
  return doc;
}

// Draws every page (or only `only`) on the painter whose origin is the paint rectangle's top-left.
// newPage starts the next page; the page count.
int DrawDocument(const std::string& html, QPainter& p, QPaintDevice* device, QSizeF paint, double dpi,
                 int only, const std::function<void()>& newPage) {
  const double foot = kFootMm / 25.4 * dpi;
  const QSizeF body(paint.width(), std::max(paint.height() - foot, paint.height() / 2));
  std::unique_ptr<QTextDocument> doc = LaidOut(html, device, body);
  const int pages = std::max(doc->pageCount(), 1);
  QFont footFont = QApplication::font();
  footFont.setPointSizeF(7);
  for (int i = 0; i < pages; ++i) {
    if (only >= 0 && i != only) continue;
    if (only < 0 && i > 0) newPage();
    p.save();
    p.setClipRect(QRectF(QPointF(0, 0), body));
    p.translate(0, -i * body.height());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, i * body.height(), body.width(), body.height());
    doc->documentLayout()->draw(&p, context);
    p.restore();
    p.save();
    p.setFont(QFont(footFont, device));
    p.setPen(Qt::black);
    p.drawText(QRectF(0, paint.height() - foot, paint.width(), foot), Qt::AlignHCenter | Qt::AlignBottom,
               QStringLiteral("第 %1 页 共 %2 页").arg(i + 1).arg(pages));
    p.restore();
  }
  return pages;
}

}  // namespace

QPageLayout PrinterSink::DocumentLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

int PrinterSink::RenderDocument(const std::string& html, QPrinter& printer) {
  QPainter p(&printer);
  if (!p.isActive()) return 0;
  const QRectF paint = printer.pageLayout().paintRectPixels(printer.resolution());
  return DrawDocument(html, p, &printer, paint.size(), printer.resolution(), -1, [&] { printer.newPage(); });
}

int PrinterSink::DocumentPageCount(const std::string& html, const QPageLayout& layout, int dpi) {
  const double scale = dpi / 72.0;
  QImage image(QSize(8, 8), QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  const QSizeF paint = layout.paintRect(QPageLayout::Point).size() * scale;
  const double foot = kFootMm / 25.4 * dpi;
  return std::max(LaidOut(html, &image, QSizeF(paint.width(), paint.height() - foot))->pageCount(), 1);
}

QImage PrinterSink::PreviewDocumentPage(const std::string& html, const QPageLayout& layout, int page, int dpi) {
  const QRectF paper = layout.fullRect(QPageLayout::Point), paint = layout.paintRect(QPageLayout::Point);
  const double scale = dpi / 72.0;
  QImage image((paper.size() * scale).toSize(), QImage::Format_RGB32);
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.translate(paint.topLeft() * scale);
  DrawDocument(html, p, &image, paint.size() * scale, dpi, std::max(page, 0), [] {});
  p.end();
  return image;
}

std::string PrinterSink::WriteDocumentPdf(const std::string& title, const std::string& html) {
  namespace fs = std::filesystem;
  const fs::path folder = folder_.empty() ? fs::current_path() : fs::path(folder_);
  const fs::path target = base::WriteNewFile(folder, "report", ".pdf", [&](const fs::path& temp) {
    {
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFileName(QString::fromStdString(temp.string()));
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setPageLayout(DocumentLayout());
      printer.setDocName(Q(title));
      printer.setCreator(QStringLiteral("KpSuite"));
      if (RenderDocument(html, printer) == 0) return false;
    }  // the printer closes the file
    std::error_code ec;
    return fs::file_size(temp, ec) != 0 && !ec;
  });
  files_.push_back(target.string());
  return target.string();
}

void PrinterSink::ShowDocument(ui::Handle, const std::string& title, const std::string& html) {
  lastDocument_ = html;
  if (target_ == Target::Pdf) {
    const std::string file = WriteDocumentPdf(title, html);
    if (Printed) Printed("已打印到 " + file);
    return;
  }
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(DocumentLayout());
  printer.setDocName(Q(title));
  QPrintPreviewDialog preview(&printer, parent_);
  preview.setWindowTitle(QStringLiteral("打印预览 - ") + Q(title));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&html](QPrinter* p) { RenderDocument(html, *p); });
  if (preview.exec() != QDialog::Accepted) return;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    files_.push_back(U(printer.outputFileName()));
    if (Printed) Printed("已打印到 " + files_.back());
  } else if (Printed) {
    Printed("已送打印机：" + title);
  }
}

}  // namespace desktop
