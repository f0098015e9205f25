/*
 * Turns the protobuf settings message into Base64 text and back, and pins the exact bytes of a
 * message that carries a status alone. Messages come from protobuf text form or from
 * statusOnlySettings, then go through the encoder or serializer and are compared with the message
 * read back or with hexadecimal bytes. Decoding failures are told apart by the error's kind. The
 * byte limit is either passed to the decoder or taken from the shared default configuration, which
 * one test changes and puts back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>

#include "Ambrell/settings/SettingsDecodingError.h"
#include "Ambrell/settings/StatusOnlySettings.h"
#include "Ambrell/settings/UserSettingsCoding.h"
#include "AmbrellCore/config/AmbrellConfig.h"
#include "tests/Ambrell/settings/WireBytes.h"

using namespace ambrell;
using namespace settings_test;
using google::protobuf::util::MessageDifferencer;

namespace {

constexpr const char* onlineRootText = "WgoKCAoGb25saW5l";  // 5A 0A 0A 08 0A 06 "online", 12 bytes

// Settings as an account might hold them, with fields a newer service adds.
Discord::UserSettings realisticSettings() {
  Discord::UserSettings settings;
  // The values sit where a lossy conversion would show: four-byte UTF-8 written as octal escapes,
  // a negative folder id, a color of 2^64 - 1, guild ids above 2^53, and an empty but present
  // passwordless message. The second folder sets no id, so absence can be checked too.
  parseText(R"(
      versions { client_version: 14 server_version: 7 data_version: 1093 }
      status {
        status { value: "dnd" }
        custom_status { text: "brb, lunch \360\237\215\234" emoji_name: "\360\237\215\234" expires_at_ms: 1717000000000 }
        show_current_game { value: true }
      }
      guildFolders {
        folders {
          guild_ids: [1008571101203349514, 613425648685547541]
          id { value: -4817293 } name { value: "Gaming" } color { value: 18446744073709551615 }
        }
        folders { guild_ids: 81384788765712384 }
        guild_positions: [1008571101203349514, 613425648685547541, 81384788765712384]
      }
      appearance { theme: DARK developer_mode: true }
      privacySettings {
        restricted_guild_ids: 613425648685547541 default_guilds_restricted: true passwordless {}
        friend_source_flags { value: 14 } default_guilds_activity_restricted: ON_FOR_LARGE_GUILDS
      }
      localization { locale { value: "de" } timezone_offset { value: -120 } })",
            settings);
  // Text form names schema fields, so unknown ones are added by reflection: number 17 at the root
  // and number 4 inside status, to cover a nested message as well.
  settings.GetReflection()->MutableUnknownFields(&settings)->AddLengthDelimited(17, "later");
  StatusSettings& status = *settings.mutable_status();
  status.GetReflection()->MutableUnknownFields(&status)->AddVarint(4, 1);
  return settings;
}

TEST(UserSettingsCoding, RoundTripsRealisticSettingsThroughBase64) {
  const Discord::UserSettings settings = realisticSettings();
  const std::string text = encodeUserSettings(settings);

  const Discord::UserSettings decoded = decodeUserSettings(text);
  // Equals compares unknown fields too, so dropping either added field fails here.
  EXPECT_TRUE(MessageDifferencer::Equals(decoded, settings)) << decoded.DebugString();
  EXPECT_EQ(encodeUserSettings(decoded), text);

  // What the gateway session reads of it.
  EXPECT_EQ(decoded.status().status().value(), "dnd");
  EXPECT_EQ(decoded.status().custom_status().text(), "brb, lunch \xF0\x9F\x8D\x9C");
  ASSERT_EQ(decoded.guildfolders().folders_size(), 2);
  const GuildFolder& gaming = decoded.guildfolders().folders(0);
  EXPECT_EQ(gaming.id().value(), -4817293);
  EXPECT_EQ(gaming.color().value(), UINT64_MAX);
  EXPECT_EQ(gaming.guild_ids(1), 613425648685547541u);
  EXPECT_FALSE(decoded.guildfolders().folders(1).has_id());
  EXPECT_EQ(decoded.GetReflection()->GetUnknownFields(decoded).field(0).length_delimited(), "later");
  EXPECT_EQ(decoded.status().GetReflection()->GetUnknownFields(decoded.status()).field(0).varint(), 1u);
}

TEST(UserSettingsCoding, EmptyTextIsTheEmptyRoot) {
  EXPECT_EQ(decodeUserSettings("").ByteSizeLong(), 0u);
  EXPECT_EQ(encodeUserSettings(Discord::UserSettings()), "");
}

TEST(UserSettingsCoding, RejectsBadTextWithItsKind) {
  using Kind = SettingsDecodingError::Kind;
  // The 4000 exclamation marks are outside the Base64 alphabet, so getting tooLarge instead of
  // invalidBase64 shows that size is judged first. "/w==" is valid Base64 for the single byte FF,
  // a varint that never ends and therefore no message.
  const struct {
    const char* name;
    std::string text;
    std::size_t limit;
    Kind kind;
  } cases[] = {
      {"white space inside", "WgoK CAoGb25saW5l", 64, Kind::invalidBase64},
      {"padding left out", "CAE", 64, Kind::invalidBase64},
      {"URL-safe alphabet", "-_8A", 64, Kind::invalidBase64},
      {"one byte over the limit", onlineRootText, 11, Kind::tooLarge},
      {"far over the limit, not decoded first", std::string(4000, '!'), 16, Kind::tooLarge},
      {"bytes that are no message", "/w==", 64, Kind::invalidMessage},
  };
  for (const auto& [name, text, limit, kind] : cases) {
    SCOPED_TRACE(name);
    try {
      decodeUserSettings(text, limit);
      ADD_FAILURE() << "decoded";
    } catch (const SettingsDecodingError& error) {
      EXPECT_EQ(error.kind(), kind);
      // The description must not quote the input. Every text here is non-empty; an empty one would
      // be found at position 0 and fail the check.
      EXPECT_EQ(error.description().find(text), std::string::npos);
    }
  }
  // The limit is inclusive and counts decoded bytes: this text has 16 characters but decodes to 12
  // bytes, so 12 is enough.
  EXPECT_EQ(decodeUserSettings(onlineRootText, 12).status().status().value(), "online");
}

TEST(UserSettingsCoding, LimitComesFromTheConfiguration) {
  const AmbrellConfig original = AmbrellConfig::default_();
  EXPECT_EQ(original.maxSettingsBytes, 4u * 1024 * 1024);
  AmbrellConfig small = original;
  small.maxSettingsBytes = 11;
  AmbrellConfig::setDefault(small);
  EXPECT_THROW(decodeUserSettings(onlineRootText), SettingsDecodingError);
  // The default is shared state, so it is restored before the test ends. EXPECT_THROW above lets
  // the test continue after a failure, whereas an ASSERT would return with the limit still at 11.
  AmbrellConfig::setDefault(original);
  EXPECT_NO_THROW(decodeUserSettings(onlineRootText));
}

TEST(UserSettingsCoding, WritesNegativeZeroVolumesAsZero) {
  Discord::UserSettings settings;
  parseText("audioContextSettings { user { key: 5 value { muted: true volume: -0.0 } } stream { key: 7 value { volume: -0.0 } } }",
            settings);
  // Neither volume is written: the user value holds just 08 01 for muted, and the stream value is
  // empty (12 00).
  EXPECT_EQ(hexOf(serializeUserSettings(settings)),
            "82 01 1C 0A 0D 09 05 00 00 00 00 00 00 00 12 02 08 01 12 0B 09 07 00 00 00 00 00 00 00 12 00");
  EXPECT_TRUE(std::signbit(settings.audiocontextsettings().user().at(5).volume()));  // the caller's value is left alone

  // Parsing clears the message first, so the stream entry is gone. NaN is not zero and must be
  // kept, as the little-endian float 7FC00000 after tag 15.
  parseText("audioContextSettings { user { key: 5 value { volume: nan } } }", settings);
  EXPECT_EQ(hexOf(serializeUserSettings(settings)), "82 01 12 0A 10 09 05 00 00 00 00 00 00 00 12 05 15 00 00 C0 7F");
  EXPECT_TRUE(std::isnan(decodeUserSettings(encodeUserSettings(settings)).audiocontextsettings().user().at(5).volume()));
}

TEST(StatusOnlySettings, HoldsOnlyTheStatus) {
  // Lengths grow with the custom status: "online" alone takes 10 bytes (0A), and "brb" adds 7,
  // giving 17 (11). An empty string differs from nullopt by the trailing 12 00.
  const struct {
    const char* status;
    std::optional<std::string_view> customStatus;
    const char* wire;
  } cases[] = {
      {"online", std::nullopt, "5A 0A 0A 08 0A 06 6F 6E 6C 69 6E 65"},
      {"online", "brb", "5A 11 0A 08 0A 06 6F 6E 6C 69 6E 65 12 05 0A 03 62 72 62"},
      {"idle", "", "5A 0A 0A 06 0A 04 69 64 6C 65 12 00"},  // a custom status without text is still sent
  };
  for (const auto& [status, customStatus, wire] : cases) {
    SCOPED_TRACE(status);
    EXPECT_EQ(hexOf(serializeUserSettings(statusOnlySettings(status, customStatus))), wire);
  }
  EXPECT_EQ(encodeUserSettings(statusOnlySettings("online", std::nullopt)), onlineRootText);
}

}  // namespace
