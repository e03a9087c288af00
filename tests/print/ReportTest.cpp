/*
 * Checks a report's layout through its event sequence, a printed PDF and a painted image. The
 * tests put labels and shapes on a report's band, then call Prepare, Print or PaintPage; a printed
 * page is read back as words with positions in points, a painted one as pixels. Expected positions
 * are the item's own plus the band's offset, in page units at the zoom the test sets, so a change
 * of page, margin or zoom shifts the numbers together.
 */
#include "core/FontFaces.h"
#include "print/Report.h"
#include "print/ReportFonts.h"
#include "tests/PdfTools.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

using namespace kestrix;

namespace {

// A report that writes down its events; the need-data handler asks for two
// records before it clears the flag.
struct EventLog {
  QStringList events;

  void Attach(Report& report)
  {
    report.BeforePrint = [this] { events << "BeforePrint"; };
    report.OnStartPage = [this] { events << "OnStartPage"; };
    // Calls are counted by their "clear" entries: after the first two the count is 1 and 2, so the
    // flag is set again, and at 3 it stays clear and the run ends. The report has to clear the
    // flag before each call; one handed in still set would not raise the count, and the asking
    // would go on.
    report.OnNeedData = [this](bool& moreData) {
      events << QStringLiteral("OnNeedData(%1)").arg(moreData ? "set" : "clear");
      moreData = events.count(QStringLiteral("OnNeedData(clear)")) < 3;
    };
    report.OnEndPage = [this] { events << "OnEndPage"; };
  }
};

ReportPage A4WithMargins(double tenthsOfMillimetre)
{
  ReportPage page;
  page.leftMargin = page.topMargin = page.rightMargin = page.bottomMargin = tenthsOfMillimetre;
  return page;
}

} // namespace

TEST(Report, EveryRunFiresTheEventsInOrder)
{
  Report report;
  EventLog log;
  log.Attach(report);
  const QStringList run{"BeforePrint", "OnStartPage", "OnNeedData(clear)", "OnNeedData(clear)",
                        "OnNeedData(clear)", "OnEndPage"};
  EXPECT_EQ(report.Prepare(), 1);
  EXPECT_EQ(log.events, run);

  // Printing runs the same layout before it draws.
  QTemporaryDir dir;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("events.pdf"));
  // The need-data handler counts entries in this list, so the three old ones would stop the second
  // run after a single call.
  log.events.clear();
  EXPECT_TRUE(report.Print(printer).ok());
  EXPECT_EQ(log.events, run);
}

TEST(Report, PageUnitsArePixelsAtTheZoom)
{
  Report report;
  // A4 is 210 by 297 mm, at 96 pixels an inch 793.7 by 1122.5. Zoom 80 brings that to 635 by 898,
  // and the margin of 10.00125 mm from 37.8 pixels to 30.24, so the band starts at 30.
  EXPECT_EQ(report.Width(), 794);
  EXPECT_EQ(report.Height(), 1123);
  report.SetPage(A4WithMargins(100.0125));
  report.SetZoom(80);
  EXPECT_EQ(report.Width(), 635);
  EXPECT_EQ(report.Height(), 898);
  EXPECT_EQ(report.Band().left, 30);
  EXPECT_EQ(report.Band().top, 30);
}

