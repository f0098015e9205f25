#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench/data/People.h"

namespace tarnwick::bench {

// What a generated READY describes, for the events and the history page that follow it.
struct World {
  struct Guild {
    std::string id;
    // Channels that carry messages and typing notices.
    std::vector<std::string> textChannelIDs;
    // The @everyone role first.
    std::vector<std::string> roleIDs;
    // Members, as indices into `people`.
    std::vector<std::size_t> members;
  };
  struct DirectMessage {
    std::string id;
    std::size_t recipient;  // into `people`
  };

  Person account;
  std::vector<Person> people;
  std::vector<Guild> guilds;
  std::vector<DirectMessage> directMessages;
};

}  // namespace tarnwick::bench
