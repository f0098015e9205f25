// The server rail's entries from the session's guilds and the user's server list, and the
// direct-message pseudo guild.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <QColor>

#include "app/navigation/DMGuild.h"
#include "app/shell/ServerListItem.h"

namespace tarnwick {
namespace {

using ambrell::GuildFolderItem;
using ambrell::PreloadedGuild;

// A guild joined `day` days after the epoch.
PreloadedGuild guild(const std::string& id, const std::string& name, int day) {
  PreloadedGuild guild;
  guild.id = id;
  guild.properties.id = id;
  guild.properties.name = name;
  // Equal days give exactly equal dates, which the tie between guilds 4 and 5 below depends on.
  guild.joined_at = ambrell::Date(std::chrono::days(day));
  return guild;
}

// Keyed by guild id; of two guilds with one id, the later replaces the earlier.
ambrell::IDMap<PreloadedGuild> cacheOf(const std::vector<PreloadedGuild>& guilds) {
  ambrell::IDMap<PreloadedGuild> cache;
  for (const auto& each : guilds) cache[each.id] = each;
  return cache;
}

GuildFolderItem folder(std::optional<std::string> id, std::optional<std::string> name, std::vector<std::string> ids,
                       std::optional<int64_t> color = std::nullopt) {
  return GuildFolderItem{std::move(id), std::move(name), std::move(ids), color};
}
// The missing id is what makes an entry a guild on its own, even when it lists several guild ids;
// the cases below use that to name guilds that must not be shown.
GuildFolderItem standalone(std::vector<std::string> ids) { return folder(std::nullopt, std::nullopt, std::move(ids)); }

// "guild 3" for a guild on its own, "folder 'name' [1 2] #rrggbb" for a folder (its colour, or
// "accent" without one), "(id)" after each entry: the entry's id.
std::string describe(const ServerListItem& item) {
  std::string text;
  if (const auto* single = item.guild()) {
    text = "guild " + single->id;
  } else {
    // An item holds either a guild or a folder, so a null guild() is what allows folder() to be
    // dereferenced here.
    const GuildFolder& entry = *item.folder();
    text = "folder '" + entry.name.toStdString() + "' [";
    for (std::size_t i = 0; i < entry.guilds.size(); ++i) text += (i ? " " : "") + entry.guilds[i].id;
    // Tests whether a colour is present, not its value, so black prints as "#000000" and not as
    // "accent".
    text += "] " + (entry.color ? entry.color->name().toStdString() : std::string("accent"));
  }
  return text + " (" + item.id() + ")";
}

// Whole lists are compared as text, which checks order and count together and makes a mismatch
// readable.
std::vector<std::string> describe(const std::vector<ServerListItem>& items) {
  std::vector<std::string> lines;
  for (const auto& item : items) lines.push_back(describe(item));
  return lines;
}

TEST(ServerListItems, GuildsNoEntryNamesComeFirstNewestFirstThenTheEntriesInTheUsersOrder) {
  // Joined: 1 on day 10, 2 on day 30, 3 on day 20, 4 and 5 both on day 5 (map order: 4 before 5).
  const auto cache = cacheOf({guild("1", "A", 10), guild("2", "B", 30), guild("3", "C", 20), guild("4", "D", 5),
                              guild("5", "E", 5)});
  // In the second row the entries name 2, 3 and 1, which leaves 4 and 5. They lead the list
  // although they joined first of all, and only then come the entries. Naming a guild is enough to
  // keep it out of that leading group, even if its entry does not show it: {"1", "2"} without an
  // id shows 1 and hides 2, and {"9", "1"} shows nothing, so 1 is absent too. This is why many
  // rows end with entries that only use up the remaining guilds.
  const struct {
    const char* what;
    std::vector<GuildFolderItem> folders;
    std::vector<std::string> expected;
  } cases[] = {
      {"no server list: every guild, newest first, equal dates in map order",
       {},
       {"guild 2 (2)", "guild 3 (3)", "guild 1 (1)", "guild 4 (4)", "guild 5 (5)"}},
      {"a guild no entry names goes before every entry, whatever its date",
       {standalone({"2"}), folder("f", "Hobbies", {"3", "1"}, 0x9b59b6)},
       {"guild 4 (4)", "guild 5 (5)", "guild 2 (2)", "folder 'Hobbies' [3 1] #9b59b6 (3)"}},
      {"an entry without an id shows its first guild only; the second is shown nowhere",
       {standalone({"1", "2"}), standalone({"3"}), standalone({"4"}), standalone({"5"})},
       {"guild 1 (1)", "guild 3 (3)", "guild 4 (4)", "guild 5 (5)"}},
      {"an entry without an id whose first guild is unknown, or with no guild, shows nothing",
       {standalone({"9", "1"}), standalone({}), standalone({"2", "3", "4", "5"})},
       {"guild 2 (2)"}},
      {"a folder whose guilds are all unknown stays, empty, with the empty id and name",
       {folder("f", std::nullopt, {"8", "9"}), folder("g", std::nullopt, {}), standalone({"1", "2", "3", "4", "5"})},
       {"folder '' [] accent ()", "folder '' [] accent ()", "guild 1 (1)"}},
      {"a folder without a name takes its known guilds' names; an empty name stays empty",
       {folder("f", std::nullopt, {"1", "9", "2"}), folder("g", "", {"3"}), standalone({"4", "5"})},
       {"folder 'A, B' [1 2] accent (1)", "folder '' [3] accent (3)", "guild 4 (4)"}},
      {"colour 0 is black; only a missing colour is the accent",
       {folder("f", "x", {"1"}, 0), folder("g", "y", {"2"}, 0xff8000), folder("h", "z", {"3"}),
        standalone({"4", "5"})},
       {"folder 'x' [1] #000000 (1)", "folder 'y' [2] #ff8000 (2)", "folder 'z' [3] accent (3)", "guild 4 (4)"}},
      {"a guild alone may also lead a folder: both entries show, with one id",
       {standalone({"1"}), folder("f", "F", {"1", "2"}), standalone({"3"}), standalone({"4"}), standalone({"5"})},
       {"guild 1 (1)", "folder 'F' [1 2] accent (1)", "guild 3 (3)", "guild 4 (4)", "guild 5 (5)"}},
  };
  for (const auto& each : cases) {
    // The id in brackets is that of the first known guild: [3 1] gives (3), and a folder without
    // known guilds gives (). Ids can therefore repeat, as with two empty folders or a guild that
    // also leads a folder, and code keyed by them must allow for it. EXPECT lets the remaining
    // rows run after a mismatch.
    EXPECT_EQ(describe(serverListItems(cache, each.folders)), each.expected) << each.what;
  }
}

TEST(ServerListItems, WithoutGuildsOnlyFolderEntriesRemain) {
  EXPECT_TRUE(serverListItems({}, {}).empty());
  // Guild 1 is unknown here: the entry without an id disappears, while the folder stays with an
  // empty list.
  EXPECT_EQ(describe(serverListItems({}, {standalone({"1"}), folder("f", "F", {"1"})})),
            (std::vector<std::string>{"folder 'F' [] accent ()"}));
}

TEST(DMGuild, IsThePseudoGuildAtMeWithTheSessionsDirectMessagesAsTheyAreNow) {
  ambrell::CachedState cache;
  for (const char* id : {"10", "11", "12"}) {
    ambrell::Channel channel;
    channel.id = id;
    channel.type = ambrell::ChannelType::dm;
    cache.dms.push_back(channel);
  }
  // A real guild beside the direct messages, to show that nothing of it gets into the pseudo
  // guild: the channel list below must hold the three direct messages alone.
  cache.guilds["1"] = guild("1", "A", 1);

  const PreloadedGuild dms = makeDMGuild(cache);
  EXPECT_EQ(dms.id, "@me");
  EXPECT_EQ(dms.properties.id, "@me");
  EXPECT_EQ(dms.properties.name, "DMs");
  EXPECT_EQ(dms.properties.owner_id, "");
  EXPECT_TRUE(dms.properties.features.empty());
  EXPECT_FALSE(dms.properties.joined_at.has_value());
  EXPECT_FALSE(dms.properties.icon.has_value());
  EXPECT_FALSE(dms.properties.premium_progress_bar_enabled);
  EXPECT_EQ(dms.version, 0);
  // The guild's own joined_at is a separate field from properties.joined_at: this one holds the
  // distant past, while the other has no value.
  EXPECT_EQ(dms.joined_at, ambrell::distantPast());
  EXPECT_EQ(dms.member_count, 0);
  EXPECT_TRUE(dms.roles.empty());
  EXPECT_TRUE(dms.emojis.empty());
  EXPECT_TRUE(dms.stickers.empty());
  std::vector<std::string> channelIDs;
  for (const auto& channel : dms.channels) channelIDs.push_back(channel.id);
  // Compared as a list, so the channels must also keep the order they have in the cache.
  EXPECT_EQ(channelIDs, (std::vector<std::string>{"10", "11", "12"}));

  // After one of the three is removed, a second call must give two channels; a result remembered
  // from the first call would still have three.
  cache.dms.pop_back();
  EXPECT_EQ(makeDMGuild(cache).channels.size(), 2u) << "built afresh each time";
}

}  // namespace
}  // namespace tarnwick
