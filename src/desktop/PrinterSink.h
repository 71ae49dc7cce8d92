// PrinterSink: where the desktop sends the print jobs of the host's list objects (suite::PrintSink).
//
// A job goes to the system's print dialog (QPrintDialog; cancelling it prints nothing), or, in a run
// without a user or when asked, to a new PDF file in a folder ("print-<report>-<n>.pdf", for a flex grid
// "grid-<kind>-<n>.pdf"; never over an existing file, never half-written). Every page shows the title (the
// first piece of the title), the subtitle pieces, "单位：" and "制表人：", the table with its header rows
// (merged header cells joined) repeated on each page, and "第 n 页 共 m 页" with the print date at the
// foot. Columns keep their widths (twips) and shrink together when the page is too narrow; a table wider
// than a portrait page prints landscape unless the report's page setup says otherwise. PrintSetup shows
// the page-setup dialog and keeps the choice for that report number while the program runs.
#pragma once
#include <QImage>
#include <QPageLayout>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "suite/ListPrinterJob.h"
#include "ui/Services.h"

class QPrinter;

namespace desktop {

// It is also the host's print preview for finished documents (ui::DocumentService): an HTML page shows in
// the print preview dialog (print, or save as PDF through a PDF printer), or in a run without a user
// becomes a new PDF file "<stem>-<n>.pdf" in the folder. Pages are A4 portrait with 10 mm margins; the
// page's tables repeat their header rows (thead) on every page; "第 n 页 共 m 页" at the foot.
class PrinterSink : public suite::PrintSink, public ui::DocumentService {
 public:
  enum class Target { Dialog, Pdf };
  explicit PrinterSink(Target target = Target::Dialog, std::string pdfFolder = {});

  void Print(const suite::PrintJob& job) override;
  void PrintSetup(const suite::PrintJob& job) override;
  void ShowDocument(ui::Handle owner, const std::string& title, const std::string& html) override;

  // ---- documents
  // The HTML of the document last shown (for a look at it).
  const std::string& LastDocument() const { return lastDocument_; }
  static QPageLayout DocumentLayout();
  // Draws the HTML page on a printer that is set up; the page count.
  static int RenderDocument(const std::string& html, QPrinter& printer);
  static int DocumentPageCount(const std::string& html, const QPageLayout& layout, int dpi = 96);
  // One page of the document as it prints on paper of `layout`, drawn into an image at `dpi`.
  static QImage PreviewDocumentPage(const std::string& html, const QPageLayout& layout, int page, int dpi = 96);

  Target Where() const { return target_; }
  // Printing goes to the dialog, or to PDF files in `folder` (created when missing).
  void SetTarget(Target target, std::string pdfFolder = {});
  const std::string& PdfFolder() const { return folder_; }
  // The window the dialogs belong to.
  void SetParent(QWidget* parent) { parent_ = parent; }
  // The PDF files written, oldest first.
  const std::vector<std::string>& Files() const { return files_; }
  // Told after each printed job, with a note for the user ("已打印到 FILE").
  std::function<void(const std::string& note)> Printed;

  // Draws the job on a printer that is set up (page size, orientation, margins, output); the page count.
  static int Render(const suite::PrintJob& job, QPrinter& printer);
  // The pages the job takes on paper of `layout`.
  static int PageCount(const suite::PrintJob& job, const QPageLayout& layout);
  // One page of the job as it prints on paper of `layout`, drawn into an image at `dpi` (a preview).
  static QImage PreviewPage(const suite::PrintJob& job, const QPageLayout& layout, int page, int dpi = 96);
  // The page layout for a job: the report's own page setup, else A4 with 15 mm margins, landscape when
  // the table is wider than a portrait page.
  QPageLayout LayoutFor(const suite::PrintJob& job) const;

 private:
  std::string WritePdf(const suite::PrintJob& job);
  std::string WriteDocumentPdf(const std::string& title, const std::string& html);

  Target target_;
  std::string folder_;
  QPointer<QWidget> parent_;
  std::map<std::int32_t, QPageLayout> setups_;  // by report number (PrintGrid: by negative print kind)
  std::vector<std::string> files_;
  std::string lastDocument_;
};

}  // namespace desktop
