// The PDF command once its dialog has closed, on the real window filled with
// a full invoice (every item row, long figures, a two-line item name):
// reading the page's controls, composing, laying out and writing the file.
#include "WindowBenchMain.h"
#include "app/DocumentPage.h"
#include "app/MainForm.h"
#include "app/PrintCommand.h"
#include "controls/JapaneseFonts.h"
#include "output/ComposePrintPage.h"
#include "output/SeikyuPrintForm.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace kestrix {
namespace {

// The window lives until main ends it, before the application object goes.
std::unique_ptr<QTemporaryDir> g_dir;
std::unique_ptr<TMainForm> g_form;

// Builds the window on the first call and hands the same one to every later caller, so both
// benchmarks work on identical content and neither counts the building in its timed loop.
TMainForm& FilledWindow()
{
  if (g_form)
    return *g_form;
  g_dir = std::make_unique<QTemporaryDir>();
  // Set before the window is constructed, so the path already points into the temporary folder for
  // whatever its constructor opens.
  qputenv("KESTRIX_STORE", QFile::encodeName(g_dir->filePath(QStringLiteral("store.sqlite3"))));
  InstallJapaneseFonts();
  g_form = std::make_unique<TMainForm>();
  DocumentPage& page = *g_form->Page();
  // The figures agree with each other: 1,122,334,445 plus the tax of 112,233,445 gives
  // 1,234,567,890.
  const std::pair<const char*, const char*> fields[] = {
      {"YearEdit", "2026"},          {"MonthEdit", "12"},           {"DayEdit", "16"},
      {"NoEdit", "2026-0123"},       {"NameEdit", "株式会社青葉書店"}, {"ItemEdit", "書籍・文具の納入"},
      {"MoneyEdit", "\\1,234,567,890-"}, {"SubtotalEdit", "1,122,334,445"}, {"TaxEdit", "112,233,445"},
      {"TotalEdit", "1,234,567,890"}};
  for (const auto& [name, text] : fields)
    page.SetFieldText(QString::fromLatin1(name), QString::fromUtf8(text));
  for (int row = 1; row <= 14; ++row) {
    page.SetCellText(0, row, QString::number(row));
    page.SetCellText(1, row, row == 1 ? QStringLiteral("国語辞典 第八版\r\n函入り・索引付き")
                                      : QStringLiteral("原稿用紙 A4 100枚綴り %1").arg(row));
    page.SetCellText(2, row, QString::number(row * 7));
    page.SetCellText(3, row, row == 2 ? QStringLiteral("123456789") : QString::number(row * 1250));
    // Quantity times unit price for the ordinary rows: row 3 has 21 at 3750, which is 78750, or 3
    // * 3 * 8750.
    page.SetCellText(4, row, QString::number(row * row * 8750));
  }
  return *g_form;
}

void BM_PdfCommandAfterTheDialog(benchmark::State& state)
{
  TMainForm& window = FilledWindow();
  const QString file = g_dir->filePath(QStringLiteral("invoice.pdf"));
  for (auto _ : state) {
    const Result<void> written = window.Printing().WritePdfFile(file);
    if (!written)
      state.SkipWithError(written.error().toUtf8().constData());
  }
  // Read once after the loop, outside the timing; each iteration writes to the same path, so this
  // is the size of one file, not a sum.
  state.counters["file_bytes"] = double(QFileInfo(file).size());
}
BENCHMARK(BM_PdfCommandAfterTheDialog)->Unit(benchmark::kMillisecond);

void BM_ComposeFromTheWindow(benchmark::State& state)
{
  TMainForm& window = FilledWindow();
  for (auto _ : state) {
    // A new form for each iteration, so no elements pile up from the one before; its construction
    // and destruction are part of the measured time.
    TSeikyuPrintForm form;
    if (!window.Printing().ComposeReport(form))
      state.SkipWithError("the store could not be read");
    benchmark::DoNotOptimize(form.PrintBand.Elements().data());
  }
}
BENCHMARK(BM_ComposeFromTheWindow)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrix

int main(int argc, char** argv)
{
  return kestrix::bench::RunWindowBenchmarks(argc, argv, [] {
    // The window goes first, because resetting the directory deletes the folder that holds its
    // store.
    kestrix::g_form.reset();
    kestrix::g_dir.reset();
  });
}
