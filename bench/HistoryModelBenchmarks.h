#pragma once

#include <benchmark/benchmark.h>

#include "bench/BenchData.h"

namespace tarnwick::bench {

// The application's message history under live events: 10,000 message events (six in ten new
// messages, three edits of one of the newest 200 messages, one deletion of any loaded message)
// applied through the history's view model to a history of 10,000 messages, against pushing the
// same shared messages onto a plain vector; and the heap the history holds per 10,000 messages,
// against the messages' own JSON.
void historyEvents(benchmark::State& state, BenchData& data);

// One page of 50 older messages appended to a history of 10,000, against inserting the same shared
// messages at the end of a plain vector.
void historyPageAppend(benchmark::State& state, BenchData& data);

}  // namespace tarnwick::bench
