/*
 * Pins how a configuration turns its fields into the REST and gateway addresses, how the shared
 * default is swapped, and how the client identity and the intent set are written as JSON. The
 * address test changes one config step by step, so each expectation depends on the assignments
 * above it. The default outlives a single test, which is why the test that replaces it puts the
 * old value back. The wire checks compare whole strings, because key order counts as much as
 * content.
 */
#include <gtest/gtest.h>

#include <sys/utsname.h>

#include <QByteArray>

#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/config/AmbrellConfig.h"

using namespace ambrell;

namespace {

TEST(AmbrellConfig, AddressesForAUserAccountAndABot) {
  AmbrellConfig config = AmbrellConfig::builtIn();
  EXPECT_EQ(config.baseURL.toString(), "https://discord.com/");
  EXPECT_EQ(config.cdnURL, "https://cdn.discordapp.com/");
  EXPECT_FALSE(config.isBot());
  EXPECT_EQ(config.version(), 9);
  EXPECT_EQ(config.restBase().toString(), "https://discord.com/api/v9");
  EXPECT_EQ(config.gateway(), "wss://gateway.discord.gg/?v=9&encoding=json&compress=zlib-stream");

  // Only the compress parameter goes. The flag stays off from here on, so the later gateway
  // addresses lack it too.
  config.streamCompression = false;
  EXPECT_EQ(config.gateway(), "wss://gateway.discord.gg/?v=9&encoding=json");

  config.intents = Intents();  // an empty set still makes a bot
  EXPECT_TRUE(config.isBot());
  EXPECT_EQ(config.version(), 10);
  EXPECT_EQ(config.restBase().toString(), "https://discord.com/api/v10");

  // An explicit version wins over the one derived from the account kind: intents are still set,
  // which alone gives 10, yet both addresses now carry 8.
  config.explicitVersion = 8;
  EXPECT_EQ(config.restBase().toString(), "https://discord.com/api/v8");
  EXPECT_EQ(config.gateway(), "wss://gateway.discord.gg/?v=8&encoding=json");

  // Tests point the library at loopback the same way.
  config.baseURL = QUrl("http://127.0.0.1:4321/");
  EXPECT_EQ(config.restBase().toString(), "http://127.0.0.1:4321/api/v8");
}

TEST(AmbrellConfig, TheDefaultIsReplaceableAndReadAsACopy) {
  const AmbrellConfig original = AmbrellConfig::default_();
  AmbrellConfig changed = original;
  changed.cdnURL = "http://127.0.0.1:1/";
  AmbrellConfig::setDefault(changed);
  EXPECT_EQ(AmbrellConfig::default_().cdnURL, "http://127.0.0.1:1/");
  // Puts the default back for tests that run later in the same process. The check above is an
  // EXPECT, which does not leave the test on failure, so this line is still reached.
  AmbrellConfig::setDefault(original);
  EXPECT_EQ(AmbrellConfig::default_().cdnURL, "https://cdn.discordapp.com/");
}

TEST(GatewayConnProperties, WritesItsKeysInOrderAndLeavesAbsentOnesOut) {
  const JSONEncoder encoder;
  GatewayConnProperties minimal;
  minimal.browser = "Chrome";
  EXPECT_EQ(encoder.encode(minimal), R"({"os":"Linux","browser":"Chrome"})");

  GatewayConnProperties full = minimal;
  // Empty is not absent: this is written as "device":"", while the minimal record has no device
  // key at all.
  full.device = "";
  full.release_channel = "stable";
  full.client_version = "0.1.0";
  full.os_version = "6.1.0";
  full.os_arch = "x86_64";
  full.system_locale = "de-DE";
  full.client_build_number = 1234;
  const std::string json = encoder.encode(full);
  EXPECT_EQ(json,
            R"({"os":"Linux","browser":"Chrome","device":"","release_channel":"stable","client_version":"0.1.0",)"
            R"("os_version":"6.1.0","os_arch":"x86_64","system_locale":"de-DE","client_build_number":1234})");
  // Base64 over the exact bytes, so a changed key order or an added space would alter this text as
  // well.
  EXPECT_EQ(QByteArray::fromStdString(json).toBase64().toStdString(),
            "eyJvcyI6IkxpbnV4IiwiYnJvd3NlciI6IkNocm9tZSIsImRldmljZSI6IiIsInJlbGVhc2VfY2hhbm5lbCI6InN0YWJsZSIsImNsaWVud"
            "F92ZXJzaW9uIjoiMC4xLjAiLCJvc192ZXJzaW9uIjoiNi4xLjAiLCJvc19hcmNoIjoieDg2XzY0Iiwic3lzdGVtX2xvY2FsZSI6ImRlLU"
            "RFIiwiY2xpZW50X2J1aWxkX251bWJlciI6MTIzNH0=");
}

TEST(GatewayConnProperties, TheBuiltInIdentityDescribesThisMachine) {
  const GatewayConnProperties properties = AmbrellConfig::builtIn().properties;
  utsname system{};
  ASSERT_EQ(uname(&system), 0);
  EXPECT_EQ(properties.os, PropertiesOS::linux_);
  EXPECT_EQ(properties.browser, "Chrome");
  EXPECT_EQ(properties.release_channel, "stable");
  EXPECT_EQ(properties.os_version, std::string(system.release));
  EXPECT_EQ(properties.os_arch, std::string(system.machine));
  EXPECT_FALSE(properties.device);
  ASSERT_TRUE(properties.client_version);
  EXPECT_FALSE(properties.client_version->empty());
  ASSERT_TRUE(properties.system_locale);
  // The locale must not use the underscore form: "de-DE" passes, "de_DE" fails.
  EXPECT_EQ(properties.system_locale->find('_'), std::string::npos);
}

TEST(Intents, FlagsCompositesAndWireForm) {
  const Intents members[] = {Intents::guilds,        Intents::guildMembers, Intents::guildBans,   Intents::emoteSticker,
                             Intents::integrations,  Intents::webhooks,     Intents::guildInvites, Intents::voiceStates,
                             Intents::presences,     Intents::messages,     Intents::reactions,   Intents::msgTyping,
                             Intents::directMsgs,    Intents::dmReactions,  Intents::dmMsgTyping, Intents::messageContent,
                             Intents::scheduledEvt,  Intents::autoModCfg,   Intents::autoModExec};
  // Collects the members one at a time; the disjoint check must come before the insert, or each
  // member would collide with itself.
  Intents seen;
  for (const Intents member : members) {
    EXPECT_EQ(__builtin_popcountll(uint64_t(member.rawValue)), 1);
    EXPECT_TRUE(seen.isDisjoint(member));
    seen.insert(member);
    EXPECT_TRUE(Intents::all.contains(member));
  }
  EXPECT_EQ(seen, Intents::all);
  // 33026 is 32768 + 256 + 2, that is bits 15, 8 and 1.
  EXPECT_EQ(Intents::privileged.rawValue, 33026);
  EXPECT_TRUE(Intents::privileged.isDisjoint(Intents::unprivileged));
  EXPECT_EQ(Intents::privileged | Intents::unprivileged, Intents::all);

  const JSONEncoder encoder;
  // The set is written as a bare number: guilds is 1 and messages 512, together 513.
  EXPECT_EQ(encoder.encode(Intents::guilds | Intents::messages), "513");
  // Bit 17 belongs to no named member, yet it must survive union, subtraction and encoding.
  // Subtracting guilds, which is not in the set, leaves 1 << 17 = 131072 unchanged.
  const Intents withUnnamedBit(int64_t{1} << 17);
  EXPECT_EQ((withUnnamedBit | Intents::guilds).rawValue, (1 << 17) | 1);
  EXPECT_EQ(encoder.encode(withUnnamedBit - Intents::guilds), "131072");
}

}  // namespace
