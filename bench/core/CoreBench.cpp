#include "core/Amount.h"
#include "core/CalculationChain.h"
#include "core/DocumentTexts.h"
#include "core/NumberText.h"
#include "core/WidthFolding.h"
#include "tests/core/FakePage.h"

#include <benchmark/benchmark.h>

#include <QStringList>

using namespace kestrix;

namespace {

void BM_ReadAmount(benchmark::State& state)
{
  const QStringList texts{"3", "1,200", "1,234,567.89", "-0.25", "12円", "abc", "1.5e3"};
  for (auto _ : state) {
    for (const QString& t : texts)
      benchmark::DoNotOptimize(ReadAmount(t));
  }
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_ReadAmount);

void BM_DisplayText(benchmark::State& state)
{
  const RoundingRule rule{int32_t(state.range(0)), Round};
  const double values[] = {3600, 1234567.891, -1234.5, 0.125, 98765.4321, 0};
  for (auto _ : state) {
    for (double v : values)
      benchmark::DoNotOptimize(DisplayText(v, rule));
  }
  state.SetItemsProcessed(state.iterations() * std::size(values));
}
BENCHMARK(BM_DisplayText)->Arg(0)->Arg(2);

void BM_ToHalfWidth(benchmark::State& state)
{
  const QString text = u"株式会社ガッコウ　〒１００－０００１　ＴＥＬ０３－１２３４－５６７８"_qs;
  for (auto _ : state)
    benchmark::DoNotOptimize(ToHalfWidth(text));
  state.SetItemsProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ToHalfWidth);

// One edit of a full page: the row amount, subtotal, tax and total, then
// the display texts of all 42 numeric cells as the grid repaints them.
void BM_RecalcAndRedisplayPage(benchmark::State& state)
{
  testing::FakePage page;
  if (state.range(0)) {
    page.rules.QuantityRule = {2, Round};
    page.rules.UnitPriceRule = {2, Omit};
    page.rules.AmountRule = {2, Revalue};
    page.rules.TaxRule = {1, Round};
    page.rules.TotalRule = {2, Omit};
  }
  for (int row = 1; row <= kItemRowCount; ++row) {
    page.rows[row].quantity = QString::number(row * 1.25);
    page.rows[row].unitPrice = QString::number(1200 + row * 37.5);
    RecalcRowAmount(page, row);
  }
  for (auto _ : state) {
    RecalcRowAmount(page, 7);
    for (int row = 1; row <= kItemRowCount; ++row) {
      benchmark::DoNotOptimize(page.QuantityText(row));
      benchmark::DoNotOptimize(page.UnitPriceText(row));
      benchmark::DoNotOptimize(page.AmountText(row));
    }
  }
}
BENCHMARK(BM_RecalcAndRedisplayPage)->ArgName("decimals")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A long document of 200 rows, every row with a quantity and a unit price
// and every other one at the reduced rate: all amounts, the subtotal, the
// taxes by rate and the total computed again, as after a change of rules.
void BM_RecalcLongDocument(benchmark::State& state)
{
  Document document;
  document.taxRatio = QStringLiteral("10");
  document.reducedTaxRatio = QStringLiteral("8");
  document.registrationNumber = QStringLiteral("T1234567890123");
  document.rows.resize(size_t(state.range(0)));
  for (int row = 1; row <= document.RowCount(); ++row) {
    document.SetCell(kQuantityColumn, row, QString::number(row % 7 + 1));
    document.SetCell(kUnitPriceColumn, row, QString::number(1200 + row * 37.5));
    document.SetReducedRate(row, row % 2 == 0);
  }
  DocumentTexts texts(document);
  for (auto _ : state) {
    RecalcAllRowAmounts(texts);
    benchmark::DoNotOptimize(document.total.data());
  }
}
BENCHMARK(BM_RecalcLongDocument)->ArgName("rows")->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace
