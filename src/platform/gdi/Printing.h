#pragma once
// Printer device contexts over QPrinter. A document goes to a PDF file
// (works without a display) or to a system printer; pages are drawn in
// device pixels of the printer's resolution, as on paper.

#include "platform/gdi/WinGdi.h"

#include <string>
#include <vector>

namespace kyr::gdi {

struct PrinterSetup {
  std::string printerName;  // empty: PDF output to `outputFile`
  std::string outputFile;   // PDF file name (also set by DOCINFO::lpszOutput)
  double pageWidthMm = 210.0;
  double pageHeightMm = 297.0;
  bool landscape = false;
  int resolutionDpi = 300;
};

// A printer DC (StartDoc/StartPage/EndPage/EndDoc work on it); delete with
// DeleteDC. Null when the named printer is unknown.
HDC CreatePrinterDC(const PrinterSetup& setup);

// Printers the system knows; the first is the default.
std::vector<std::string> PrinterNames();

}  // namespace kyr::gdi
