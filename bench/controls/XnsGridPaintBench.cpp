// Painting the page's item grid: the whole 15 x 5 grid, as on every full
// repaint, and one cell, as after an edit.
#include "controls/ItemGridSetup.h"
#include "controls/JapaneseFonts.h"
#include "controls/XnsGrid.h"
#include "core/PageLayout.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace kestrix;

namespace {

QApplication& App()
{
  static int argc = 1;
  static char name[] = "XnsGridPaintBench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  static bool fonts = (InstallJapaneseFonts(), true);
  (void)fonts;
  return app;
}

// A full page of items in the grid as the page sets it up, with numbers
// formatted at drawing time as the page does.
void FillPage(XnsGrid& grid)
{
  SetUpItemGrid(grid);
  for (int r = 1; r < kGridRowCount; ++r) {
    grid.SetCellStr(0, r, QString::number(r));
    grid.SetCellStr(1, r, QString::fromUtf8("事務用品一式（コピー用紙 A4 5000枚入り・トナー）第%1便").arg(r));
    grid.SetCellStr(2, r, QString::number(r * 3));
    grid.SetCellStr(3, r, "12800.5");
    grid.SetCellStr(4, r, QString::number(r * 3 * 12800.5, 'f', 1));
  }
  grid.OnDispCellStr = [](QObject*, int col, int row, QString& text) {
    if (row >= 1 && col >= 2 && !text.isEmpty())
      text = QLocale(QLocale::Japanese).toString(text.toDouble(), 'f', 1);
  };
}

void BM_PaintWholeGrid(benchmark::State& state)
{
  App();
  XnsGrid grid;
  FillPage(grid);
  grid.show();
  QImage image(grid.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    grid.render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintWholeGrid)->Unit(benchmark::kMicrosecond);

void BM_PaintOneCell(benchmark::State& state)
{
  App();
  XnsGrid grid;
  FillPage(grid);
  grid.show();
  QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  const QRect cell = grid.CellRect(1, 7).adjusted(0, 0, 1, 1);
  for (auto _ : state) {
    grid.viewport()->render(&image, cell.topLeft(), QRegion(cell));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintOneCell)->Unit(benchmark::kMicrosecond);

// One cell holding the longest item name a paste takes (8,191 characters):
// shrunk and broken like any other, at the cost of the lines that show.
void BM_PaintLongestName(benchmark::State& state)
{
  App();
  XnsGrid grid;
  FillPage(grid);
  grid.SetCellStr(1, 7, QString::fromUtf8("事務用品一式（コピー用紙 A4 5000枚入り）").repeated(8191 / 24));
  grid.show();
  QImage image(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  const QRect cell = grid.CellRect(1, 7).adjusted(0, 0, 1, 1);
  for (auto _ : state) {
    grid.viewport()->render(&image, cell.topLeft(), QRegion(cell));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintLongestName)->Unit(benchmark::kMicrosecond);

} // namespace
