#pragma once

#include <cstdint>
#include <string>

#include <boost/json/object.hpp>

#include "bench/data/RandomSource.h"
#include "bench/data/ServiceText.h"
#include "bench/data/World.h"

namespace tarnwick::bench {

// Where a message is posted: a channel of a guild, or a direct message (no guild).
struct MessagePlace {
  std::string channelID;
  const World::Guild* guild = nullptr;
  // The other side of a direct message, into World::people.
  std::size_t recipient = 0;
};

// How the service sends a message: MESSAGE_CREATE adds the guild id, the author's member record and a
// nonce to the form of the REST history.
enum class MessageForm { history, gateway };

// A message posted at `unixMs` (its id is of that moment): text, sometimes with mentions, attachments,
// link and bot embeds, reactions, stickers, buttons, or as a reply carrying the message it answers.
boost::json::object messageObject(RandomSource& random, Snowflakes& ids, const World& world, const MessagePlace& place,
                                  MessageForm form, int64_t unixMs);

// The embed the service adds to a message once it has fetched a link in it.
boost::json::object linkEmbed(RandomSource& random);

}  // namespace tarnwick::bench
