// Searching the history of 100,000 documents: each keystroke in the search
// field must bring the list up to date within 50 ms. Measured on the whole
// window (the key event, the filter, the list laid out and painted) and on
// the list's model alone; beside them what the background work costs that
// makes the search possible (the search keys, the item names).
#include "FullHistory.h"
#include "WindowBenchMain.h"
#include "app/HistListView.h"
#include "app/HistoryCommands.h"
#include "app/HistoryFilter.h"
#include "app/MainForm.h"
#include "storage/DocumentHistory.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace kestrix {
namespace {

using bench::History;
using bench::kDocuments;

std::unique_ptr<TMainForm> g_form;

TMainForm& Form()
{
  if (!g_form) {
    History();
    g_form = std::make_unique<TMainForm>();
    g_form->resize(1200, 900);
    g_form->show();
    g_form->History().WaitForHistoryList();
    g_form->History().WaitForItemNames();
    QApplication::processEvents();
  }
  return *g_form;
}

void SendKey(QWidget* target, int key, const QString& text)
{
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
}

// One keystroke in the search field, until the list shows its result: the
// text typed grows key by key ("商", which every sample customer has, then
// more, then a number), then shrinks by Backspace, and again.
void BM_KeystrokeInSearchField(benchmark::State& state)
{
  TMainForm& form = Form();
  auto* search = form.findChild<QLineEdit*>(QStringLiteral("SearchEdit"));
  THistListView* list = form.HistListView();
  search->setFocus();
  const QString typed = QStringLiteral("商事 4999");
  int length = 0;
  bool growing = true;
  for (auto _ : state) {
    if (growing) {
      const QChar c = typed[length++];
      SendKey(search, c == u' ' ? Qt::Key_Space : Qt::Key_A, QString(c));
    } else {
      --length;
      SendKey(search, Qt::Key_Backspace, QString());
    }
    if (length == typed.size())
      growing = false;
    else if (length == 0)
      growing = true;
    list->viewport()->repaint();
  }
  state.counters["shown"] = list->Model()->EntryCount();
  search->clear();
}
BENCHMARK(BM_KeystrokeInSearchField)->Unit(benchmark::kMillisecond);

// The list's filter alone, for each kind of criterion and all together.
void BM_FilterModel(benchmark::State& state)
{
  TMainForm& form = Form();
  HistListModel* model = form.HistListView()->Model();
  HistoryFilterTexts texts;
  switch (state.range(0)) {
  case 0: texts.search = QStringLiteral("工事一式 9"); break;           // customer and subject
  case 1: texts.search = QStringLiteral("ボルト \"M3\""); break;        // item names: every entry has them
  case 2: texts.fromDate = QStringLiteral("2010"); texts.toDate = QStringLiteral("2015/6"); break;
  case 3: texts.minAmount = QStringLiteral("\\30,000-"); texts.maxAmount = QStringLiteral("\\40,000.5-"); break;
  case 4: texts.kind = 0; break;
  default:
    texts = {QStringLiteral("サンプル ボルト"), QStringLiteral("2005"), QStringLiteral("2020/12/31"),
             QStringLiteral("1000"), QStringLiteral("\\136,946,066-"), 0};
    break;
  }
  const HistoryFilter filter = FilterOfTexts(texts);
  for (auto _ : state) {
    model->SetFilter(filter);
    model->SetFilter({});
  }
  model->SetFilter(filter);
  state.counters["shown"] = model->EntryCount();
  if (model->AllEntryCount() < kDocuments)
    std::abort();
  model->SetFilter({});
}
BENCHMARK(BM_FilterModel)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Built on the list's reading thread: what each entry is searched by.
void BM_BuildSearchKeys(benchmark::State& state)
{
  History();
  const std::vector<HistoryEntry> entries = ReadHistoryEntries();
  for (auto _ : state)
    benchmark::DoNotOptimize(HistListModel::ListedEntries(entries, QDate::currentDate()));
}
BENCHMARK(BM_BuildSearchKeys)->Unit(benchmark::kMillisecond);

// Read in the background after the list is filled: every entry's item names.
void BM_ReadHistoryItemNames(benchmark::State& state)
{
  History();
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadHistoryItemNames());
}
BENCHMARK(BM_ReadHistoryItemNames)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrix

int main(int argc, char** argv)
{
  return kestrix::bench::RunWindowBenchmarks(argc, argv, [] { kestrix::g_form.reset(); });
}