TEST(Report, PrintsTheBandWhereThePdfReaderFindsIt)
{
  Report report;
  report.SetPage(A4WithMargins(100.0125));
  report.SetZoom(80);
  auto& label = report.Band().Add<ReportLabel>();
  label.font.face = QString::fromUtf8(faces::Gothic);
  label.font.size = 15;  // 20 pixels, 16 page units
  label.alignment = ReportAlignment::Right;
  label.caption = "合計 12,345";
  label.left = 100;
  label.top = 200;
  label.width = 200;
  label.height = 16;
  auto& frame = report.Band().Add<ReportShape>();
  frame.left = 90;
  frame.top = 190;
  frame.width = 220;
  frame.height = 40;

  QTemporaryDir dir;
  // Device pixels are much finer than page units here, so the positions below hold only if
  // printing scales the layout to the printer.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.filePath("print.pdf"));
  const Result<void> outcome = report.Print(printer);
  ASSERT_TRUE(outcome) << outcome.error().toStdString();
  EXPECT_TRUE(test::PdfInfo(printer.outputFileName(), "Page size").endsWith("(A4)"));

  const auto pages = test::PdfWords(printer.outputFileName());
  ASSERT_EQ(pages.size(), 1u);
  // The space in the caption makes two words of it; the frame adds none.
  ASSERT_EQ(pages[0].size(), 2u);
  // Right-aligned at the band's offset: the box ends at 330 page units, 309.4 points.
  const double point = 595.276 / 635;
  const test::PdfWord& amount = pages[0][1];
  EXPECT_EQ(amount.text, "12,345");
  EXPECT_NEAR(amount.xMax, 330 * point, 0.6);
  // Six half-width characters of 8 units each take 48, so the text starts at 282 units, about
  // 264.4 points.
  EXPECT_NEAR(amount.xMin, (330 - 16 * 3) * point, 0.6);
  EXPECT_NEAR(amount.yMax - amount.yMin, 16 * point, 1.0);
  // Band offset 30 plus label top 200; the label is just as high as its font, which leaves no room
  // to centre in.
  EXPECT_NEAR(amount.yMin, 230 * point, 0.6);
  EXPECT_EQ(pages[0][0].text, "合計");
}

TEST(Report, AFailedPrintSaysSo)
{
  Report report;
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName("/nonexistent-folder/out.pdf");
  const Result<void> outcome = report.Print(printer);
  EXPECT_FALSE(outcome);
  EXPECT_TRUE(outcome.error().contains("/nonexistent-folder/out.pdf")) << outcome.error().toStdString();
}

TEST(Report, WithoutAPrinterTheUserIsToldSo)
{
  if (!QPrinterInfo::defaultPrinter().isNull())
    GTEST_SKIP() << "a default printer is set up; the test would print on it";
  Report report;
  const Result<void> outcome = report.PrintOnDefaultPrinter();
  EXPECT_FALSE(outcome);
  EXPECT_EQ(outcome.error(),
            "プリンターが設定されていません。\nプリンターを設定してから、もう一度印刷して下さい。");
}

TEST(Report, BoldAndItalicShowOnEveryDevice)
{
  Report report;
  for (int style = 0; style < 3; ++style) {
    auto& label = report.Band().Add<ReportLabel>();
    label.font.face = QString::fromUtf8(faces::Gothic);
    label.font.size = 30;  // 40 page units at zoom 100
    label.font.bold = style == 1;
    label.font.italic = style == 2;
    label.caption = "IIIIIIII";
    label.left = 20;
    label.top = 20 + 60 * style;
    label.width = 300;
    label.height = 40;
  }
  // As the preview draws: on a picture of the page.
  QImage page(report.Width(), report.Height(), QImage::Format_RGB32);
  // A new QImage holds undefined pixels, which would be counted as ink.
  page.fill(Qt::white);
  {
    // The painter has to finish before the pixels are read, hence the block around it.
    QPainter painter(&page);
    report.PaintPage(painter, 0);
  }
  auto ink = [&](int top, int height) {
    int dark = 0;
    for (int y = top; y < top + height; ++y)
      for (int x = 0; x < page.width(); ++x)
        dark += qGray(page.pixel(x, y)) < 128;
    return dark;
  };
  auto leftmost = [&](int top, int height) {
    for (int x = 0; x < page.width(); ++x)
      for (int y = top; y < top + height; ++y)
        if (qGray(page.pixel(x, y)) < 128)
          return x;
    return -1;
  };
  EXPECT_GT(ink(80, 40), ink(20, 40) * 1.2);
  EXPECT_EQ(leftmost(26, 6) - leftmost(50, 6), 0);
  EXPECT_GE(leftmost(146, 6) - leftmost(170, 6), 4);
}
