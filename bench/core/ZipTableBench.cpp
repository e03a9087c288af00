#include "core/ZipTable.h"

#include <benchmark/benchmark.h>

#include <QString>

using namespace kestrix;

// The nationwide table the program ships (about 120,000 lines).
namespace {

const QString kTablePath = QStringLiteral(KESTRIX_ZIP_TABLE);

void BM_LoadZipTable(benchmark::State& state)
{
  ZipTable table;
  for (auto _ : state) {
    // Start-up reads into an empty table; freeing the last one is not part of it.
    state.PauseTiming();
    table = ZipTable();
    state.ResumeTiming();
    if (!table.LoadZipTable(kTablePath)) {
      state.SkipWithError("the shipped zip.csv is missing");
      return;
    }
  }
  state.counters["lines"] = double(table.Size());
}
BENCHMARK(BM_LoadZipTable)->Unit(benchmark::kMillisecond);

// The first lookup after loading sorts (or finds sorted) the whole table.
void BM_FirstLookupZip(benchmark::State& state)
{
  ZipTable loaded;
  if (!loaded.LoadZipTable(kTablePath)) {
    state.SkipWithError("the shipped zip.csv is missing");
    return;
  }
  // Reversed, the file's lines are the worst order for the sort.
  ZipTable reversed;
  for (auto record = loaded.Records().rbegin(); record != loaded.Records().rend(); ++record)
    reversed.Append(*record);
  const ZipTable& source = state.range(0) != 0 ? reversed : loaded;
  ZipTable table;
  for (auto _ : state) {
    // The copy, and freeing the one before it, are not part of the lookup.
    state.PauseTiming();
    table = source;
    state.ResumeTiming();
    benchmark::DoNotOptimize(table.LookupZip(QStringLiteral("1000001")));
  }
}
BENCHMARK(BM_FirstLookupZip)->ArgName("reversed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LaterLookupZip(benchmark::State& state)
{
  ZipTable table;
  if (!table.LoadZipTable(kTablePath)) {
    state.SkipWithError("the shipped zip.csv is missing");
    return;
  }
  table.LookupZip(QStringLiteral("0000000"));
  const QString codes[] = {QStringLiteral("1000001"), QStringLiteral("0600000"), QStringLiteral("9999999"),
                           QStringLiteral("5300001")};
  for (auto _ : state) {
    for (const QString& code : codes)
      benchmark::DoNotOptimize(table.LookupZip(code));
  }
  state.SetItemsProcessed(state.iterations() * std::size(codes));
}
BENCHMARK(BM_LaterLookupZip);

} // namespace
