// Printing to a PDF file: pages, page size, failures.

#include "platform/gdi/Printing.h"
#include "platform/gdi/CDC.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct PdfFacts {
  int pages = 0;
  double width = 0;  // points of the first page's media box
  double height = 0;
};

// Reads what a PDF says about its pages without a PDF library: page objects
// and media boxes are plain text in the files the writer makes.
PdfFacts ReadPdf(const QString& path) {
  QFile file(path);
  PdfFacts facts;
  if (!file.open(QIODevice::ReadOnly)) return facts;
  const QByteArray data = file.readAll();
  // All bytes: the document title holds zero bytes.
  const QString text = QString::fromLatin1(data.constData(), data.size());
  facts.pages =
      static_cast<int>(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
  const QRegularExpression box(
      QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
  const QRegularExpressionMatch m = box.match(text);
  if (m.hasMatch()) {
    facts.width = m.captured(3).toDouble() - m.captured(1).toDouble();
    facts.height = m.captured(4).toDouble() - m.captured(2).toDouble();
  }
  return facts;
}

TEST(Printing, PagesGoToAPdfFileOfThePageSize) {
  const QString path = QDir::current().absoluteFilePath(QStringLiteral("print-test.pdf"));
  QFile::remove(path);
  const std::string file = path.toStdString();
  struct Case {
    const char* name;
    int pages;
    kyr::gdi::PrinterSetup setup;
    double widthPt;
    double heightPt;
  };
  kyr::gdi::PrinterSetup a4;
  kyr::gdi::PrinterSetup letterLandscape;
  letterLandscape.pageWidthMm = 215.9;
  letterLandscape.pageHeightMm = 279.4;
  letterLandscape.landscape = true;
  letterLandscape.resolutionDpi = 150;
  const Case cases[] = {{"A4, three pages", 3, a4, 595.3, 841.9},
                        {"letter landscape, one page", 1, letterLandscape, 792.0, 612.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CDC dc;
    ASSERT_TRUE(dc.Attach(kyr::gdi::CreatePrinterDC(c.setup)));
    EXPECT_TRUE(dc.IsPrinting());
    const int dpi = dc.GetDeviceCaps(LOGPIXELSX);
    EXPECT_EQ(dpi, c.setup.resolutionDpi);
    EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), c.widthPt / 72.0 * dpi, 2.0);
    DOCINFO info{static_cast<int>(sizeof(DOCINFO)), "Test print", file.c_str(), nullptr, 0};
    ASSERT_GT(dc.StartDoc(&info), 0);
    for (int page = 0; page < c.pages; ++page) {
      ASSERT_GT(dc.StartPage(), 0);
      dc.Rectangle(100, 100, 600, 400);
      dc.TextOut(120, 120, std::string("Page ") + std::to_string(page + 1));
      CRect r(100, 500, 1000, 600);
      dc.DrawText("Centred", &r, DT_CENTER | DT_SINGLELINE);
      ASSERT_GT(dc.EndPage(), 0);
    }
    ASSERT_GT(dc.EndDoc(), 0);
    const PdfFacts facts = ReadPdf(path);
    EXPECT_EQ(facts.pages, c.pages);
    EXPECT_NEAR(facts.width, c.widthPt, 1.5);
    EXPECT_NEAR(facts.height, c.heightPt, 1.5);
    QFile::remove(path);
  }
}

TEST(Printing, JobsFailCleanly) {
  // Not a printer.
  CDC memory;
  memory.CreateCompatibleDC(nullptr);
  DOCINFO info{static_cast<int>(sizeof(DOCINFO)), "x", "x.pdf", nullptr, 0};
  EXPECT_LE(memory.StartDoc(&info), 0);
  // A PDF writer without an output file.
  CDC pdf;
  ASSERT_TRUE(pdf.Attach(CreateDC(nullptr, "PDF", nullptr, nullptr)));
  DOCINFO noFile{static_cast<int>(sizeof(DOCINFO)), "x", nullptr, nullptr, 0};
  EXPECT_LE(pdf.StartDoc(&noFile), 0);
  EXPECT_LE(pdf.StartPage(), 0) << "no document started";
  EXPECT_LE(pdf.EndDoc(), 0);
  // A folder that does not exist.
  DOCINFO bad{static_cast<int>(sizeof(DOCINFO)), "x", "/nonexistent-folder/x.pdf", nullptr, 0};
  ASSERT_GT(pdf.StartDoc(&bad), 0);
  EXPECT_LE(pdf.StartPage(), 0);
  pdf.AbortDoc();
  // An unknown printer.
  kyr::gdi::PrinterSetup setup;
  setup.printerName = "No Such Printer 42";
  EXPECT_EQ(kyr::gdi::CreatePrinterDC(setup), nullptr);
}

}  // namespace
