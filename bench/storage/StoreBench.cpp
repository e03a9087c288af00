/*
 * Measures how fast the document history is written, read, saved to and backed up, using 100,000
 * generated documents. StoreFile puts a database in a temporary directory and names it in the
 * KESTRIX_STORE environment variable; the QXHistRegIni objects are given no path, so the StoreFile
 * that called Use last is the one in effect. FullStore builds one large store on first use, which
 * the later benchmarks share, and the saving benchmark adds documents to it. Registration order
 * therefore matters: the reading benchmark that checks the count stands before the saving one.
 */
#include "storage/Backup.h"
#include "storage/QXHistRegIni.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace kestrix {
namespace {

constexpr int kDocuments = 100000;
// Must divide kDocuments evenly, because the inner loops run a full batch without checking against
// kDocuments: 100000 / 1000 gives 100 store objects.
constexpr int kDocumentsPerStoreObject = 1000;

const QStringList& ValueNames()
{
  static const QStringList names = [] {
    QStringList list = {"YearEdit", "MonthEdit", "DayEdit", "NoEdit", "NameEdit",
                        "ItemEdit", "MoneyEdit", "SubtotalEdit", "TaxEdit", "TotalEdit"};
    for (int row = 1; row <= 14; ++row)
      list.append(QString::asprintf("D%02d", row));
    return list;
  }();
  return names;
}

// The number i is part of the name, so no two documents share a key although months and days
// repeat. For i = 13 the key starts with 20240214: 13 % 12 + 1 = 2 and 13 % 28 + 1 = 14.
QString DocumentKey(int i)
{
  return QStringLiteral("2024%1%2,\"株式会社サンプル商事 %3\",\"件名 %4\"")
    .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
    .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
    .arg(i)
    .arg(i % 97);
}

void WriteDocument(QXHistRegIni& hist, int i)
{
  const QString key = DocumentKey(i);
  hist.WriteString(key, "YearEdit", "2024");
  hist.WriteString(key, "MonthEdit", QString::number(i % 12 + 1));
  hist.WriteString(key, "DayEdit", QString::number(i % 28 + 1));
  hist.WriteString(key, "NoEdit", QString::number(i));
  hist.WriteString(key, "NameEdit", QStringLiteral("株式会社サンプル商事 %1").arg(i));
  hist.WriteString(key, "ItemEdit", QStringLiteral("件名 %1").arg(i % 97));
  hist.WriteString(key, "MoneyEdit", "110,000");
  hist.WriteString(key, "SubtotalEdit", "100,000");
  hist.WriteString(key, "TaxEdit", "10,000");
  hist.WriteString(key, "TotalEdit", "110,000");
  for (int row = 1; row <= 14; ++row)
    hist.WriteString(key, QString::asprintf("D%02d", row),
                     row <= 3 ? QStringLiteral("\"%1\",\"ボルト M%1\",\"10\",\"1000\",\"10000\"").arg(row)
                              : QStringLiteral("\"\",\"\",\"\",\"\",\"\""));
}

class StoreFile {
public:
  explicit StoreFile(const char* name)
    : m_path(m_dir.filePath(QString::fromLatin1(name)))
  {
    Use();
  }
  void Use() const { qputenv("KESTRIX_STORE", QFile::encodeName(m_path)); }
  const QString& Path() const { return m_path; }
  QString FilePath(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private:
  // Declared before m_path, whose initializer needs it. Its destructor removes the directory
  // together with the database.
  QTemporaryDir m_dir;
  QString m_path;
};

// The history with every document, written once and shared by the reading benchmarks.
const StoreFile& FullStore()
{
  static const StoreFile* store = [] {
    auto* file = new StoreFile("full.sqlite3");
    for (int first = 0; first < kDocuments; first += kDocumentsPerStoreObject) {
      QXHistRegIni hist;
      for (int i = first; i < first + kDocumentsPerStoreObject; ++i)
        WriteDocument(hist, i);
      hist.Close();
    }
    return file;
  }();
  // Needed on each call, since a StoreFile made by another benchmark may have left the variable
  // pointing at its own file, deleted by now.
  store->Use();
  return *store;
}

void BM_WriteHistoryInBatches(benchmark::State& state)
{
  for (auto _ : state) {
    StoreFile file("write.sqlite3");
    for (int first = 0; first < kDocuments; first += kDocumentsPerStoreObject) {
      QXHistRegIni hist;
      for (int i = first; i < first + kDocumentsPerStoreObject; ++i)
        WriteDocument(hist, i);
      hist.Close();
    }
    state.counters["file_MB"] = double(QFileInfo(file.Path()).size()) / (1024 * 1024);
  }
  state.counters["documents"] = kDocuments;
}
BENCHMARK(BM_WriteHistoryInBatches)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ReadAllSectionValues(benchmark::State& state)
{
  FullStore();
  for (auto _ : state) {
    QXHistRegIni hist;
    const auto rows = hist.ReadSectionValues(ValueNames());
    if (rows.size() != size_t(kDocuments))
      std::abort();
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_ReadAllSectionValues)->Unit(benchmark::kMillisecond);

void BM_ReadSectionsOnly(benchmark::State& state)
{
  FullStore();
  for (auto _ : state) {
    QXHistRegIni hist;
    benchmark::DoNotOptimize(hist.ReadSections().size());
  }
}
BENCHMARK(BM_ReadSectionsOnly)->Unit(benchmark::kMillisecond);

// One save of a document into the full history, as the Save button does it.
void BM_SaveOneDocument(benchmark::State& state)
{
  FullStore();
  int i = kDocuments;
  for (auto _ : state) {
    QXHistRegIni hist;
    // Within one run the first 100 saves add new keys, 100000 to 100099; then the remainder wraps
    // to 0 and existing documents are written again.
    WriteDocument(hist, i++ % (kDocuments + 100));
    hist.Close();
  }
}
BENCHMARK(BM_SaveOneDocument)->Unit(benchmark::kMillisecond);

void BM_BackupAndRestoreFullStore(benchmark::State& state)
{
  const StoreFile& store = FullStore();
  const QString backup = store.FilePath("full.qxf");
  for (auto _ : state) {
    // Constructing restored below redirects the variable, so a further pass has to point it back
    // at the full store before backing up.
    store.Use();
    try {
      BackupToFile(backup);
      StoreFile restored("restored.sqlite3");
      RestoreFromFile(backup);
    } catch (const BackupError&) {
      std::abort();
    }
  }
  state.counters["backup_MB"] = double(QFileInfo(backup).size()) / (1024 * 1024);
}
BENCHMARK(BM_BackupAndRestoreFullStore)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
} // namespace kestrix
