#pragma once

#include <string>
#include <vector>

#include "tests/fakeservice/model/ServiceModel.h"

namespace fakeservice {

// The demo world with one more guild, "Hostile content", whose channels each hold one kind of heavy
// or hostile content: what a peer within the service's limits can send at its worst, and what only a
// hostile peer (or a fault of the service) sends beyond them. For trying the client by hand
// (`tarnwick-fakeservice --hostile`), for the tests of how it copes and for the benchmarks.
//
// Its channels, by name (hostileChannelID gives their ids):
//   flags           one message of 2,000 flag emoji (4,000 characters), one of 1,999 and a letter
//   long-runs       100,000 characters: one word, then words and line breaks
//   nested-markdown 16 messages of 4,000 characters of nested markdown
//   limits          50 messages at the service's limits: 4,000 characters of dense markdown each, with
//                   embeds of 6,000 characters, replies and attachments
//   replies         20 replies, each quoting a message of 100,000 characters
//   names           messages by users with a line break, a direction override or 100,000 characters
//                   in their names and nicknames
//   embeds          embeds beyond the limits: a 10,000-character description, a 2,048-character footer,
//                   30 fields
//   unknown-codes   a sticker of a format the client does not name, a message and an embed of kinds it
//                   does not name; a member whose presence status it does not name
//   surrogates      texts with lone surrogates (of either half, swapped, after an emoji)
//   file-names      attachments named with control characters, direction overrides, a leading dot,
//                   "../" and 300 characters
//   unicode         combining marks by the thousand, zero-width joiners, right-to-left runs
//   many            5,000 short messages
ServiceModel hostileWorld();

// The id of a channel of the hostile guild, by its name above.
std::string hostileChannelID(const std::string& name);
// The hostile guild's id.
std::string hostileGuildID();

}  // namespace fakeservice
