#pragma once

// The main() of the window benchmarks: the window needs a QApplication,
// offscreen unless a platform is named, and every window the benchmarks kept
// must go before the application object does.

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

namespace kestrix::bench {

inline int RunWindowBenchmarks(int argc, char** argv, const std::function<void()>& closeWindows)
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  closeWindows();
  return 0;
}

} // namespace kestrix::bench
