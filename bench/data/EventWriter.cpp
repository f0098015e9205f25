/*
 * Builds the JSON text of a made-up gateway session: a fixed hello frame, and a run of dispatch
 * frames whose kinds are drawn by weight. For each frame generateEvents moves a clock forward,
 * draws a kind and calls one payload builder; dispatchFrame then wraps the payload with the
 * event's name and sequence number and serializes it. The builders take their guilds, members and
 * channels from one World, so those ids agree across the stream. They also share one RandomSource,
 * so adding, dropping or moving a draw changes everything generated after it.
 */
#include "bench/data/EventWriter.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "bench/data/MessageWriter.h"
#include "bench/data/People.h"

namespace tarnwick::bench {

namespace {

using boost::json::array;
using boost::json::object;
using boost::json::value;

// Repeated entries act as weights: with an even draw, three of the six slots give "online", and
// each other status comes up about one time in six.
const char* const kStatuses[] = {"online", "online", "online", "idle", "dnd", "offline"};

const char* status(RandomSource& r) { return kStatuses[r.below(std::size(kStatuses))]; }

// A user's activity; a custom status only as the first, since a user has at most one.
object activity(RandomSource& r, Snowflakes& ids, int64_t nowMs, bool first) {
  // A later activity draws from 0.4 upward and so skips the custom status branch. A unit() of 0.25
  // becomes 0.4 + 0.15 = 0.55, a song; one of 0.75 becomes 0.85, a game.
  const double kind = first ? r.unit() : 0.4 + 0.6 * r.unit();
  if (kind < 0.4) {
    object custom{{"type", 4}, {"state", words(r, static_cast<int>(r.between(1, 6)))}, {"name", "Custom Status"},
                  {"id", "custom"}, {"created_at", nowMs - r.between(0, 86400000)}};
    if (r.chance(0.6)) custom["emoji"] = object{{"name", "🎧"}};
    return custom;
  }
  if (kind < 0.7) {
    // The end is counted from the start and not from nowMs, so it comes after the start however
    // long ago the song began.
    const int64_t start = nowMs - r.between(0, 240000);
    return object{{"type", 2},
                  {"timestamps", object{{"start", start}, {"end", start + r.between(120000, 400000)}}},
                  {"sync_id", r.hex(22)},
                  {"state", name(r, ' ')},
                  {"session_id", r.hex(32)},
                  {"party", object{{"id", "spotify:" + ids.random(r)}}},
                  {"name", "Spotify"},
                  {"id", "spotify:1"},
                  {"flags", 48},
                  {"details", words(r, static_cast<int>(r.between(1, 6)))},
                  {"created_at", nowMs},
                  {"assets", object{{"large_text", words(r, 3)}, {"large_image", "spotify:ab67616d0000b273" + r.hex(24)}}}};
  }
  object game{{"type", 0},
              {"timestamps", object{{"start", nowMs - r.between(0, 7200000)}}},
              {"name", name(r, ' ')},
              {"id", r.hex(16)},
              {"created_at", nowMs},
              {"application_id", ids.random(r)}};
  // Only about half of the games carry these three keys, so the stream holds both the short and
  // the long shape of a game.
  if (r.chance(0.5)) {
    game["details"] = words(r, 3);
    game["state"] = words(r, 2);
    game["assets"] = object{{"large_image", ids.random(r)}, {"large_text", words(r, 2)}};
  }
  return game;
}

// The guild is picked before the person, so the user belongs to the guild named in guild_id. A
// guild's members are indexes into world.people, not people.
object presenceUpdate(RandomSource& r, Snowflakes& ids, const World& world, int64_t nowMs) {
  const World::Guild& guild = r.pick(world.guilds);
  const Person& person = world.people[r.pick(guild.members)];
  const char* overall = status(r);
  object clients;
  // An offline user keeps both keys, with an empty client_status and an empty activities list. The
  // string_view makes this a comparison of characters; two plain pointers would be compared by
  // address.
  if (std::string_view(overall) != "offline") {
    clients[r.chance(0.6) ? "desktop" : "mobile"] = overall;
    if (r.chance(0.2)) clients["web"] = overall;
  }
  array activities;
  if (std::string_view(overall) != "offline") {
    // activities.empty() is evaluated before the push, so it is true in the first round only. With
    // a count of 3 the calls get true, false, false, which keeps the custom status to one at most.
    for (int64_t count = r.skewed(0, 3); count > 0; --count) activities.push_back(activity(r, ids, nowMs, activities.empty()));
  }
  // Usually the id is the whole user. The profile below replaces this object rather than adding to
  // it, which loses nothing because messageUser writes the id too.
  object user{{"id", person.id}};
  // Now and then the update carries the user's changed profile too.
  if (r.chance(0.05)) user = messageUser(person);
  return object{{"user", std::move(user)},
                {"status", overall},
                {"processed_at_timestamp", nowMs},
                {"guild_id", guild.id},
                {"client_status", std::move(clients)},
                {"broadcast", nullptr},
                {"activities", std::move(activities)}};
}

object typingStart(RandomSource& r, const World& world, int64_t nowMs) {
  const World::Guild& guild = r.pick(world.guilds);
  const Person& person = world.people[r.pick(guild.members)];
  // This timestamp is in whole seconds, unlike the millisecond times of the presence payload:
  // 1700000000999 becomes 1700000000.
  return object{{"user_id", person.id},
                {"timestamp", nowMs / 1000},
                {"member", memberObject(r, guild.roleIDs, person, MemberUser::embedded)},
                {"channel_id", r.pick(guild.textChannelIDs)},
                {"guild_id", guild.id}};
}

MessagePlace messagePlace(RandomSource& r, const World& world) {
  // Most messages arrive in guilds; some in the account's direct messages.
  if (r.chance(0.1)) {
    const World::DirectMessage& dm = r.pick(world.directMessages);
    return MessagePlace{dm.id, nullptr, dm.recipient};
  }
  const World::Guild& guild = r.pick(world.guilds);
  // The place holds a pointer to the guild, so it is usable only while that guild lives. The
  // recipient of 0 is a filler: the message code reads it only when the guild is null.
  return MessagePlace{r.pick(guild.textChannelIDs), &guild, 0};
}

// Gives two shapes of edit in about equal parts: a partial object without content or author, and a
// whole message. The ids are made from a time here, not looked up from messages sent earlier in
// the stream.
object messageUpdate(RandomSource& r, Snowflakes& ids, const World& world, int64_t nowMs) {
  const MessagePlace place = messagePlace(r, world);
  if (r.chance(0.5)) {
    // The service's own edit once it has fetched a link: only the embeds and the ids.
    object update{{"embeds", array{linkEmbed(r)}}, {"id", ids.at(nowMs - r.between(500, 5000))}, {"channel_id", place.channelID}};
    if (place.guild) update["guild_id"] = place.guild->id;
    return update;
  }
  // The message is built as of 10 seconds to an hour ago, so its id and timestamp lie before the
  // edit time set next. That time is multiplied by 1000 because serviceDate takes microseconds.
  object edited = messageObject(r, ids, world, place, MessageForm::gateway, nowMs - r.between(10000, 3600000));
  edited["edited_timestamp"] = serviceDate(nowMs * 1000);
  edited.erase("nonce");  // only a new message carries the sender's nonce
  return edited;
}

// The reacting member and the message's author are separate draws from the same guild, so they can
// be the same person.
object reactionAdd(RandomSource& r, Snowflakes& ids, const World& world) {
  const World::Guild& guild = r.pick(world.guilds);
  const Person& person = world.people[r.pick(guild.members)];
  return object{{"user_id", person.id},
                {"type", 0},
                {"message_id", ids.random(r)},
                {"message_author_id", world.people[r.pick(guild.members)].id},
                {"member", memberObject(r, guild.roleIDs, person, MemberUser::embedded)},
                {"emoji", object{{"name", "🔥"}, {"id", nullptr}}},
                {"channel_id", r.pick(guild.textChannelIDs)},
                {"burst", false},
                {"guild_id", guild.id}};
}

// About one update in five has a null channel_id, the gateway's sign that the user left voice.
// Both arms of that choice are wrapped in value because a conditional needs one common type for
// the id and the null.
object voiceStateUpdate(RandomSource& r, const World& world) {
  const World::Guild& guild = r.pick(world.guilds);
  const Person& person = world.people[r.pick(guild.members)];
  return object{{"member", memberObject(r, guild.roleIDs, person, MemberUser::embedded)},
                {"user_id", person.id},
                {"suppress", false},
                {"session_id", r.hex(32)},
                {"self_video", false},
                {"self_mute", r.chance(0.3)},
                {"self_deaf", r.chance(0.1)},
                {"request_to_speak_timestamp", nullptr},
                {"mute", false},
                {"guild_id", guild.id},
                {"deaf", false},
                {"channel_id", r.chance(0.8) ? value(r.pick(guild.textChannelIDs)) : value(nullptr)}};
}

object memberUpdate(RandomSource& r, const World& world) {
  const World::Guild& guild = r.pick(world.guilds);
  object member = memberObject(r, guild.roleIDs, world.people[r.pick(guild.members)], MemberUser::embedded);
  // This event's payload is the member record itself, so the guild id goes in at its top level,
  // beside the roles and the embedded user.
  member["guild_id"] = guild.id;
  member["avatar_decoration_data"] = nullptr;
  return member;
}

object unreadUpdate(RandomSource& r, Snowflakes& ids, const World& world) {
  const World::Guild& guild = r.pick(world.guilds);
  array updates;
  // The count starts at 1, so the list is not empty. Channels are picked independently, and one
  // channel can come up more than once.
  for (int64_t update = r.skewed(1, 20); update > 0; --update) {
    updates.push_back(object{{"id", r.pick(guild.textChannelIDs)}, {"last_message_id", ids.random(r)},
                             {"last_pin_timestamp", randomDate(r)}});
  }
  return object{{"guild_id", guild.id}, {"channel_unread_updates", std::move(updates)}};
}

// The payload is taken by value and moved into the frame, so a builder's result is not copied as a
// tree before it is serialized.
std::string dispatchFrame(const char* event, int64_t sequence, object data) {
  return boost::json::serialize(object{{"t", event}, {"s", sequence}, {"op", 0}, {"d", std::move(data)}});
}

}  // namespace

// The sequence is null, so this frame takes no number from the dispatch count. The raw literals
// keep their backslashes, which makes the _trace entry a JSON string that itself holds JSON text.
std::string helloFrame() {
  return R"({"t":null,"s":null,"op":10,"d":{"heartbeat_interval":41250,)"
         R"("_trace":["[\"gateway-prd-us-east1-b-4x2k\",{\"micros\":0.0}]"]}})";
}

