/*
 * Builds one synthetic READY frame of about a wanted size, together with the World of people,
 * guilds and channels that the frame's ids refer to. generateReady makes the people and the
 * account first, then friends and private channels, then whole guilds until the size estimate
 * reaches the target. For a guild, guildShape draws the amounts and guildPieces fills members,
 * roles and channels in that order, because later objects pick ids from the earlier lists. One
 * RandomSource runs through it all, so adding, removing or reordering a single draw changes
 * everything generated after it for the same seed.
 */
#include "bench/data/ReadyWriter.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "Ambrell/settings/UserSettingsCoding.h"

namespace tarnwick::bench {

namespace {

using boost::json::array;
using boost::json::object;
using boost::json::value;

// Everyone the world's guilds, direct messages and events draw on.
constexpr std::size_t kPopulation = 20000;
// Friends are drawn from the population one at a time; each gives one relationship entry.
constexpr std::size_t kFriends = 120;
// Private channels with one recipient. They take the first indexes of the loop in generateReady,
// and the group channels follow.
constexpr std::size_t kDirectMessages = 90;
// Group channels have two to eight recipients and are not recorded in the World's directMessages.
constexpr std::size_t kGroupDirectMessages = 12;
// The service caps the members a client is told about per guild long before a large guild's size.
constexpr int64_t kMemberSample = 1500;

// How much of each kind a guild has.
struct GuildShape {
  // Total channels including categories: with 60 here, 7 are categories and 53 are spread below
  // them.
  int64_t channels;
  // An upper bound for a skewed draw, not an exact count, so many channels get far fewer
  // overwrites.
  int64_t overwritesPerChannel;
  // Counts @everyone too, so a value of 2 means @everyone and one further role.
  int64_t roles;
  int64_t emojis;
  int64_t stickers;
  int64_t threads;
  // The size the guild reports, from 3 to 500000. The members actually drawn for it stop at
  // kMemberSample.
  int64_t memberCount;
  // Member records listed in addition to the account's own.
  int64_t otherMembersListed;
  // A wish rather than a promise: the overrides stop early when the guild has fewer text channels
  // than this.
  int64_t channelOverrides;
};

// A fifth small servers among friends, nearly a third mid-sized ones, the rest large communities.
GuildShape guildShape(RandomSource& r) {
  // One draw chooses the size class. The braces below evaluate their draws from left to right, so
  // values leave the engine in field order; passing the same draws as ordinary function arguments
  // would leave that order to the compiler and break repeatable output.
  const double kind = r.unit();
  // The smallest class gets no threads. Its member count starts at 3, so the member sample is
  // never empty when an owner is picked from it.
  if (kind < 0.20) {
    return {r.between(3, 15), 2, r.between(2, 8), r.between(0, 10), r.between(0, 2), 0, r.between(3, 40),
            r.between(0, 2), r.between(0, 3)};
  }
  // The limits are cumulative: 0.35 falls here because it is at least 0.20 and below 0.50, which
  // gives this class 30 percent of the guilds.
  if (kind < 0.50) {
    return {r.between(15, 60), 6, r.between(8, 40), r.between(10, 60), r.between(0, 8), r.between(0, 5),
            r.between(40, 2000), r.between(0, 3), r.between(0, 10)};
  }
  return {r.between(60, 400), 20, r.between(40, 250), r.between(60, 250), r.between(10, 60), r.between(5, 30),
          r.between(2000, 500000), r.between(0, 4), r.between(5, 40)};
}

// Gives words with the stated probability and JSON null otherwise. The words are drawn only when
// the chance succeeds, so the two outcomes use different numbers of draws.
value textOrNull(RandomSource& r, double chance, int wordCount) {
  return r.chance(chance) ? value(words(r, wordCount)) : value(nullptr);
}

// A random mask of the low 41 bits, written as a decimal string rather than a JSON number. The
// bound is a power of two, so the remainder in below() favours no value.
std::string permissionBits(RandomSource& r) { return std::to_string(r.below(std::uint64_t{1} << 41)); }

// A version from kEarliestMs to kLatestMs, both ends included.
int64_t versionStamp(RandomSource& r) { return r.between(kEarliestMs, kLatestMs); }

// Builds one role. The caller supplies id, position and name because it also keeps the id in the
// guild's roleIDs, from which overwrites are picked later.
object roleObject(RandomSource& r, const std::string& id, int64_t position, std::string_view roleName) {
  // Drawn once and kept, since the role states its colour twice and both must agree. Zero stands
  // for the 30 percent without a colour, so the random range starts at 1.
  const int64_t color = r.chance(0.7) ? r.between(1, 0xFFFFFF) : 0;
  object role{{"version", versionStamp(r)},
              {"unicode_emoji", r.chance(0.05) ? value("⭐") : value(nullptr)},
              {"position", position},
              {"permissions", permissionBits(r)},
              {"name", roleName},
              {"mentionable", r.chance(0.3)},
              {"managed", r.chance(0.05)},
              {"id", id},
              {"icon", r.chance(0.05) ? value(r.hex(32)) : value(nullptr)},
              {"hoist", r.chance(0.3)},
              {"flags", 0},
              {"colors", object{{"primary_color", color}, {"secondary_color", nullptr}, {"tertiary_color", nullptr}}},
              {"color", color}};
  // The key is absent for the other roles, not null. The bot id is a free number and matches
  // nobody in the World.
  if (r.chance(0.1)) role["tags"] = object{{"bot_id", std::to_string(r.below(1ULL << 60))}};
  return role;
}

// Builds up to `most` overwrites, each for a role or a member. The guild's roleIDs must already be
// filled, because pick takes a remainder by the list's size.
array permissionOverwrites(RandomSource& r, const World& world, const World::Guild& guild, int64_t most) {
  array overwrites;
  // The skew keeps the lists short: with most at 20 and a draw of 0.5, 0.125 times 21 is 2.625, so
  // 2 overwrites. Reaching all 20 needs a draw above about 0.98.
  const int64_t count = r.skewed(0, most);
  for (int64_t index = 0; index < count; ++index) {
    // With no members to pick from, the overwrite falls back to a role, whatever the chance said.
    const bool forRole = r.chance(0.85) || guild.members.empty();
    // Members are stored as indexes into world.people, while roles are stored as ids, so only the
    // member branch needs the extra lookup.
    const std::string& id = forRole ? r.pick(guild.roleIDs) : world.people[r.pick(guild.members)].id;
    overwrites.push_back(object{{"type", forRole ? 0 : 1},
                                {"id", id},
                                {"deny", r.chance(0.5) ? permissionBits(r) : "0"},
                                {"allow", r.chance(0.5) ? permissionBits(r) : "0"}});
  }
  return overwrites;
}

// One channel of the guild: a category, or a channel of another type under `parentID`.
object channelObject(RandomSource& r, Snowflakes& ids, const World& world, World::Guild& guild, int type,
                     int64_t position, const std::string& parentID, int64_t mostOverwrites) {
  // Made before the object so that the same id can be written into the channel and, for text
  // channels, remembered in the guild.
  const std::string id = ids.random(r);
  // Type 4 is a category, whose name uses spaces; other channels join their words with hyphens.
  object channel{{"version", versionStamp(r)},
                 {"type", type},
                 {"position", position},
                 {"permission_overwrites", permissionOverwrites(r, world, guild, mostOverwrites)},
                 {"name", type == 4 ? name(r, ' ') : name(r, '-')},
                 {"id", id},
                 {"flags", 0}};
  // A category has no parent and none of the messaging or voice fields, so it ends here and
  // parentID may be empty for it.
  if (type == 4) return channel;
  channel["parent_id"] = parentID;
  channel["rate_limit_per_user"] = r.chance(0.1) ? r.between(5, 120) : 0;
  channel["nsfw"] = r.chance(0.03);
  channel["last_message_id"] = r.chance(0.9) ? value(ids.random(r)) : value(nullptr);
  channel["icon_emoji"] = r.chance(0.3) ? value(object{{"id", nullptr}, {"name", "💬"}}) : value(nullptr);
  channel["theme_color"] = nullptr;
  // Voice (2) and stage (13) channels take the audio fields and leave early. They get no topic and
  // are not added to textChannelIDs.
  if (type == 2 || type == 13) {
    channel["user_limit"] = r.chance(0.3) ? r.between(2, 25) : 0;
    channel["rtc_region"] = nullptr;
    channel["bitrate"] = r.chance(0.5) ? 64000 : 96000;
    channel["voice_background_display"] = nullptr;
    return channel;
  }
  // The word count is an argument, so it is drawn before textOrNull decides, even when the topic
  // turns out null.
  channel["topic"] = textOrNull(r, 0.5, static_cast<int>(r.between(3, 25)));
  if (r.chance(0.3)) channel["last_pin_timestamp"] = randomDate(r);
  channel["default_thread_rate_limit_per_user"] = 0;
  // A forum (15) gets its tags and defaults instead of an entry in textChannelIDs, so no thread,
  // read state or override here will refer to it.
  if (type == 15) {
    array tags;
    for (int64_t tag = r.between(1, 6); tag > 0; --tag) {
      tags.push_back(object{{"name", name(r, ' ')}, {"moderated", false}, {"id", ids.random(r)}, {"emoji_name", "📌"},
                            {"emoji_id", nullptr}});
    }
    channel["available_tags"] = std::move(tags);
    channel["default_reaction_emoji"] = object{{"emoji_name", "👍"}, {"emoji_id", nullptr}};
    channel["default_sort_order"] = nullptr;
    channel["default_forum_layout"] = 1;
    channel["template"] = "";
  } else {
    // Types 0 and 5 arrive here. This list is why the guild is passed as non-const: threads, read
    // states, overrides and the guild's own channel references pick from it afterwards.
    guild.textChannelIDs.push_back(id);
  }
  return channel;
}

int channelType(RandomSource& r) {
  const double kind = r.unit();
  if (kind < 0.75) return 0;
  if (kind < 0.90) return 2;
  if (kind < 0.95) return 5;
  if (kind < 0.98) return 15;
  return 13;
}

// Lays out categories, each followed at once by its children, so the array's first element is a
// category. Together they come to exactly shape.channels.
array guildChannels(RandomSource& r, Snowflakes& ids, const World& world, World::Guild& guild, const GuildShape& shape) {
  array channels;
  // About one channel in eight is a category, with at least one even in a guild of three channels,
  // where 3 / 8 rounds down to 0.
  const int64_t categories = std::max<int64_t>(1, shape.channels / 8);
  int64_t left = shape.channels - categories;
  for (int64_t category = 0; category < categories; ++category) {
    object categoryChannel = channelObject(r, ids, world, guild, 4, category, {}, shape.overwritesPerChannel);
    // A copy of the id, taken before the object is moved into the array on the next step; the
    // children need it after that.
    const std::string parentID(categoryChannel.at("id").as_string());
    channels.push_back(std::move(categoryChannel));
    // The last category takes whatever is left, so the total comes out right. With 53 left and
    // draws of 12 each time, the first four get 12, the fifth gets 5 and the remaining ones are
    // empty.
    const int64_t inCategory = category + 1 == categories ? left : std::min(left, r.between(2, 12));
    for (int64_t position = 0; position < inCategory; ++position) {
      channels.push_back(
          channelObject(r, ids, world, guild, channelType(r), position, parentID, shape.overwritesPerChannel));
    }
    left -= inCategory;
  }
  return channels;
}

// Builds an active thread which the account has joined. Both guild.members and
// guild.textChannelIDs must be non-empty, as the owner, the preview and the parent are picked from
// them.
object threadObject(RandomSource& r, Snowflakes& ids, const World& world, const World::Guild& guild) {
  const std::string& owner = world.people[r.pick(guild.members)].id;
  array preview;
  for (int64_t member = r.between(1, 5); member > 0; --member) preview.push_back(value(world.people[r.pick(guild.members)].id));
  // One value serves both message totals. It is skewed towards small threads: a draw of 0.5 gives
  // 1 + 0.125 times 2000, which is 251.
  const int64_t messages = r.skewed(1, 2000);
  // Creation, archive and join times share this one date, so the account appears to have joined
  // when the thread began.
  const std::string created = randomDate(r);
  // Needed twice: as the thread's own id and again in the account's member record inside it.
  const std::string id = ids.random(r);
  return object{{"type", 11},
                {"total_message_sent", messages},
                {"thread_metadata", object{{"locked", false},
                                           {"create_timestamp", created},
                                           {"auto_archive_duration", 4320},
                                           {"archived", false},
                                           {"archive_timestamp", created}}},
                {"rate_limit_per_user", 0},
                {"parent_id", r.pick(guild.textChannelIDs)},
                {"owner_id", owner},
                {"name", words(r, static_cast<int>(r.between(2, 8)))},
                {"message_count", messages},
                {"member_ids_preview", std::move(preview)},
                {"member_count", r.between(1, 50)},
                {"last_message_id", ids.random(r)},
                {"id", id},
                {"guild_id", guild.id},
                {"flags", 0},
                {"member", object{{"user_id", world.account.id},
                                  {"mute_config", nullptr},
                                  {"muted", false},
                                  {"join_timestamp", created},
                                  {"id", id},
                                  {"flags", 1}}}};
}

// Builds the descriptive part nested under the guild's "properties". It needs the members for the
// owner and the text channels for the channel references, so it runs after both are filled.
object guildProperties(RandomSource& r, const World::Guild& guild, const std::string& guildName, const World& world,
                       const GuildShape& shape) {
  static const std::vector<std::string> kFeatures{"COMMUNITY", "NEWS", "ANIMATED_ICON", "BANNER", "INVITE_SPLASH",
                                                  "ROLE_ICONS", "VANITY_URL", "DISCOVERABLE", "PARTNERED",
                                                  "WELCOME_SCREEN_ENABLED", "MEMBER_VERIFICATION_GATE_ENABLED",
                                                  "PREVIEW_ENABLED", "THREADS_ENABLED", "AUTO_MODERATION",
                                                  "SOUNDBOARD", "GUILD_ONBOARDING", "CHANNEL_ICON_EMOJIS_GENERATED"};
  array features;
  // Skewed over the 17 names: a draw of 0.5 gives 0.125 times 18, so 2 picks.
  for (int64_t feature = r.skewed(0, static_cast<int64_t>(kFeatures.size())); feature > 0; --feature) {
    features.push_back(value(r.pick(kFeatures)));
  }
  // Refers to a real text channel of this guild or gives null. The empty test comes before pick,
  // which would otherwise divide by zero.
  const auto channelOrNull = [&](double chance) {
    return r.chance(chance) && !guild.textChannelIDs.empty() ? value(r.pick(guild.textChannelIDs)) : value(nullptr);
  };
  // The member limit is chosen by size so that it stays above the reported count: a guild of
  // 300000 states 1000000, one of 2000 states 500000.
  return object{{"id", guild.id},
                {"name", guildName},
                {"icon", r.chance(0.9) ? value(r.hex(32)) : value(nullptr)},
                {"description", textOrNull(r, 0.3, 12)},
                {"home_header", nullptr},
                {"splash", r.chance(0.1) ? value(r.hex(32)) : value(nullptr)},
                {"discovery_splash", nullptr},
                {"banner", r.chance(0.2) ? value(r.hex(32)) : value(nullptr)},
                {"owner_id", world.people[r.pick(guild.members)].id},
                {"application_id", nullptr},
                {"afk_channel_id", nullptr},
                {"afk_timeout", 300},
                {"system_channel_id", channelOrNull(0.8)},
                {"system_channel_flags", r.between(0, 15)},
                {"widget_enabled", false},
                {"verification_level", r.between(0, 4)},
                {"default_message_notifications", 1},
                {"explicit_content_filter", r.between(0, 2)},
                {"mfa_level", r.between(0, 1)},
                {"features", std::move(features)},
                {"max_members", shape.memberCount > 250000 ? 1000000 : 500000},
                {"max_video_channel_users", 25},
                {"max_stage_video_channel_users", 50},
                {"vanity_url_code", nullptr},
                {"premium_tier", r.between(0, 3)},
                {"preferred_locale", "en-US"},
                {"rules_channel_id", channelOrNull(0.4)},
                {"public_updates_channel_id", channelOrNull(0.4)},
                {"safety_alerts_channel_id", nullptr},
                {"nsfw_level", 0},
                {"nsfw", false},
                {"premium_progress_bar_enabled", r.chance(0.3)},
                {"hub_type", nullptr},
                {"latest_onboarding_question_id", nullptr},
                {"incidents_data", nullptr},
                {"inventory_settings", nullptr},
                {"clan", nullptr}};
}

// Everything READY says of one guild: the guild, the account's member list for it, the read state of
// its channels and its notification settings.
struct GuildPieces {
  // Already holds the roles, channels, emojis, stickers, threads and events, all moved in.
  object guild;
  // The account's own record comes first, then the others listed.
  array members;
  // Covers only some of the text channels; generateReady appends these to the one read state list
  // shared with private channels.
  array readStates;
  // Names its guild by guild_id, so it can be read apart from the guild object.
  object settings;
  // People first met in this guild's member list, for READY's users.
  std::vector<std::size_t> newUsers;
};

// Generates one guild and records it in world.guilds. listedUsers is shared by the whole frame and
// is updated here, so a person already met in another guild or as a friend is not reported again
// in newUsers.
GuildPieces guildPieces(RandomSource& r, Snowflakes& ids, World& world, std::vector<bool>& listedUsers) {
  const GuildShape shape = guildShape(r);
  World::Guild guild;
  guild.id = ids.random(r);
  // Stores indexes into world.people, not ids. A guild reporting 300000 members draws 1500 of
  // them, and the same index may be drawn more than once.
  for (int64_t member = std::min(shape.memberCount, kMemberSample); member > 0; --member) {
    guild.members.push_back(r.below(kPopulation));
  }

  array roles;
  // Being present from the start, this entry also keeps roleIDs non-empty for every later pick.
  guild.roleIDs.push_back(guild.id);  // @everyone shares the guild's id
  roles.push_back(roleObject(r, guild.id, 0, "@everyone"));
  // Starts at 1 because @everyone holds position 0 and is already counted in shape.roles.
  for (int64_t position = 1; position < shape.roles; ++position) {
    guild.roleIDs.push_back(ids.random(r));
    roles.push_back(roleObject(r, guild.roleIDs.back(), position, name(r, ' ')));
  }

  // Must follow the members and roles, which the overwrites pick from, and come before everything
  // that refers to a text channel.
  array channels = guildChannels(r, ids, world, guild, shape);
  // Chance can give a small guild only voice or forum channels. One text channel is then added
  // under the first category, beyond shape.channels, because thread parents are picked from this
  // list and it must not be empty.
  if (guild.textChannelIDs.empty()) {
    channels.push_back(channelObject(r, ids, world, guild, 0, 0, std::string(channels.front().at("id").as_string()),
                                     shape.overwritesPerChannel));
  }

  array emojis;
  for (int64_t emoji = 0; emoji < shape.emojis; ++emoji) {
    emojis.push_back(object{{"roles", array{}},
                            {"require_colons", true},
                            {"name", name(r, '_')},
                            {"managed", false},
                            {"id", ids.random(r)},
                            {"available", true},
                            {"animated", r.chance(0.25)}});
  }
  array stickers;
  for (int64_t sticker = 0; sticker < shape.stickers; ++sticker) {
    // Format 4 (GIF) came after this client's list of formats: such a sticker stays a failure in its list.
    const int format = r.chance(0.05) ? 4 : static_cast<int>(r.between(1, 3));
    stickers.push_back(object{{"type", 2},
                              {"tags", name(r, '_')},
                              {"name", name(r, ' ')},
                              {"id", ids.random(r)},
                              {"guild_id", guild.id},
                              {"format_type", format},
                              {"description", textOrNull(r, 0.6, 5)},
                              {"available", true},
                              {"asset", ""}});
  }
  array threads;
  // Runs after the fallback above, so each thread finds a parent.
  for (int64_t thread = 0; thread < shape.threads; ++thread) threads.push_back(threadObject(r, ids, world, guild));
  array events;
  // Usually no events at all: the cube of the draw times 4 stays below 1 until the draw passes
  // about 0.63.
  for (int64_t event = r.skewed(0, 3); event > 0; --event) {
    events.push_back(object{{"id", ids.random(r)},
                            {"guild_id", guild.id},
                            {"channel_id", nullptr},
                            {"creator_id", world.people[r.pick(guild.members)].id},
                            {"name", words(r, 4)},
                            {"description", words(r, 20)},
                            {"scheduled_start_time", randomDate(r)},
                            {"scheduled_end_time", randomDate(r)},
                            {"privacy_level", 2},
                            {"status", 1},
                            {"entity_type", 3},
                            {"entity_id", nullptr},
                            {"entity_metadata", object{{"location", words(r, 3)}}},
                            {"sku_ids", array{}},
                            {"recurrence_rule", nullptr},
                            {"user_count", r.between(1, 300)},
                            {"image", nullptr}});
  }

  // Kept so that the guild and the account's own member record give the same join date.
  const std::string joinedAt = randomDate(r);
  const std::string guildName = name(r, ' ');
  GuildPieces pieces;
  // The lists are moved, so roles, channels, threads and the others are spent after this. The
  // guild itself still holds the ids used below.
  pieces.guild = object{{"version", versionStamp(r)},
                        {"threads", std::move(threads)},
                        {"stickers", std::move(stickers)},
                        {"stage_instances", array{}},
                        {"roles", std::move(roles)},
                        {"properties", guildProperties(r, guild, guildName, world, shape)},
                        {"premium_subscription_count", r.skewed(0, 300)},
                        {"member_count", shape.memberCount},
                        {"lazy", true},
                        {"large", shape.memberCount > 250},
                        {"joined_at", joinedAt},
                        {"id", guild.id},
                        {"guild_scheduled_events", std::move(events)},
                        {"emojis", std::move(emojis)},
                        {"data_mode", "full"},
                        {"channels", std::move(channels)},
                        {"application_command_counts", object{{"1", r.between(0, 40)}, {"2", r.between(0, 5)}}},
                        {"activity_instances", array{}}};

  object own = memberObject(r, guild.roleIDs, world.account, MemberUser::byID);
  // Replaces or adds the date so that it matches the guild's joined_at.
  own["joined_at"] = joinedAt;
  pieces.members.push_back(std::move(own));
  for (int64_t other = 0; other < shape.otherMembersListed; ++other) {
    const std::size_t person = r.pick(guild.members);
    pieces.members.push_back(memberObject(r, guild.roleIDs, world.people[person], MemberUser::byID));
    // The member record is written either way; only the first meeting in the whole frame adds the
    // person to the users still to be written.
    if (!listedUsers[person]) {
      listedUsers[person] = true;
      pieces.newUsers.push_back(person);
    }
  }

  for (const std::string& channelID : guild.textChannelIDs) {
    // Leaves about 30 percent of the text channels without a read state.
    if (!r.chance(0.7)) continue;
    boost::json::object entry{{"mention_count", r.chance(0.1) ? r.between(1, 30) : 0},
                              {"last_viewed", r.between(3000, 3500)},
                              {"last_pin_timestamp", r.chance(0.3) ? randomDate(r) : "1970-01-01T00:00:00+00:00"},
                              {"last_message_id", ids.random(r)},
                              {"id", channelID},
                              {"flags", 0}};
    pieces.readStates.push_back(std::move(entry));
  }

  array overrides;
  // Takes the first text channels in order, each at most once. With 8 overrides wanted and 5 text
  // channels, 5 are written.
  for (int64_t channel = 0; channel < shape.channelOverrides && channel < static_cast<int64_t>(guild.textChannelIDs.size());
       ++channel) {
    overrides.push_back(object{{"muted", r.chance(0.6)},
                               {"mute_config", nullptr},
                               {"message_notifications", r.between(0, 3)},
                               {"flags", 4096},
                               {"collapsed", false},
                               {"channel_id", guild.textChannelIDs[static_cast<std::size_t>(channel)]}});
  }
  pieces.settings = object{{"version", r.between(1, 2000)},
                           {"suppress_roles", false},
                           {"suppress_everyone", r.chance(0.4)},
                           {"notify_highlights", 0},
                           {"muted", r.chance(0.3)},
                           {"mute_scheduled_events", false},
                           {"mute_config", nullptr},
                           {"mobile_push", true},
                           {"message_notifications", r.between(0, 3)},
                           {"hide_muted_channels", false},
                           {"guild_id", guild.id},
                           {"flags", 0},
                           {"channel_overrides", std::move(overrides)}};
  // Last, because the move empties the local guild, whose id and channel list were needed until
  // here. settingsProto later reads world.guilds in this same order.
  world.guilds.push_back(std::move(guild));
  return pieces;
}

// Describes the account itself, with more fields than the entries in users. Names, id and avatar
// come from the Person, so they agree with other places that mention the account; an unset
// optional becomes JSON null.
object currentUser(RandomSource& r, const Person& account) {
  return object{{"verified", true},
                {"username", account.username},
                {"purchased_flags", 3},
                {"premium_type", 2},
                {"premium", true},
                {"phone", nullptr},
                {"nsfw_allowed", true},
                {"mobile", false},
                {"mfa_enabled", true},
                {"locale", "en-GB"},
                {"id", account.id},
                {"global_name", account.global_name ? value(*account.global_name) : value(nullptr)},
                {"flags", 0},
                {"email", account.username + "@example.org"},
                {"discriminator", "0"},
                {"desktop", true},
                {"bio", words(r, 8)},
                {"banner", nullptr},
                {"avatar_decoration_data", nullptr},
                {"avatar", account.avatar ? value(*account.avatar) : value(nullptr)},
                {"accent_color", r.between(0, 0xFFFFFF)},
                {"public_flags", 64}};
}

// The experiment tables: plain arrays of numbers the client never reads.
array experiments(RandomSource& r) {
  array list;
  // A fixed number of rows, so this table's share of the frame hardly depends on the target size.
  for (int experiment = 0; experiment < 250; ++experiment) {
    list.push_back(array{r.below(1ULL << 32), r.between(0, 20), r.between(-1, 5), r.between(-1, 1), r.between(0, 3),
                         r.below(1ULL << 32), 0, 0});
  }
  return list;
}

array guildExperiments(RandomSource& r) {
  array list;
  for (int experiment = 0; experiment < 90; ++experiment) {
    array buckets;
    for (int64_t bucket = r.between(1, 4); bucket > 0; --bucket) {
      // The start is kept because the end is built from it: the range is never empty and ends at
      // 10000 at the latest, as 9000 + 1000.
      const int64_t start = r.between(0, 9000);
      buckets.push_back(array{r.between(-1, 5), array{object{{"s", start}, {"e", start + r.between(1, 1000)}}}});
    }
    array filters{array{r.below(1ULL << 32), array{array{r.below(1ULL << 32), array{r.between(1, 100000)}}}}};
    list.push_back(array{r.below(1ULL << 32), nullptr, r.between(0, 10), array{array{std::move(buckets), std::move(filters)}},
                         array{}, array{}, 0, 0});
  }
  return list;
}

// The settings message: online with a custom status, the guilds in the server list's folders.
std::string settingsProto(RandomSource& r, const World& world) {
  Discord::UserSettings settings;
  settings.mutable_versions()->set_client_version(14);
  settings.mutable_versions()->set_data_version(static_cast<std::uint32_t>(r.between(100, 9000)));
  settings.mutable_status()->mutable_status()->set_value("online");
  settings.mutable_status()->mutable_custom_status()->set_text(words(r, 4));
  std::size_t next = 0;
  // Walks the guilds once in generation order, so each lands in exactly one folder. The World must
  // therefore be complete before this is called; with no guilds, no folder is written.
  while (next < world.guilds.size()) {
    GuildFolder* folder = settings.mutable_guildfolders()->add_folders();
    // One folder in five groups two to six guilds; the rest hold a single one.
    const std::size_t size = r.chance(0.2) ? static_cast<std::size_t>(r.between(2, 6)) : 1;
    // The second test ends the last folder early when guilds run out: a folder of 6 with 4 guilds
    // left holds 4.
    for (std::size_t index = 0; index < size && next < world.guilds.size(); ++index, ++next) {
      // Ids are decimal strings in the World but numbers in the message. stoull throws if the text
      // does not start with a number.
      folder->add_guild_ids(std::stoull(world.guilds[next].id));
    }
    // Only a folder meant for several guilds gets an id, name and colour. The drawn size decides,
    // so a last folder cut down to one guild still gets them.
    if (size > 1) {
      folder->mutable_id()->set_value(r.between(1, 1LL << 31));
      folder->mutable_name()->set_value(name(r, ' '));
      folder->mutable_color()->set_value(static_cast<std::uint64_t>(r.between(0, 0xFFFFFF)));
    }
  }
  return ambrell::encodeUserSettings(settings);
}

}  // namespace

// Returns the serialized frame and the World it describes. Size is steered by an estimate, so the
// frame only comes near targetBytes, and the last guild can carry it past. A target below the size
// of the fixed parts gives a frame without guilds.
GeneratedReady generateReady(RandomSource& r, Snowflakes& ids, std::size_t targetBytes) {
  GeneratedReady ready;
  World& world = ready.world;
  world.people = makePeople(r, ids, kPopulation);
  // Made apart from the population, so the account has no index there and cannot turn up as a
  // friend, recipient or entry in users.
  world.account = makePeople(r, ids, 1).front();
  world.account.bot = false;

  // Indexed like world.people. It goes with the users list below: the flag prevents a second
  // entry, the list keeps the order of first meeting.
  std::vector<bool> listedUsers(kPopulation, false);
  std::vector<std::size_t> users;
  // Called for every person an object mentions by id among friends and private channels, so that
  // the client can find them in users.
  const auto listUser = [&](std::size_t person) {
    if (listedUsers[person]) return;
    listedUsers[person] = true;
    users.push_back(person);
  };

  array relationships;
  for (std::size_t index = 0; index < kFriends; ++index) {
    const std::size_t person = r.below(kPopulation);
    listUser(person);
    relationships.push_back(object{{"user_id", world.people[person].id},
                                   {"type", 1},
                                   {"nickname", nullptr},
                                   {"is_spam_request", false},
                                   {"id", world.people[person].id},
                                   {"since", randomDate(r)}});
  }

  array privateChannels;
  array readStates;
  for (std::size_t index = 0; index < kDirectMessages + kGroupDirectMessages; ++index) {
    const std::string id = ids.random(r);
    const std::string lastMessage = ids.random(r);
    // The first 90 indexes are direct messages, and 90 to 101 are groups.
    const bool group = index >= kDirectMessages;
    array recipients;
    std::size_t firstRecipient = 0;
    for (int64_t recipient = group ? r.between(2, 8) : 1; recipient > 0; --recipient) {
      const std::size_t person = r.below(kPopulation);
      // Remembers the first person drawn, who becomes the owner of a group or the partner in a
      // direct message.
      if (recipients.empty()) firstRecipient = person;
      listUser(person);
      recipients.push_back(value(world.people[person].id));
    }
    object channel{{"type", group ? 3 : 1}, {"recipient_ids", std::move(recipients)}, {"last_message_id", lastMessage},
                   {"is_spam", false},      {"id", id},                               {"flags", 0},
                   {"safety_warnings", array{}}};
    if (group) {
      channel["owner_id"] = world.people[firstRecipient].id;
      channel["name"] = textOrNull(r, 0.6, 2);
      channel["icon"] = nullptr;
    } else {
      // Stores the channel id with an index into world.people, so the partner can be looked up
      // without searching the frame.
      world.directMessages.push_back({id, firstRecipient});
    }
    if (r.chance(0.3)) channel["last_pin_timestamp"] = randomDate(r);
    privateChannels.push_back(std::move(channel));
    // In nine of ten channels the read state names the channel's own last message, so nothing is
    // unread. The rest carry the number 0 in place of an id string.
    readStates.push_back(object{{"mention_count", r.chance(0.2) ? r.between(1, 5) : 0},
                                {"last_pin_timestamp", "1970-01-01T00:00:00+00:00"},
                                {"last_message_id", r.chance(0.1) ? value(0) : value(lastMessage)},
                                {"id", id},
                                {"flags", 0}});
  }

  // These fields do not depend on the guilds. They are built early so that their size, mainly that
  // of the experiment tables, counts in the estimate before any guild is added.
  object tail{{"guild_join_requests", array{}},
              {"geo_ordered_rtc_regions", array{"rotterdam", "frankfurt", "madrid", "milan", "stockholm"}},
              {"friend_suggestion_count", 0},
              {"experiments", experiments(r)},
              {"guild_experiments", guildExperiments(r)},
              {"country_code", "DE"},
              {"consents", object{{"personalization", object{{"consented", true}}}}},
              {"connected_accounts", array{object{{"type", "github"},
                                                  {"id", std::to_string(r.below(100000000))},
                                                  {"name", world.account.username},
                                                  {"visibility", 1},
                                                  {"friend_sync", false},
                                                  {"show_activity", true},
                                                  {"verified", true},
                                                  {"two_way_link", false},
                                                  {"metadata_visibility", 0}}}},
              {"auth_session_id_hash", r.hex(44)},
              {"api_code_version", 1},
              {"user_settings", object{{"detect_platform_accounts", true}, {"status", "online"}}},
              {"sessions", array{object{{"status", "online"},
                                        {"session_id", r.hex(32)},
                                        {"client_info", object{{"version", 0}, {"os", "linux"}, {"client", "desktop"}}},
                                        {"activities", array{}}}}},
              {"analytics_token", r.hex(64)},
              {"notification_settings", object{{"flags", 16}}},
              {"auth", object{{"authenticator_types", array{2}}}},
              {"static_client_session_id", r.hex(36)}};

  // Guilds are added until the frame reaches its size; the settings message grows by a few bytes a guild.
  std::size_t estimate = boost::json::serialize(relationships).size() + boost::json::serialize(privateChannels).size() +
                         boost::json::serialize(readStates).size() + boost::json::serialize(tail).size() + 2048;
  // The extra byte is the comma between array elements.
  for (const std::size_t person : users) estimate += boost::json::serialize(readyUser(world.people[person])).size() + 1;
  array guilds;
  array mergedMembers;
  array guildSettings;
  // The size is checked before each guild, never within one, so a guild is added whole. The loop
  // ends because every pass raises the estimate.
  while (estimate < targetBytes) {
    GuildPieces pieces = guildPieces(r, ids, world, listedUsers);
    // Measured before the pieces are moved away below. The extra 24 bytes allow for separators
    // around the four parts.
    estimate += boost::json::serialize(pieces.guild).size() + boost::json::serialize(pieces.members).size() +
                boost::json::serialize(pieces.settings).size() + boost::json::serialize(pieces.readStates).size() + 24;
    // People first met in this guild enlarge the users array as well, so they count towards the
    // target.
    for (const std::size_t person : pieces.newUsers) {
      users.push_back(person);
      estimate += boost::json::serialize(readyUser(world.people[person])).size() + 1;
    }
    // Guild, member list and settings are pushed in the same pass, so entry i of merged_members
    // belongs to entry i of guilds.
    guilds.push_back(std::move(pieces.guild));
    mergedMembers.push_back(std::move(pieces.members));
    guildSettings.push_back(std::move(pieces.settings));
    for (auto& entry : pieces.readStates) readStates.push_back(std::move(entry));
  }

  // Written only now, when the list of people is final, in order of first meeting.
  array userObjects;
  for (const std::size_t person : users) userObjects.push_back(readyUser(world.people[person]));
  // The entries are evaluated from top to bottom, which fixes the order of the random draws among
  // them. settingsProto reads world.guilds, not the guilds array, so moving that array further
  // down does not affect it.
  object data{{"v", 9},
              {"user_settings_proto", settingsProto(r, world)},
              {"user_guild_settings", object{{"version", r.between(100, 5000)}, {"partial", false},
                                             {"entries", std::move(guildSettings)}}},
              {"user", currentUser(r, world.account)},
              {"users", std::move(userObjects)},
              {"tutorial", nullptr},
              {"session_type", "normal"},
              {"session_id", r.hex(32)},
              {"resume_gateway_url", "wss://gateway.example.invalid"},
              {"relationships", std::move(relationships)},
              {"read_state", object{{"version", r.between(100, 5000)}, {"partial", false}, {"entries", std::move(readStates)}}},
              {"private_channels", std::move(privateChannels)},
              {"merged_members", std::move(mergedMembers)},
              {"guilds", std::move(guilds)}};
  // None of the tail's keys occurs in data, so this adds fields after the existing ones and
  // overwrites nothing.
  for (auto& [key, entry] : tail) data[key] = std::move(entry);
  // Wraps the data in the gateway's envelope: op 0 is a dispatch, t its event name and s the
  // sequence number, 1 for this first event.
  ready.frame = boost::json::serialize(object{{"t", "READY"}, {"s", 1}, {"op", 0}, {"d", std::move(data)}});
  return ready;
}

}  // namespace tarnwick::bench
