#pragma once

#include <benchmark/benchmark.h>

#include "bench/BenchData.h"

namespace tarnwick::bench {

// The whole way of the connection stream through the client: inflate, read, apply to the session
// cache, hand on to the application; hello and READY first, then the event stream. Also the
// process's peak resident size and what the session holds after READY, next to READY's own size.
void pipeline(benchmark::State& state, BenchData& data);

}  // namespace tarnwick::bench