std::vector<std::string> generateEvents(RandomSource& r, Snowflakes& ids, const World& world, int count,
                                        int64_t firstSequence, int64_t startMs) {
  std::vector<std::string> frames;
  // The count must not be negative: converted to size_t it would become huge, and reserve would
  // throw.
  frames.reserve(static_cast<std::size_t>(count));
  int64_t nowMs = startMs;
  for (int index = 0; index < count; ++index) {
    // Each step is at least 1 ms, so frame times only move forward. With an even draw the mean
    // step is about 60 ms, and 10000 frames cover roughly ten minutes.
    nowMs += r.between(1, 120);
    const int64_t sequence = firstSequence + index;
    // The bounds below are cumulative, so a kind's share is its bound minus the one before. A draw
    // of 0.87 fails the tests for 0.60, 0.75 and 0.85 and gives an edit; moving one bound also
    // changes the share of the next kind.
    const double kind = r.unit();
    if (kind < 0.60) {
      frames.push_back(dispatchFrame("PRESENCE_UPDATE", sequence, presenceUpdate(r, ids, world, nowMs)));
    } else if (kind < 0.75) {
      frames.push_back(dispatchFrame("TYPING_START", sequence, typingStart(r, world, nowMs)));
    } else if (kind < 0.85) {
      frames.push_back(dispatchFrame("MESSAGE_CREATE", sequence,
                                     messageObject(r, ids, world, messagePlace(r, world), MessageForm::gateway, nowMs)));
    } else if (kind < 0.90) {
      frames.push_back(dispatchFrame("MESSAGE_UPDATE", sequence, messageUpdate(r, ids, world, nowMs)));
    } else if (kind < 0.94) {
      frames.push_back(dispatchFrame("MESSAGE_REACTION_ADD", sequence, reactionAdd(r, ids, world)));
    } else if (kind < 0.96) {
      frames.push_back(dispatchFrame("VOICE_STATE_UPDATE", sequence, voiceStateUpdate(r, world)));
    } else if (kind < 0.98) {
      frames.push_back(dispatchFrame("GUILD_MEMBER_UPDATE", sequence, memberUpdate(r, world)));
    } else {
      frames.push_back(dispatchFrame("CHANNEL_UNREAD_UPDATE", sequence, unreadUpdate(r, ids, world)));
    }
  }
  return frames;
}

}  // namespace tarnwick::bench
