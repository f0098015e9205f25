/*
 * Decodes the READY fixture, then the settings message carried inside it as text, and checks that
 * both speak of the same guilds.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Ambrell/settings/UserSettingsCoding.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "tests/support/Fixtures.h"

using namespace ambrell;

namespace {

// The session tests and benchmarks start from this READY; its settings text must be a real settings
// message that speaks of the same guilds.
TEST(ReadyFixture, ItsSettingsTextIsASettingsMessageAboutItsGuilds) {
  const auto incoming = JSONDecoder().decode<GatewayIncoming>(tarnwick::test::readFixture("gateway/ready-user.json"));
  const ReadyEvt& ready = std::get<GatewayIncoming::UserReady>(incoming.data).value;
  const Discord::UserSettings settings = decodeUserSettings(ready.user_settings_proto);

  EXPECT_EQ(settings.status().status().value(), "dnd");
  EXPECT_EQ(settings.status().custom_status().text(), "exam week, back on friday");

  std::set<std::string> readyGuilds;
  for (const auto& guild : ready.guilds) readyGuilds.insert(guild.id);
  std::set<std::string> folderGuilds;
  const auto& folders = settings.guildfolders().folders();
  ASSERT_EQ(folders.size(), 3);
  EXPECT_EQ(folders[0].name().value(), "Study");
  EXPECT_TRUE(folders[0].has_id());
  // The fixture holds a folder with an id and one without, so tests that start from it meet both
  // forms.
  EXPECT_FALSE(folders[1].has_id());
  for (const auto& folder : folders) {
    // Settings store guild ids as 64-bit numbers and READY as strings, so they are turned into
    // decimal text before comparing. As sets, order and repeats do not count, but a guild missing
    // on either side fails.
    for (uint64_t id : folder.guild_ids()) folderGuilds.insert(std::to_string(id));
  }
  EXPECT_EQ(folderGuilds, readyGuilds);
}

}  // namespace
