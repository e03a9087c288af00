// The archive window's search over a hundred thousand archived documents:
// each search must answer well within 50 ms, so typing a criterion and
// pressing Enter feels immediate.
#include "core/ArchiveSearch.h"

#include <benchmark/benchmark.h>

using namespace kestrix;

namespace {

constexpr int kEntries = 100000;

// Entries over about ten years, a few hundred counterparties, amounts from
// a few hundred yen to a few million, numbers of the usual form.
const ArchiveSearchIndex& Index()
{
  static const ArchiveSearchIndex index = [] {
    std::vector<ArchiveEntry> entries;
    entries.reserve(kEntries);
    const QDate start(2020, 1, 1);
    for (int i = 0; i < kEntries; ++i) {
      ArchiveEntry entry;
      entry.date = start.addDays(i % 3650);
      entry.counterparty = QStringLiteral("株式会社取引先%1商店").arg(i % 397);
      entry.amount = QString::number((i * 7919LL) % 5000000 + 300);
      entry.number = QStringLiteral("INV-%1-%2").arg(2020 + i % 10).arg(i, 6, 10, QLatin1Char('0'));
      entry.kind = i % 3;
      entry.fileName = QStringLiteral("file%1.pdf").arg(i);
      entries.push_back(std::move(entry));
    }
    return ArchiveSearchIndex(std::move(entries));
  }();
  return index;
}

void BM_ArchiveSearch(benchmark::State& state)
{
  const ArchiveSearchIndex& index = Index();
  ArchiveQuery query;
  switch (state.range(0)) {
  case 0: // date range and amount range, the tax officer's usual request
    query.dateFrom = QDate(2023, 4, 1);
    query.dateTo = QDate(2024, 3, 31);
    query.amountFrom = 100000;
    query.amountTo = 500000;
    break;
  case 1: // a counterparty's name in part
    query.counterparty = QStringLiteral("取引先12");
    break;
  case 2: // everything at once
    query.dateFrom = QDate(2021, 1, 1);
    query.dateTo = QDate(2028, 12, 31);
    query.amountFrom = 1000;
    query.amountTo = 4000000;
    query.counterparty = QStringLiteral("商店");
    query.number = QStringLiteral("inv-2025");
    query.kind = 0;
    break;
  default: // no criterion: every entry
    break;
  }
  size_t found = 0;
  for (auto _ : state) {
    const std::vector<size_t> result = index.Search(query);
    found = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["found"] = double(found);
  state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_ArchiveSearch)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

// Building the search index once the entries are read, as the window does
// when it opens.
void BM_ArchiveIndexBuild(benchmark::State& state)
{
  const std::vector<ArchiveEntry> entries = Index().Entries();
  for (auto _ : state) {
    ArchiveSearchIndex index(entries);
    benchmark::DoNotOptimize(&index);
  }
}
BENCHMARK(BM_ArchiveIndexBuild)->Unit(benchmark::kMillisecond);

} // namespace
