// Runs the benchmarks on the data of one folder and prints their figures (see FigureReporter.h):
//   tarnwick-bench [--benchmark_…] DATA_FOLDER
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <utility>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "AmbrellCore/coding/DecodingError.h"
#include "AmbrellCore/logging/Logger.h"
#include "bench/DecodeBenchmarks.h"
#include "bench/FigureReporter.h"
#include "bench/HistoryPageBenchmark.h"
#include "bench/InflateBenchmarks.h"
#include "bench/PipelineBenchmark.h"
#include "bench/support/BenchFiles.h"

namespace {

using namespace tarnwick::bench;

// Registers a benchmark whose failures (a generated file that does not read, a record that no
// longer fits the data) end it with an error instead of ending the process.
void registerGuarded(const std::string& name, std::function<void(benchmark::State&)> body) {
  benchmark::RegisterBenchmark(name.c_str(), [body](benchmark::State& state) {
    try {
      body(state);
    } catch (const ambrell::DecodingError& error) {
      state.SkipWithError((std::string(ambrell::DecodingError::kindName(error.kind())) + " at \"" + error.pathText() +
                           "\": " + error.description())
                              .c_str());
    } catch (const std::exception& error) {
      state.SkipWithError(error.what());
    }
  })->UseRealTime()->Unit(benchmark::kMillisecond);
}

std::string sized(const char* figure, int megabytes) { return figure + std::to_string(megabytes) + "MB"; }

// In the order of the figures.
void registerAll(BenchData& data, FigureReporter& reporter) {
  const auto add = [&](const std::string& name, std::function<void(benchmark::State&)> body) {
    registerGuarded(name, std::move(body));
    reporter.expect(name);
  };
  add("inflate_zlib_ref", [&](benchmark::State& state) { inflateZlibReference(state, data); });
  for (const int megabytes : readyMegabytes) {
    add(sized("parse_simdjson_ref_", megabytes),
        [&, megabytes](benchmark::State& state) { parseSimdjsonReference(state, data, megabytes); });
  }
  add("inflate_engine", [&](benchmark::State& state) { inflateEngine(state, data); });
  reporter.compare("inflate_engine", "inflate_zlib_ref");
  for (const int megabytes : readyMegabytes) {
    add(sized("decode_ready_", megabytes), [&, megabytes](benchmark::State& state) { decodeReady(state, data, megabytes); });
    reporter.compare(sized("decode_ready_", megabytes), sized("parse_simdjson_ref_", megabytes));
  }
  add("decode_events", [&](benchmark::State& state) { decodeEvents(state, data); });
  add("pipeline", [&](benchmark::State& state) { pipeline(state, data); });
  add("history_page", [&](benchmark::State& state) { historyPage(state, data); });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s [--benchmark_…] DATA_FOLDER\n", argv[0]);
    return 2;
  }
  // The libraries' per-frame lines are below this; what is left is a sign of trouble.
  ambrell::Logger::setLevel(ambrell::Logger::Level::warning);

  BenchData data(argv[1]);
  FigureReporter reporter;
  registerAll(data, reporter);
  const std::size_t ran = benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return ran == 0 || reporter.anyFailed() ? 1 : 0;
}
