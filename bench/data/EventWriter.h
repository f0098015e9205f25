#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/data/RandomSource.h"
#include "bench/data/ServiceText.h"
#include "bench/data/World.h"

namespace tarnwick::bench {

// The first frame of every connection.
std::string helloFrame();

// `count` dispatch frames of a busy session in `world`, numbered from `firstSequence` on, starting at
// `startMs`: about 60% presence updates, 15% typing notices, 10% new messages, 5% edits, and 10%
// events this client passes on without reading their payload (reactions, voice states, member
// updates, unread markers).
std::vector<std::string> generateEvents(RandomSource& random, Snowflakes& ids, const World& world, int count,
                                        int64_t firstSequence, int64_t startMs);

}  // namespace tarnwick::bench
