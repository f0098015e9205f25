// Runs the navigation benchmarks and prints their figures (see bench/FigureReporter.h):
//   tarnwick-navigation-bench [--benchmark_…]
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "AmbrellCore/logging/Logger.h"
#include "bench/FigureReporter.h"
#include "bench/navigation/ChannelListBenchmark.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  // Takes the --benchmark_ options it knows out of argv before the benchmarks are registered.
  benchmark::Initialize(&argc, argv);
  ambrell::Logger::setLevel(ambrell::Logger::Level::warning);

  using namespace tarnwick::bench;
  FigureReporter reporter;
  // Measured by wall-clock time instead of the main thread's CPU time. The same name string ties
  // the registration to the reporter's expect and compare calls, so they have to change together.
  benchmark::RegisterBenchmark("channel_copy_ref", channelCopyReference)->UseRealTime();
  reporter.expect("channel_copy_ref");
  benchmark::RegisterBenchmark("channel_list_rebuild", channelListRebuild)->UseRealTime();
  reporter.expect("channel_list_rebuild");
  reporter.compare("channel_list_rebuild", "channel_copy_ref");

  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // A filter that matches no benchmark also ends in exit code 1.
  return ran == 0 || reporter.anyFailed() ? 1 : 0;
}
