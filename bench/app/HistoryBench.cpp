// The history with 100,000 saved documents: filling the list at start-up, one
// Save with its refill of the list, opening one entry from the list.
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

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace kestrix {
namespace {

constexpr int kDocuments = 100000;
constexpr int kDocumentsPerStoreObject = 2000;

DocumentRecord SampleDocument(int i)
{
  DocumentRecord record;
  record.SetField(QStringLiteral("YearEdit"), QString::number(2000 + i % 25));
  record.SetField(QStringLiteral("MonthEdit"), QString::number(i % 12 + 1));
  record.SetField(QStringLiteral("DayEdit"), QString::number(i % 28 + 1));
  record.SetField(QStringLiteral("NoEdit"), QString::number(i));
  record.SetField(QStringLiteral("NameEdit"), QStringLiteral("株式会社サンプル商事 %1").arg(i % 5000));
  record.SetField(QStringLiteral("ItemEdit"), QStringLiteral("工事一式 %1").arg(i));
  record.SetField(QStringLiteral("MoneyEdit"), QStringLiteral("33,000"));
  record.SetField(QStringLiteral("SubtotalEdit"), QStringLiteral("30,000"));
  record.SetField(QStringLiteral("TaxEdit"), QStringLiteral("3,000"));
  record.SetField(QStringLiteral("TotalEdit"), QStringLiteral("33,000"));
  for (int row = 1; row <= 3; ++row) {
    record.SetCell(0, row, QString::number(row));
    record.SetCell(1, row, QStringLiteral("ボルト \"M%1\", 10本入").arg(row));
    record.SetCell(2, row, QStringLiteral("10"));
    record.SetCell(3, row, QStringLiteral("1000"));
    record.SetCell(4, row, QStringLiteral("10000"));
  }
  return record;
}

// The store of every benchmark: written once, in large units of work so that
// building it takes seconds rather than one disk flush per document.
class FullHistory {
public:
  FullHistory() : m_path(m_dir.filePath(QStringLiteral("history.sqlite3")))
  {
    qputenv("KESTRIX_STORE", QFile::encodeName(m_path));
    const QStringList& names = DocumentFieldNames();
    for (int first = 0; first < kDocuments; first += kDocumentsPerStoreObject) {
      QXHistRegIni hist;
      for (int i = first; i < first + kDocumentsPerStoreObject; ++i) {
        const DocumentRecord record = SampleDocument(i);
        const QString key = DocumentKey(record);
        for (int f = 0; f < kDocumentFieldCount; ++f)
          hist.WriteString(key, names[f], record.fields[size_t(f)]);
        for (int row = 1; row <= kItemRowCount; ++row)
          hist.WriteString(key, DocumentRowKey(row), ItemRowLine(record.cells[size_t(row - 1)]));
      }
      hist.Close();
    }
    QXRegIni ini;
    ini.WriteInteger(QStringLiteral("SYSTEM_SETTING"), QStringLiteral("IS_FIRST"), 0);
    ini.WriteString(QStringLiteral("SYSTEM_SETTING"), QStringLiteral("RECENT_REPORT"), DocumentKey(SampleDocument(7)));
    ini.Close();
  }
  double FileMegabytes() const { return double(QFileInfo(m_path).size()) / (1024 * 1024); }

private:
  QTemporaryDir m_dir;
  QString m_path;
};

FullHistory& History()
{
  static FullHistory history;
  return history;
}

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
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  kestrix::g_form.reset();
  return 0;
}
