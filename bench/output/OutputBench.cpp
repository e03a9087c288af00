// A filled invoice page: composing it onto the report band, writing its PDF
// (the whole PDF command once the file dialog has closed), printing it
// through Qt's own PDF printer, and the first-use cost of the font files.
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
