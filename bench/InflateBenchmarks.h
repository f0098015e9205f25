#pragma once

#include <benchmark/benchmark.h>

#include "bench/BenchData.h"

namespace tarnwick::bench {

// Bare zlib over the connection stream, every message into one reused buffer.
void inflateZlibReference(benchmark::State& state, BenchData& data);
// The client's inflater over the same stream, one message at a time as the socket receives them.
void inflateEngine(benchmark::State& state, BenchData& data);

}  // namespace tarnwick::bench
