// How soon the window appears, against a bare Qt window on the same machine
// in the same run: from starting the program to the end of the first paint
// of its main window, for Kestrix with an empty store and with 100,000 saved
// documents, with the nationwide postal-code table beside the program in
// both. The bare window (kestrix_bare_window, built beside this program) is a
// label of the same size in a program that links Qt Widgets alone. Each
// iteration starts the bare window and Kestrix (kestrix_startup_child, built
// beside this program, which does what the program's main does for the
// window and links what the program links), one after the other, each as a
// fresh process, so libraries and fonts load as they do for a user and a
// passing load on the machine falls on both alike.
// Reported per case: the median time of each (bare_ms, kestrix_ms), the
// median of the ratios of each Kestrix launch to the bare launch just before
// it (ratio), and the memory Kestrix holds at its first paint (kestrix_rss_mb);
// with a history, also when the history list has been filled, from the start
// (kestrix_list_ms): the list is read in the background once the window has
// painted, and this shows when the user sees it.
//
// Run it where windows really show, for example:
//   xvfb-run -a -s '-screen 0 1600x1000x24' build/bench/app/kestrix_startup_bench
#include "FullHistory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace kestrix {
namespace {

struct Appearance {
  double milliseconds = 0;
  double residentMegabytes = 0;
  double listedMilliseconds = 0; // when asked for
};

// Twenty milliseconds were enough where it was measured; ten times that
// leaves room for a slower machine.
constexpr std::chrono::milliseconds kSettling{200};

QByteArray NextLine(QProcess& child)
{
  while (!child.canReadLine() && child.waitForReadyRead(60000)) {
  }
  return child.readLine();
}

// From starting the child to its first paint, and to its list's filling when
// untilListed. The child reads its store from storePath.
Appearance TimeToFirstPaint(bool bare, const QString& storePath, bool untilListed = false)
{
  // Each launch starts on a settled machine, as a user's does. The display
  // server and the kernel finish the previous program's leaving (its window,
  // its connection, its memory) after it has exited; a launch begun at once
  // overlapped that and took about 15 ms longer, the same for both programs,
  // which made Kestrix look nearer the bare window than it is (1.42 against
  // 1.66 with 20 ms between launches, on a two-core virtual machine).
  std::this_thread::sleep_for(kSettling);
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("KESTRIX_STORE"), storePath);
  child.setProcessEnvironment(environment);
  QElapsedTimer clock;
  clock.start();
  if (bare)
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix_bare_window"), {});
  else
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/kestrix_startup_child"),
                {QString::fromLatin1(untilListed ? "--first-paint-and-list" : "--first-paint")});
  const QByteArray line = NextLine(child);
  Appearance appearance;
  appearance.milliseconds = double(clock.nsecsElapsed()) / 1e6;
  if (!line.startsWith("painted"))
    std::abort();
  appearance.residentMegabytes = line.mid(8).trimmed().toDouble() / 1024;
  if (untilListed) {
    if (!NextLine(child).startsWith("listed"))
      std::abort();
    appearance.listedMilliseconds = double(clock.nsecsElapsed()) / 1e6;
  }
  child.waitForFinished();
  return appearance;
}

double Median(std::vector<double> values)
{
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Alternates a bare window and Kestrix; storePath gives the store of each
// iteration (a fresh path keeps an empty store empty: start-up writes it).
template <typename StorePath>
void CompareWithBareWindow(benchmark::State& state, StorePath storePath, bool untilListed = false)
{
  std::vector<double> bare;
  std::vector<double> kestrix;
  std::vector<double> ratios;
  std::vector<double> resident;
  std::vector<double> listed;
  for (auto _ : state) {
    const QString store = storePath();
    const double bareMilliseconds = TimeToFirstPaint(true, store).milliseconds;
    const Appearance appearance = TimeToFirstPaint(false, store, untilListed);
    bare.push_back(bareMilliseconds);
    kestrix.push_back(appearance.milliseconds);
    ratios.push_back(appearance.milliseconds / bareMilliseconds);
    resident.push_back(appearance.residentMegabytes);
    listed.push_back(appearance.listedMilliseconds);
    state.SetIterationTime(appearance.milliseconds / 1000);
  }
  state.counters["bare_ms"] = Median(bare);
  state.counters["kestrix_ms"] = Median(kestrix);
  // Each pair of launches, a moment apart, meets the machine at the same
  // speed; the speed of this shared virtual machine drifts within a run.
  // Over six runs in a row of twenty pairs, the median of the pairs' ratios
  // spread over 0.04, the ratio of the two medians over 0.08.
  state.counters["ratio"] = Median(ratios);
  state.counters["kestrix_rss_mb"] = Median(resident);
  if (untilListed)
    state.counters["kestrix_list_ms"] = Median(listed);
}

// Launches of each program per case. A launch varies by a few milliseconds
// either way on a shared virtual machine; with ten, the ratios of two runs in
// a row differed by as much as 0.1; twenty narrow that.
constexpr int kLaunches = 20;

void BM_WindowAppearsEmptyStore(benchmark::State& state)
{
  QTemporaryDir folder;
  int run = 0;
  CompareWithBareWindow(state, [&] { return folder.filePath(QStringLiteral("store-%1.sqlite3").arg(++run)); });
}
BENCHMARK(BM_WindowAppearsEmptyStore)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kLaunches);

void BM_WindowAppears100000Documents(benchmark::State& state)
{
  // Written once before the first iteration; it names itself in KESTRIX_STORE.
  bench::History();
  const QString full = qEnvironmentVariable("KESTRIX_STORE");
  CompareWithBareWindow(state, [&] { return full; }, true);
}
BENCHMARK(BM_WindowAppears100000Documents)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kLaunches);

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
