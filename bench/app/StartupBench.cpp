// How soon the window appears: from starting the program to the first paint
// of its window, for Kestrix with 100,000 saved documents and the nationwide
// postal-code table, and for a bare Qt window of the same size on the same
// machine. Each iteration starts a fresh process (this program itself, in a
// child mode), so libraries and fonts load as they do for a user.
//
// Run it where windows really show, for example:
//   xvfb-run -a -s '-screen 0 1600x1000x24' build/bench/app/kestrix_startup_bench
#include "FullHistory.h"
#include "app/KestrixApplication.h"
#include "app/MainForm.h"
#include "controls/JapaneseFonts.h"
#include "storage/StoreLocation.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kestrix {
namespace {

constexpr char kChildMode[] = "--first-paint";

// Says "painted" on standard output at the first paint of the window and
// leaves at once: what comes after the window appears is not measured.
class FirstPaint : public QObject {
public:
  explicit FirstPaint(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget && widget->window() == m_window) {
      std::fputs("painted\n", stdout);
      std::fflush(stdout);
      std::_Exit(0);
    }
    return false;
  }

private:
  QWidget* m_window;
};

int RunChild(int argc, char** argv, bool bare)
{
  if (bare) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1207, 955);
    FirstPaint watch(&window);
    window.show();
    return app.exec();
  }
  // As the program's own main does it.
  RememberStartFolder();
  KestrixApplication app(argc, argv);
  InstallJapaneseFontSubstitutions();
  TMainForm form;
  FirstPaint watch(&form);
  form.show();
  return app.exec();
}

// Milliseconds from starting the child to its first paint.
double TimeToFirstPaint(const char* mode)
{
  QProcess child;
  QElapsedTimer clock;
  clock.start();
  child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kChildMode), QString::fromLatin1(mode)});
  while (!child.canReadLine() && child.waitForReadyRead(30000)) {
  }
  const double elapsed = double(clock.nsecsElapsed()) / 1e6;
  if (!child.readLine().startsWith("painted"))
    std::abort();
  child.waitForFinished();
  return elapsed;
}

void BM_BareWindowAppears(benchmark::State& state)
{
  for (auto _ : state)
    state.SetIterationTime(TimeToFirstPaint("bare") / 1000);
}
BENCHMARK(BM_BareWindowAppears)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_KestrixWindowAppears(benchmark::State& state)
{
  // Written once before the first iteration; the children find it through
  // KESTRIX_STORE and the postal-code table beside this program.
  bench::History();
  for (auto _ : state)
    state.SetIterationTime(TimeToFirstPaint("kestrix") / 1000);
}
BENCHMARK(BM_KestrixWindowAppears)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
} // namespace kestrix

int main(int argc, char** argv)
{
  if (argc == 3 && std::strcmp(argv[1], kestrix::kChildMode) == 0)
    return kestrix::RunChild(argc, argv, std::strcmp(argv[2], "bare") == 0);
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
