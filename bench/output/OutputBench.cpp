// A filled invoice page: composing it onto the report band, writing its PDF
// (the whole PDF command once the file dialog has closed), printing it
// through Qt's own PDF printer, and the first-use cost of the font files.
#include "core/Document.h"
#include "core/FontFaces.h"
#include "output/ComposePrintPage.h"
#include "output/PdfWriter.h"
#include "output/SeikyuPrintForm.h"
#include "print/ReportFonts.h"
#include "tests/output/DesignedScreenPage.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace kestrix {
namespace {

const ScreenPage& FilledPage()
{
  static const ScreenPage page = test::DesignedScreenPage(test::SampleInvoice());
  return page;
}

void BM_ComposeAndLayOutPage(benchmark::State& state)
{
  for (auto _ : state) {
    TSeikyuPrintForm form;
    ComposePrintPage(FilledPage(), form);
    form.SeikyuRep.Prepare();
    benchmark::DoNotOptimize(form.Model.Pages().data());
  }
}
BENCHMARK(BM_ComposeAndLayOutPage)->Unit(benchmark::kMillisecond);

void BM_WritePagePdf(benchmark::State& state)
{
  QTemporaryDir dir;
  const QString file = dir.filePath("invoice.pdf");
  for (auto _ : state) {
    TSeikyuPrintForm form;
    ComposePrintPage(FilledPage(), form);
    form.SeikyuRep.Prepare();
    if (const Result<void> written = PdfWriter().WritePdf(form.Model, file); !written)
      state.SkipWithError(written.error().toUtf8().constData());
  }
  state.counters["file_bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_WritePagePdf)->Unit(benchmark::kMillisecond);

void BM_PrintPageToPdfPrinter(benchmark::State& state)
{
  QTemporaryDir dir;
  const QString file = dir.filePath("printed.pdf");
  for (auto _ : state) {
    TSeikyuPrintForm form;
    ComposePrintPage(FilledPage(), form);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    if (!form.SeikyuRep.Print(printer))
      state.SkipWithError("printing failed");
  }
  state.counters["file_bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_PrintPageToPdfPrinter)->Unit(benchmark::kMillisecond);

// A long document of 200 rows, every row filled and every fifth at the
// reduced rate, laid out over its sheets and written as a PDF: what the PDF
// command does with it once the file dialog has closed.
void BM_WriteLongDocumentPdf(benchmark::State& state)
{
  Document document;
  for (int column = 0; column < kGridColumnCount; ++column)
    document.headings[size_t(column)] = DefaultColumnHeading(column);
  document.year = QStringLiteral("2026");
  document.month = QStringLiteral("12");
  document.day = QStringLiteral("16");
  document.customer = QStringLiteral("株式会社青葉書店");
  document.subject = QStringLiteral("書籍の納入");
  document.subtotal = QStringLiteral("2,010,000");
  document.tax = QStringLiteral("201,000");
  document.total = QStringLiteral("2,211,000");
  document.money = QStringLiteral("\\2,211,000-");
  document.taxByRateLines = {QStringLiteral("10%対象 ¥1,608,000　消費税 ¥160,800"),
                             QStringLiteral("8%対象 ¥402,000　消費税 ¥32,160")};
  document.rows.resize(size_t(state.range(0)));
  for (int row = 1; row <= document.RowCount(); ++row) {
    document.SetCell(0, row, QString::number(row));
    document.SetCell(kItemNameColumn, row, QStringLiteral("文庫本 第%1巻").arg(row));
    document.SetCell(kQuantityColumn, row, QStringLiteral("1"));
    document.SetCell(kUnitPriceColumn, row, QString::number(row * 100));
    document.SetCell(kAmountColumn, row, QString::number(row * 100));
    document.SetReducedRate(row, row % 5 == 0);
  }
  QTemporaryDir dir;
  const QString file = dir.filePath("long.pdf");
  for (auto _ : state) {
    TSeikyuPrintForm form;
    ComposePrintPage(document, PageGeometry{}, form);
    form.SeikyuRep.Prepare();
    if (const Result<void> written = PdfWriter().WritePdf(form.Model, file); !written)
      state.SkipWithError(written.error().toUtf8().constData());
  }
  state.counters["file_bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_WriteLongDocumentPdf)->ArgName("rows")->Arg(200)->Unit(benchmark::kMillisecond);

// What the first PDF or print of a session pays once: finding and reading
// the two font files the page uses.
void BM_LoadPageFonts(benchmark::State& state)
{
  for (auto _ : state) {
    for (const char* face : {faces::PGothic, faces::Gothic}) {
      const TrueTypeFont* found = ReportFontFor(QString::fromUtf8(face));
      auto font = found ? TrueTypeFont::Load(found->Path(), found->Family()) : nullptr;
      if (!font)
        state.SkipWithError("font missing");
      benchmark::DoNotOptimize(font.get());
    }
  }
}
BENCHMARK(BM_LoadPageFonts)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrix

int main(int argc, char** argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
