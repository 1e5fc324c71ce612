// Printer DCs over QPrinter: PDF files (no display needed) or system
// printers.

#include "platform/gdi/detail/Printer.h"
#include "platform/gdi/Printing.h"
#include "platform/gdi/detail/GdiObjects.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstring>

namespace kyr::gdi::detail {

PrinterJob::PrinterJob(const PrinterSetup& s) : setup(s) {}
PrinterJob::~PrinterJob() {
  if (painter && painter->isActive()) painter->end();
}

QSize PrinterJob::PageSizePixels() const { return PaperSizePixels(); }

QSize PrinterJob::PaperSizePixels() const {
  double w = setup.pageWidthMm;
  double h = setup.pageHeightMm;
  if (setup.landscape) std::swap(w, h);
  return QSize(static_cast<int>(w / 25.4 * setup.resolutionDpi + 0.5),
               static_cast<int>(h / 25.4 * setup.resolutionDpi + 0.5));
}

QPoint PrinterJob::PrintableOffset() const { return QPoint(0, 0); }

}  // namespace kyr::gdi::detail

using namespace kyr::gdi::detail;

namespace kyr::gdi {

HDC CreatePrinterDC(const PrinterSetup& setup) {
  if (!setup.printerName.empty()) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(setup.printerName));
    if (info.isNull()) return nullptr;
  }
  auto* dc = new DcState();
  dc->kind = DcKind::Printer;
  dc->printer = std::make_unique<PrinterJob>(setup);
  return MakeDc(dc);
}

std::vector<std::string> PrinterNames() {
  std::vector<std::string> names;
  const QString def = QPrinterInfo::defaultPrinterName();
  if (!def.isEmpty()) names.push_back(def.toStdString());
  for (const QString& n : QPrinterInfo::availablePrinterNames()) {
    if (n != def) names.push_back(n.toStdString());
  }
  return names;
}

}  // namespace kyr::gdi

HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void*) {
  (void)driver;
  kyr::gdi::PrinterSetup setup;
  if (device && std::strcmp(device, "PDF") != 0 && std::strcmp(device, "DISPLAY") != 0) {
    setup.printerName = device;
  }
  if (device && std::strcmp(device, "DISPLAY") == 0) return GetDC(nullptr);
  if (output) setup.outputFile = output;
  return kyr::gdi::CreatePrinterDC(setup);
}

int StartDoc(HDC hdc, const DOCINFO* info) {
  DcState* dc = FindDc(hdc);
  if (!dc || dc->kind != DcKind::Printer || !dc->printer || dc->printer->inDoc) return -1;
  PrinterJob& job = *dc->printer;
  if (info && info->lpszOutput) job.setup.outputFile = info->lpszOutput;
  if (job.setup.printerName.empty() && job.setup.outputFile.empty()) return -1;
  job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& p = *job.printer;
  if (job.setup.printerName.empty()) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(job.setup.outputFile));
  } else {
    p.setPrinterName(QString::fromStdString(job.setup.printerName));
    if (!job.setup.outputFile.empty()) {
      p.setOutputFileName(QString::fromStdString(job.setup.outputFile));
    }
  }
  p.setResolution(job.setup.resolutionDpi);
  p.setFullPage(true);
  p.setPageSize(
      QPageSize(QSizeF(job.setup.pageWidthMm, job.setup.pageHeightMm), QPageSize::Millimeter));
  p.setPageOrientation(job.setup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  if (info && info->lpszDocName) p.setDocName(QString::fromLatin1(info->lpszDocName));
  job.painter = std::make_unique<QPainter>();
  job.inDoc = true;
  job.pages = 0;
  return 1;
}

int StartPage(HDC hdc) {
  DcState* dc = FindDc(hdc);
  if (!dc || !dc->printer || !dc->printer->inDoc || dc->printer->inPage) return 0;
  PrinterJob& job = *dc->printer;
  if (job.pages == 0) {
    if (!job.painter->begin(job.printer.get())) return 0;
  } else if (!job.printer->newPage()) {
    return 0;
  }
  job.painter->setRenderHint(QPainter::Antialiasing, false);
  job.inPage = true;
  ++job.pages;
  dc->ApplyState();
  return 1;
}

int EndPage(HDC hdc) {
  DcState* dc = FindDc(hdc);
  if (!dc || !dc->printer || !dc->printer->inPage) return 0;
  dc->printer->inPage = false;
  return 1;
}

int EndDoc(HDC hdc) {
  DcState* dc = FindDc(hdc);
  if (!dc || !dc->printer || !dc->printer->inDoc) return 0;
  PrinterJob& job = *dc->printer;
  job.inPage = false;
  job.inDoc = false;
  if (job.pages == 0) return 0;  // nothing was printed
  const bool ok = job.painter->end();
  job.painter.reset();
  job.printer.reset();
  return ok ? 1 : 0;
}

int AbortDoc(HDC hdc) {
  DcState* dc = FindDc(hdc);
  if (!dc || !dc->printer) return 0;
  PrinterJob& job = *dc->printer;
  if (job.printer && job.painter && job.painter->isActive()) {
    job.printer->abort();
    job.painter->end();
  }
  job.painter.reset();
  job.printer.reset();
  job.inDoc = job.inPage = false;
  return 1;
}
