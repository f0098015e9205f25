#pragma once

#include <benchmark/benchmark.h>

namespace tarnwick::bench {

// The guild pane's channel list rebuilt as after a GUILD_UPDATE: the guild's 500 channels handed to
// the list again, its visibility filter over their permission overwrites (the member holding 12 of
// the guild's 200 roles), its sections and order, its rows, and the comparison with the rows shown,
// which finds nothing to announce. Figure: microseconds per rebuild.
void channelListRebuild(benchmark::State& state);

// The reference: a plain copy of the same channel vector. Figure: microseconds per copy.
void channelCopyReference(benchmark::State& state);

}  // namespace tarnwick::bench
