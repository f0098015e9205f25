/*
 * Times JSON parsing alone and the full decoding of gateway frames. Inputs are fetched before the
 * timed loops, and each loop's rate counter holds the amount handled by one iteration, which
 * `FigureReporter` later divides by the time of an iteration.
 */
#include "bench/DecodeBenchmarks.h"

#include <algorithm>
#include <chrono>
#include <variant>
#include <vector>

#include <simdjson.h>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"

namespace tarnwick::bench {

void parseSimdjsonReference(benchmark::State& state, BenchData& data, int readyMegabytes) {
  const std::string_view text = data.ready(readyMegabytes).view();
  simdjson::dom::parser parser;
  // Allocating here keeps the parser's buffer growth out of the timing.
  if (parser.allocate(text.size()) != simdjson::SUCCESS) {
    state.SkipWithError("the parser cannot take the READY");
    return;
  }
  for (auto _ : state) {
    simdjson::dom::element root;
    // `false` tells simdjson not to copy the text for padding; `PaddedText` already provides the
    // readable bytes behind it.
    if (parser.parse(text.data(), text.size(), false).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("the READY is not valid JSON");
      break;
    }
    benchmark::DoNotOptimize(root);
  }
  // Bytes per iteration, despite the counter's name: 20,000,000 bytes parsed in 0.05 s are
  // reported as 400 MB/s.
  state.counters["MB/s"] = static_cast<double>(text.size());
}

void decodeReady(benchmark::State& state, BenchData& data, int readyMegabytes) {
  const std::string_view text = data.ready(readyMegabytes).view();
  const ambrell::JSONDecoder decoder;
  for (auto _ : state) {
    const auto frame = decoder.decodePadded<ambrell::GatewayIncoming>(text);
    // A frame can decode without error and still hold another kind of data, which would make the
    // timing meaningless.
    if (!std::holds_alternative<ambrell::GatewayIncoming::UserReady>(frame.data)) {
      state.SkipWithError("the READY does not read as a user account's");
      break;
    }
  }
  state.counters["MB/s"] = static_cast<double>(text.size());
}

void decodeEvents(benchmark::State& state, BenchData& data) {
  using Clock = std::chrono::steady_clock;
  const std::vector<PaddedText>& frames = data.events();
  const ambrell::JSONDecoder decoder;
  std::vector<double> latencies;
  // Room for 64 passes over the events, so that the vector seldom has to grow inside the loop.
  latencies.reserve(frames.size() * 64);
  for (auto _ : state) {
    for (const PaddedText& frame : frames) {
      const Clock::time_point start = Clock::now();
      const auto decoded = decoder.decodePadded<ambrell::GatewayIncoming>(frame.view());
      benchmark::DoNotOptimize(decoded);
      // The clock is read before the push, so storing the sample is not part of its latency.
      latencies.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
  }
  if (latencies.empty()) return;
  // With 1000 samples this is index 990, with one sample index 0; it stays below the size.
  const auto p99 = latencies.begin() + static_cast<std::ptrdiff_t>(latencies.size() * 99 / 100);
  // Puts just this element where a full sort would, which is enough to read the percentile.
  std::nth_element(latencies.begin(), p99, latencies.end());
  state.counters["frames/s"] = static_cast<double>(frames.size());
  state.counters["decode_events_p99 us"] = *p99;
}

}  // namespace tarnwick::bench
