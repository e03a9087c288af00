// The "--pdf" command as a script runs it: the whole program, from start to
// exit, for one stored document and for every stored document in one run.
#include "FullHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace kestrix {
namespace {

constexpr int kStoredDocuments = 100;

// A store of a hundred invoices of the usual size, the most recent the
// window's page.
class PdfStore {
public:
  PdfStore() : m_path(m_dir.filePath(QStringLiteral("store.sqlite3")))
  {
    qputenv("KESTRIX_STORE", QFile::encodeName(m_path));
    QXHistRegIni hist;
    for (int i = 0; i < kStoredDocuments; ++i)
      bench::WriteSampleDocument(hist, i);
    hist.Close();
    QXRegIni ini;
    ini.WriteInteger(QStringLiteral("SYSTEM_SETTING"), QStringLiteral("IS_FIRST"), 0);
    ini.WriteString(QStringLiteral("SYSTEM_SETTING"), QStringLiteral("RECENT_REPORT"),
                    DocumentKey(bench::SampleDocument(7)));
    ini.Close();
  }
  QString FilePath(const QString& name) const { return m_dir.filePath(name); }

private:
  QTemporaryDir m_dir;
  QString m_path;
};

PdfStore& Store()
{
  static PdfStore store;
  return store;
}

// The processor time (user and system) the finished child processes used so
// far. The machine is shared, so wall time waits for other work too; this
// part is the program's own.
double ChildCpuSeconds()
{
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Reports the processor time per run in milliseconds beside the wall time.
class CpuPerRun {
public:
  explicit CpuPerRun(benchmark::State& state) : m_state(state), m_start(ChildCpuSeconds()) {}
  ~CpuPerRun()
  {
    if (m_state.iterations() > 0)
      m_state.counters["cpu_ms_per_run"] = (ChildCpuSeconds() - m_start) * 1000 / double(m_state.iterations());
  }

private:
  benchmark::State& m_state;
  double m_start;
};

bool RunKestrix(const QStringList& arguments, benchmark::State& state)
{
  QProcess kestrix;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
  kestrix.setProcessEnvironment(environment);
  kestrix.start(QStringLiteral(KESTRIX_EXECUTABLE), arguments);
  if (!kestrix.waitForFinished(120000) || kestrix.exitStatus() != QProcess::NormalExit || kestrix.exitCode() != 0) {
    state.SkipWithError(kestrix.readAllStandardError().constData());
    return false;
  }
  return true;
}

void BM_PdfOfOneDocument(benchmark::State& state)
{
  const QString file = Store().FilePath(QStringLiteral("one.pdf"));
  const CpuPerRun cpu(state);
  for (auto _ : state)
    if (!RunKestrix({QStringLiteral("--pdf"), file}, state))
      break;
}
BENCHMARK(BM_PdfOfOneDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PdfOfEveryDocument(benchmark::State& state)
{
  const QString folder = Store().FilePath(QStringLiteral("all"));
  QDir().mkpath(folder);
  const CpuPerRun cpu(state);
  for (auto _ : state)
    if (!RunKestrix({QStringLiteral("--pdf"), folder, QStringLiteral("--all")}, state))
      break;
  state.counters["documents_per_second"] =
      benchmark::Counter(double(state.iterations()) * kStoredDocuments, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PdfOfEveryDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kestrix

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
