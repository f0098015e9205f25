#pragma once

#include <benchmark/benchmark.h>

#include "bench/BenchData.h"

namespace tarnwick::bench {

// simdjson's DOM parse of a READY and nothing else, with a parser whose buffers are already large enough.
void parseSimdjsonReference(benchmark::State& state, BenchData& data, int readyMegabytes);
// The gateway frame reader on a READY, from the padded text to the records.
void decodeReady(benchmark::State& state, BenchData& data, int readyMegabytes);
// The gateway frame reader on each frame of the event stream, with the latency of each.
void decodeEvents(benchmark::State& state, BenchData& data);

}  // namespace tarnwick::bench
