// The IDENTIFY payload of a user account and of a bot, as it goes on the wire.
#include <gtest/gtest.h>

#include "AmbrellCore/config/AmbrellConfig.h"
#include "tests/AmbrellCore/gateway/SocketHarness.h"
#include "tests/support/ConfigOverride.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

// Fixes the properties that would otherwise depend on the machine or the build, so that the
// payload can be compared as text. `os` is not set here; the expected text has "Linux" for it.
void setKnownIdentity(AmbrellConfig& config) {
  GatewayConnProperties properties;
  properties.browser = "Chrome";
  properties.release_channel = "stable";
  properties.client_version = "0.1.0";
  properties.os_version = "6.1.0-18-amd64";
  properties.os_arch = "x86_64";
  properties.system_locale = "en-GB";
  config.properties = properties;
}

const std::string kProperties =
    R"({"os":"Linux","browser":"Chrome","release_channel":"stable","client_version":"0.1.0",)"
    R"("os_version":"6.1.0-18-amd64","os_arch":"x86_64","system_locale":"en-GB"})";
const std::string kPresence = R"({"since":0,"activities":[],"status":"online","afk":false})";

// Whether `intents` has a value decides the form: without one the payload carries client_state and
// capabilities, with one it carries intents instead. An empty set still counts as a value and is
// written as 0, and a bit that no intent names is passed through: 1 << 17 gives 131072.
TEST(RobustWebSocketIdentify, UserAccountsAndBotsIdentifyByteForByte) {
  // Appended piece by piece: GCC 12 warns falsely (-Warray-bounds) about `std::string(…) + … + …` here.
  std::string start = R"({"op":2,"d":{"token":")";
  start += kSocketToken;
  start += R"(","properties":)";
  start += kProperties;
  start += R"(,"compress":false,"presence":)";
  start += kPresence;
  const struct {
    const char* name;
    std::optional<Intents> intents;
    std::string frame;
  } cases[] = {
      {"user account", std::nullopt,
       start +
           R"(,"client_state":{"api_code_version":0,"guild_versions":{},"highest_last_message_id":"0",)"
           R"("private_channels_version":"0","read_state_version":0,"user_guild_settings_version":-1,)"
           R"("user_settings_version":-1},"capabilities":8189}})"},
      {"bot", Intents::guilds | Intents::messages, start + R"(,"intents":513}})"},
      {"bot without intents", Intents(), start + R"(,"intents":0}})"},
      {"bot with a bit of no intent", Intents(1 << 17), start + R"(,"intents":131072}})"},
  };
  for (const auto& [name, intents, frame] : cases) {
    SCOPED_TRACE(name);
    // The structured binding is copied into a capture of its own, as C++17 does not allow
    // capturing it directly. The override has to be in place before hello, which triggers
    // IDENTIFY.
    ConfigOverride config([intents = intents](AmbrellConfig& c) {
      setKnownIdentity(c);
      c.intents = intents;
    });
    SocketHarness harness;
    harness.hello();
    ASSERT_EQ(harness.connection().sent.size(), 1u);
    EXPECT_EQ(harness.connection().sent.at(0), frame);
  }
}

// The override is made after the socket exists, so the second result shows that intents are looked
// up at each call and not kept from construction.
TEST(RobustWebSocketIdentify, TheConfigurationIsReadAtEachIdentify) {
  SocketHarness harness;
  EXPECT_FALSE(harness.socket->getIdentify().intents.has_value());
  ConfigOverride config([](AmbrellConfig& c) { c.intents = Intents::guilds; });
  const GatewayIdentify identify = harness.socket->getIdentify();
  EXPECT_EQ(identify.intents, Intents::guilds);
  EXPECT_FALSE(identify.client_state.has_value());
  EXPECT_EQ(identify.token.reveal(), kSocketToken);
}

}  // namespace
