// The history with 100,000 saved documents: filling the list at start-up, one
// Save with its refill of the list, opening one entry from the list.
#include "FullHistory.h"
#include "WindowBenchMain.h"
#include "app/DocumentPage.h"
#include "app/HistListView.h"
#include "app/HistoryCommands.h"
#include "app/KindSwitch.h"
#include "app/MainForm.h"
#include "app/Messages.h"
#include "app/PageCalculation.h"
#include "app/PageSetup.h"
#include "app/StartupShutdown.h"
#include "core/ReportType.h"
#include "core/DocumentRecord.h"
#include "storage/DocumentHistory.h"
#include "storage/QXHistRegIni.h"
#include "storage/QXRegIni.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace kestrix {
namespace {

using bench::History;
using bench::kDocuments;
using bench::SampleDocument;


// The window lives until main ends it, before the application object goes.
std::unique_ptr<TMainForm> g_form;

TMainForm& Form()
{
  if (!g_form) {
    History();
    g_form = std::make_unique<TMainForm>();
    g_form->show(); // start-up: fills the list and opens the most recent document
  }
  return *g_form;
}

// The parts of a fill: the one pass over the store, and sorting the entries.
void BM_ReadHistoryEntries(benchmark::State& state)
{
  History();
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadHistoryEntries());
}
BENCHMARK(BM_ReadHistoryEntries)->Unit(benchmark::kMillisecond);

void BM_SortListModel(benchmark::State& state)
{
  History();
  HistListModel model;
  model.SetEntries(ReadHistoryEntries(), QDate::currentDate());
  int column = 0;
  for (auto _ : state) {
    model.Sort(column, -1);
    column = (column + 1) % 3;
  }
}
BENCHMARK(BM_SortListModel)->Unit(benchmark::kMillisecond);

void BM_FillHistoryList(benchmark::State& state)
{
  TMainForm& form = Form();
  for (auto _ : state)
    form.History().FillHistoryList();
  if (form.HistListView()->Model()->EntryCount() < kDocuments)
    std::abort();
  state.counters["entries"] = form.HistListView()->Model()->EntryCount();
  state.counters["store_MB"] = History().FileMegabytes();
}
BENCHMARK(BM_FillHistoryList)->Unit(benchmark::kMillisecond);

// The Save command on a changed document: store it, refill the list, select it.
void BM_SaveWithListRefill(benchmark::State& state)
{
  TMainForm& form = Form();
  int i = kDocuments;
  for (auto _ : state) {
    form.History().ShowDocument(SampleDocument(i++));
    form.History().SaveBtnClick();
  }
  if (!form.HistListView()->SelectedEntry())
    std::abort();
  state.counters["store_MB"] = History().FileMegabytes();
}
BENCHMARK(BM_SaveWithListRefill)->Unit(benchmark::kMillisecond);

// A click on an entry of the full list: the document replaces the page.
void BM_OpenFromList(benchmark::State& state)
{
  TMainForm& form = Form();
  THistListView* list = form.HistListView();
  int row = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list->SelectKey(list->Model()->Entry(row).key);
    row = (row + 7919) % list->Model()->EntryCount();
    state.ResumeTiming();
    form.History().HistListViewClick();
  }
}
BENCHMARK(BM_OpenFromList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrix

int main(int argc, char** argv)
{
  return kestrix::bench::RunWindowBenchmarks(argc, argv, [] { kestrix::g_form.reset(); });
}
