/*
 * Checks how parts of a settings message become the records the gateway code works with: status
 * settings become a presence, and folders become guild folder items. The tests build protobuf
 * messages in memory and compare whole records, so a field that is wrongly filled or wrongly left
 * absent shows up. Much of the attention goes to the difference between an absent wrapper and one
 * that holds an empty or zero value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Ambrell/gateway/SettingsRecords.h"

using namespace ambrell;

namespace {

// Calling a `mutable_` accessor makes the group present even when the value is empty, so it is
// called only for a given argument. That keeps an absent text distinct from "".
StatusSettings statusSettings(std::optional<std::string> status, std::optional<std::string> customText) {
  StatusSettings settings;
  if (status) settings.mutable_status()->set_value(*status);
  if (customText) settings.mutable_custom_status()->set_text(*customText);
  return settings;
}

TEST(PresenceFromProtoStatus, TakesTheExactStatusTextAndElseOnline) {
  struct Case {
    std::optional<std::string> text;
    PresenceStatus expected;
  };
  // Matching is by exact, case-sensitive text: "dnd" is recognised, but "DND" falls back to online
  // just as an unknown word, an empty text or an absent status does.
  const std::vector<Case> cases = {
      {"idle", PresenceStatus::idle},       {"dnd", PresenceStatus::dnd},
      {"online", PresenceStatus::online},   {"offline", PresenceStatus::offline},
      {"invisible", PresenceStatus::invisible},
      {"DND", PresenceStatus::online},      {"away", PresenceStatus::online},
      {"", PresenceStatus::online},         {std::nullopt, PresenceStatus::online},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.value_or("(absent)"));
    const Presence presence = presenceFromProtoStatus(statusSettings(c.text, std::nullopt), "42");
    EXPECT_EQ(presence.user_id, "42");
    EXPECT_EQ(presence.status, c.expected);
    // The status is repeated for the desktop client alone; the other clients stay at their
    // defaults.
    EXPECT_EQ(presence.client_status, (PresenceClientStatus{.desktop = c.expected}));
    EXPECT_TRUE(presence.activities.empty());
  }
}

TEST(PresenceFromProtoStatus, ACustomStatusBecomesTheOneCustomStatusActivity) {
  // The empty text is tried as well because the presence of the custom status decides, not its
  // length: "" still yields an activity, with an empty state.
  for (const std::string text : {"brb", ""}) {
    SCOPED_TRACE("custom status text \"" + text + "\"");
    StatusSettings settings = statusSettings("dnd", text);
    // Neither the emoji nor the expiry is carried over.
    settings.mutable_custom_status()->set_emoji_name("🍵");
    settings.mutable_custom_status()->set_expires_at_ms(1700000000000);
    const Presence presence = presenceFromProtoStatus(settings, "42");

    EXPECT_EQ(presence.status, PresenceStatus::dnd);
    EXPECT_EQ(presence.client_status, (PresenceClientStatus{.desktop = PresenceStatus::dnd}));
    const Activity expected{.name = "Custom Status", .type = ActivityType::custom, .created_at = 0, .state = text};
    EXPECT_EQ(presence.activities, std::vector<Activity>{expected});
  }
}

TEST(GuildFoldersFromSettings, BuildsEachFolderFromWhatItHolds) {
  Discord::UserSettings settings;
  GuildFolder& loose = *settings.mutable_guildfolders()->add_folders();
  loose.add_guild_ids(5);
  // The largest unsigned id does not fit a signed 64-bit number, so it would come out as "-1" if
  // it passed through one on its way to text.
  loose.add_guild_ids(std::numeric_limits<uint64_t>::max());
  GuildFolder& games = *settings.mutable_guildfolders()->add_folders();
  games.mutable_id()->set_value(42);
  games.mutable_name()->set_value("Games");
  games.mutable_color()->set_value(255);
  GuildFolder& negative = *settings.mutable_guildfolders()->add_folders();
  // An empty name that is present stays "", unlike the first folder's absent name, and the signed
  // id keeps its minus sign.
  negative.mutable_id()->set_value(-5);
  negative.mutable_name()->set_value("");

  const std::vector<GuildFolderItem> expected = {
      {.id = std::nullopt, .name = std::nullopt, .guild_ids = {"5", "18446744073709551615"}, .color = std::nullopt},
      {.id = "42", .name = "Games", .guild_ids = {}, .color = 255},
      {.id = "-5", .name = "", .guild_ids = {}, .color = std::nullopt},
  };
  EXPECT_EQ(guildFoldersFromSettings(settings), expected);
  EXPECT_TRUE(guildFoldersFromSettings(Discord::UserSettings()).empty());
}

TEST(GuildFolderItemFromProto, KeepsColoursOfTheSignedRangeAndLeavesLargerOnesAbsent) {
  struct Case {
    uint64_t stored;
    std::optional<int64_t> expected;
  };
  // The stored colour is unsigned and the record's is signed. 9223372036854775807 is kept, while
  // one more has no signed counterpart and becomes absent instead of wrapping to a negative
  // colour.
  constexpr int64_t largest = std::numeric_limits<int64_t>::max();
  const std::vector<Case> cases = {
      {0, 0},
      {static_cast<uint64_t>(largest), largest},
      {static_cast<uint64_t>(largest) + 1, std::nullopt},
      {std::numeric_limits<uint64_t>::max(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    GuildFolder folder;
    folder.mutable_color()->set_value(c.stored);
    EXPECT_EQ(guildFolderItemFromProto(folder).color, c.expected);
  }
}

}  // namespace
