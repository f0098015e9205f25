#pragma once

#include <benchmark/benchmark.h>

#include "bench/BenchData.h"

namespace tarnwick::bench {

// The reading of one page of channel history as the REST client does it: each message on its own,
// so that one that does not read stays out of the page instead of failing it.
void historyPage(benchmark::State& state, BenchData& data);

}  // namespace tarnwick::bench
