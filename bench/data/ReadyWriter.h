#pragma once

#include <cstddef>
#include <string>

#include "bench/data/RandomSource.h"
#include "bench/data/ServiceText.h"
#include "bench/data/World.h"

namespace tarnwick::bench {

struct GeneratedReady {
  // The whole gateway frame, compact as the service sends it.
  std::string frame;
  World world;
};

// A user account's READY of about `targetBytes`: guilds with their channels, roles, emojis, stickers
// and threads; the member lists parallel to the guilds; read state and guild notification settings;
// private channels, users and friends; the settings message in Base64; and the many keys this client
// does not read (experiments, sessions, consents, …), which a DOM parse still has to go through.
GeneratedReady generateReady(RandomSource& random, Snowflakes& ids, std::size_t targetBytes);

}  // namespace tarnwick::bench
