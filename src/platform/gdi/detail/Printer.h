#pragma once
// A print job behind a printer DC.

#include "platform/gdi/Printing.h"

#include <QPainter>
#include <QPoint>
#include <QSize>

#include <memory>

class QPrinter;

namespace kyr::gdi::detail {

struct PrinterJob {
  explicit PrinterJob(const PrinterSetup& setup);
  ~PrinterJob();
  PrinterSetup setup;
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPainter> painter;
  bool inDoc = false;
  bool inPage = false;
  int pages = 0;

  // The painter of the page being drawn (null outside pages).
  QPainter* Painter() { return inPage ? painter.get() : nullptr; }
  int Dpi() const { return setup.resolutionDpi; }
  QSize PageSizePixels() const;   // printable area
  QSize PaperSizePixels() const;  // whole sheet
  QPoint PrintableOffset() const;
};

}  // namespace kyr::gdi::detail
