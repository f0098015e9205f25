/*
 * Checks the binary form of the settings messages against listed hex: a table of vectors that must
 * encode and decode exactly, and a set of malformed roots that must be refused. A vector is built
 * once from its text form and encoded, and once from bytes, decoded and encoded again, and both
 * ways must end at the same hex. The first test uses the generated classes directly, so that each
 * part of the schema can be tried without the root around it. The second passes Base64 text to
 * decodeUserSettings and looks at the error it throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <google/protobuf/util/message_differencer.h>

#include "Ambrell/settings/AllGuildSettings.pb.h"
#include "Ambrell/settings/FavoriteGIFs.pb.h"
#include "Ambrell/settings/SettingsDecodingError.h"
#include "Ambrell/settings/UserSettings.pb.h"
#include "Ambrell/settings/UserSettingsCoding.h"
#include "AmbrellCore/util/Base64.h"
#include "tests/Ambrell/settings/WireBytes.h"

using namespace ambrell;
using namespace settings_test;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;

namespace {

// One message of the schema and its binary form. `fields` is the message in text form; `wire` is how
// it is written, followed by the `unknown` fields that a decoded message keeps, and `input`, when
// given, is other bytes that decode to the same message (merged, reordered, unpacked or with unknown
// fields first).
struct WireVector {
  // Goes into the failure trace, which is the only way to tell which row of the table failed,
  // since all rows share the same assertions.
  const char* name;
  // Points at the default instance of a generated class, which protobuf owns and keeps for the
  // life of the program, so the table neither copies nor frees it. It is only asked for new
  // messages of its own type, which lets a single loop serve every message class.
  const Message* prototype;
  // Holds known fields only. A value outside an enum is written as its number, as in "theme: 5",
  // and a group in empty braces is present without content, which differs from leaving it out:
  // "versions {}" is written as 0A 00, while a root without it has no bytes at all.
  const char* fields;
  // Compared as text with what hexOf returns, so the upper-case digits and single spaces matter. A
  // tag is the field number times eight plus the wire type: group 16 gives 16 * 8 + 2 = 130, which
  // no longer fits in seven bits and becomes 82 01. Negative numbers are sign-extended to 64 bits,
  // so an offset of -60 takes the ten bytes from C4 to 01, and with its tag 08 the wrapper's
  // length is 11, or 0B.
  const char* wire;
  // Null means that `wire` is decoded itself. An input need not have the length of the wire form:
  // "08 00" sets the inbox tab to its default, which is not written back, so its wire form is
  // empty. In "0A 02 08 01 0A 02 18 03" the same group comes twice with one number each, and
  // decoding joins them into a single group of four bytes.
  const char* input = nullptr;
  // These bytes are expected at the very end of the wire form, whatever their place in the input
  // or their field number: "20 01 10 01" comes back as "10 01 20 01". They must therefore belong
  // to the row's own message; an unknown field inside a nested group would be written within that
  // group instead. A row that tests one takes the nested class as its prototype.
  const char* unknown = "";
};

// A row that gives its own input shows a reading rule. Repeated groups merge, so a custom status
// sent first with a text and then with an emoji id keeps both. Repeated map keys do not: the entry
// for key 1 with nickname "a" is replaced by the later one, and only the category type remains. In
// a oneof, the last member read clears the others, so "0A 02 08 01 10 05" leaves preset option 5
// and no blur. Map entries are also written with both key and value, even when the input left one
// out.
const WireVector wireVectors[] = {
    {"empty root", &Discord::UserSettings::default_instance(), "", ""},
    {"present empty versions", &Discord::UserSettings::default_instance(), "versions {}", "0A 00"},
    {"versions holding two numbers", &Discord::UserSettings::default_instance(), "versions { client_version: 1 data_version: 3 }", "0A 04 08 01 18 03"},
    {"group 16 takes a two-byte tag", &Discord::UserSettings::default_instance(), "audioContextSettings {}", "82 01 00"},
    {"status-only root", &Discord::UserSettings::default_instance(), "status { status { value: \"online\" } }", "5A 0A 0A 08 0A 06 6F 6E 6C 69 6E 65"},
    {"groups written in number order", &Discord::UserSettings::default_instance(), "status {} guildFolders {}", "5A 00 72 00", "72 00 5A 00"},
    {"unknown field 17 written after field 16", &Discord::UserSettings::default_instance(), "audioContextSettings {}", "82 01 00 88 01 01", "88 01 01 82 01 00", "88 01 01"},
    {"field 1 as a varint kept as unknown", &Discord::UserSettings::default_instance(), "status {}", "5A 00 08 05", "08 05 5A 00", "08 05"},
    {"repeated group merges", &Discord::UserSettings::default_instance(), "versions { client_version: 1 data_version: 3 }", "0A 04 08 01 18 03", "0A 02 08 01 0A 02 18 03"},
    {"repeated number keeps the later value", &Discord::UserSettings::Versions::default_instance(), "client_version: 2", "08 02", "08 01 08 02"},
    {"favourites muted", &Favorites::default_instance(), "muted: true", "10 01"},
    {"favourite channel with every field", &FavoriteChannel::default_instance(), "nickname: \"a\" type: CATEGORY position: 3 parent_id: 5", "0A 01 61 10 02 18 03 21 05 00 00 00 00 00 00 00"},
    {"favourite channel referring to the original", &FavoriteChannel::default_instance(), "type: REFERENCE_ORIGINAL", "10 01"},
    {"favourite channels map entry", &Favorites::default_instance(), "favorite_channels { key: 1 value { type: CATEGORY } }", "0A 0D 09 01 00 00 00 00 00 00 00 12 02 10 02"},
    {"later map entry replaces without merging", &Favorites::default_instance(), "favorite_channels { key: 1 value { type: CATEGORY } }", "0A 0D 09 01 00 00 00 00 00 00 00 12 02 10 02", "0A 0E 09 01 00 00 00 00 00 00 00 12 03 0A 01 61 0A 0D 09 01 00 00 00 00 00 00 00 12 02 10 02"},
    {"unrecognised favourite type kept in the field", &FavoriteChannel::default_instance(), "type: 7", "10 07"},
    {"folder holding guild 1", &GuildFolders::default_instance(), "folders { guild_ids: 1 }", "0A 0A 0A 08 01 00 00 00 00 00 00 00"},
    {"folder with guild ids and an id", &GuildFolder::default_instance(), "guild_ids: [5, 7] id { value: 42 }", "0A 10 05 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00 12 02 08 2A"},
    {"folder wrappers present with defaults", &GuildFolder::default_instance(), "id {} name {} color {}", "12 00 1A 00 22 00"},
    {"negative folder id and largest colour", &GuildFolder::default_instance(), "id { value: -1 } color { value: 18446744073709551615 }", "12 0B 08 FF FF FF FF FF FF FF FF FF 01 22 0B 08 FF FF FF FF FF FF FF FF FF 01"},
    {"unpacked guild ids written back packed", &GuildFolder::default_instance(), "guild_ids: [5, 7]", "0A 10 05 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00", "09 05 00 00 00 00 00 00 00 09 07 00 00 00 00 00 00 00"},
    {"folders and ids keep order and duplicates", &GuildFolders::default_instance(), "folders { guild_ids: [7, 5, 7] } folders { name { value: \"b\" } } guild_positions: [2, 1]", "0A 1A 0A 18 07 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00 0A 05 1A 03 0A 01 62 12 10 02 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00"},
    {"favourite GIFs hiding the tooltip", &FavoriteGIFs::default_instance(), "hide_tooltip: true", "10 01"},
    {"favourite GIF with every field", &FavoriteGIF::default_instance(), "type: IMAGE src: \"a\" width: 2 height: 3 order: 4", "08 01 12 01 61 18 02 20 03 28 04"},
    {"favourite GIFs map entry", &FavoriteGIFs::default_instance(), "gifs { key: \"k\" value { type: VIDEO } }", "0A 07 0A 01 6B 12 02 08 02"},
    {"map entry with an empty value still written", &FavoriteGIFs::default_instance(), "gifs { key: \"k\" value {} }", "0A 05 0A 01 6B 12 00"},
    {"wrapper holding true", &TextAndImagesSettings::default_instance(), "gif_auto_play { value: true }", "5A 02 08 01"},
    {"wrapper present holding false", &TextAndImagesSettings::default_instance(), "gif_auto_play { value: false }", "5A 00"},
    {"wrapper numbered 19 takes a two-byte tag", &TextAndImagesSettings::default_instance(), "explicit_content_filter { value: 2 }", "9A 01 02 08 02"},
    {"strings are one record each, never packed", &TextAndImagesSettings::default_instance(), "emoji_picker_collapsed_sections: [\"a\", \"b\"]", "2A 01 61 2A 01 62"},
    {"later wrapper overrides its value", &TextAndImagesSettings::default_instance(), "gif_auto_play { value: false }", "5A 00", "5A 02 08 01 5A 02 08 00"},
    {"later empty wrapper changes nothing", &TextAndImagesSettings::default_instance(), "gif_auto_play { value: true }", "5A 02 08 01", "5A 02 08 01 5A 00"},
    {"field 18 kept as unknown after field 24", &TextAndImagesSettings::default_instance(), "use_legacy_chat_input {}", "C2 01 00 92 01 00", "92 01 00 C2 01 00", "92 01 00"},
    {"text and images with every field", &TextAndImagesSettings::default_instance(), "diversity_surrogate { value: \"a\" } use_rich_chat_input { value: true } use_thread_sidebar { value: true } render_spoilers { value: \"a\" } emoji_picker_collapsed_sections: \"x\" sticker_picker_collapsed_sections: \"x\" view_image_descriptions { value: true } show_command_suggestions { value: true } inline_attachment_media { value: true } inline_embed_media { value: true } gif_auto_play { value: true } render_embeds { value: true } render_reactions { value: true } animate_emoji { value: true } animate_stickers { value: 300 } enable_tts_command { value: true } message_display_compact { value: true } explicit_content_filter { value: 300 } view_nsfw_guilds { value: true } convert_emoticons { value: true } expression_suggestions_enabled { value: true } view_nsfw_commands { value: true } use_legacy_chat_input { value: true }", "0A 03 0A 01 61 12 02 08 01 1A 02 08 01 22 03 0A 01 61 2A 01 78 32 01 78 3A 02 08 01 42 02 08 01 4A 02 08 01 52 02 08 01 5A 02 08 01 62 02 08 01 6A 02 08 01 72 02 08 01 7A 03 08 AC 02 82 01 02 08 01 8A 01 02 08 01 9A 01 03 08 AC 02 A2 01 02 08 01 AA 01 02 08 01 B2 01 02 08 01 BA 01 02 08 01 C2 01 02 08 01"},
    {"dark theme", &AppearanceSettings::default_instance(), "theme: DARK", "08 01"},
    {"light theme with developer mode", &AppearanceSettings::default_instance(), "theme: LIGHT developer_mode: true", "08 02 10 01"},
    {"unrecognised theme", &AppearanceSettings::default_instance(), "theme: 5", "08 05"},
    {"negative theme takes ten bytes", &AppearanceSettings::default_instance(), "theme: -1", "08 FF FF FF FF FF FF FF FF FF 01"},
    {"restricted guild ids packed", &PrivacySettings::default_instance(), "restricted_guild_ids: [1, 2]", "1A 10 01 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00"},
    {"boolean read from any non-zero varint", &PrivacySettings::default_instance(), "default_guilds_restricted: true", "20 01", "20 02"},
    {"activity restriction default", &PrivacySettings::default_instance(), "default_guilds_activity_restricted: ON_FOR_LARGE_GUILDS", "70 01"},
    {"passwordless present holding false", &PrivacySettings::default_instance(), "passwordless {}", "4A 00"},
    {"field 16 written before field 17", &PrivacySettings::default_instance(), "default_message_request_restricted { value: true } message_request_restricted_guild_ids: 1", "82 01 08 01 00 00 00 00 00 00 00 8A 01 02 08 01"},
    {"field 5 kept as unknown after field 17", &PrivacySettings::default_instance(), "default_message_request_restricted {}", "8A 01 00 28 01", "28 01 8A 01 00", "28 01"},
    {"privacy with every field", &PrivacySettings::default_instance(), "allow_activity_party_privacy_friends { value: true } allow_activity_party_privacy_voice_channel { value: true } restricted_guild_ids: 1 default_guilds_restricted: true allow_accessibility_detection: true detect_platform_accounts { value: true } passwordless { value: true } contact_sync_enabled { value: true } friend_source_flags { value: 300 } friend_discovery_flags { value: 300 } activity_restricted_guild_ids: 2 default_guilds_activity_restricted: ON_FOR_LARGE_GUILDS activity_joining_restricted_guild_ids: 3 message_request_restricted_guild_ids: 4 default_message_request_restricted { value: true }", "0A 02 08 01 12 02 08 01 1A 08 01 00 00 00 00 00 00 00 20 01 38 01 42 02 08 01 4A 02 08 01 52 02 08 01 5A 03 08 AC 02 62 03 08 AC 02 6A 08 02 00 00 00 00 00 00 00 70 01 7A 08 03 00 00 00 00 00 00 00 82 01 08 04 00 00 00 00 00 00 00 8A 01 02 08 01"},
    {"channel collapsed in the inbox", &ChannelSettings::default_instance(), "collapsed_in_inbox: true", "08 01"},
    {"guild onboarding progress", &GuildSettings::default_instance(), "guild_onboarding_progress: 300", "18 AC 02"},
    {"guild with empty settings", &AllGuildSettings::default_instance(), "guilds { key: 1 value {} }", "0A 0B 09 01 00 00 00 00 00 00 00 12 00"},
    {"guild with hub progress", &AllGuildSettings::default_instance(), "guilds { key: 1 value { hub_progress: 1 } }", "0A 0D 09 01 00 00 00 00 00 00 00 12 02 10 01"},
    {"guild holding a channel", &AllGuildSettings::default_instance(), "guilds { key: 2 value { channels { key: 3 value { collapsed_in_inbox: true } } } }", "0A 1A 09 02 00 00 00 00 00 00 00 12 0F 0A 0D 09 03 00 00 00 00 00 00 00 12 02 08 01"},
    {"map entry without key", &AllGuildSettings::default_instance(), "guilds { key: 0 value {} }", "0A 0B 09 00 00 00 00 00 00 00 00 12 00", "0A 02 12 00"},
    {"map entry without value", &AllGuildSettings::default_instance(), "guilds { key: 1 value {} }", "0A 0B 09 01 00 00 00 00 00 00 00 12 00", "0A 09 09 01 00 00 00 00 00 00 00"},
    {"extra field of a map entry dropped", &AllGuildSettings::default_instance(), "guilds { key: 1 value {} }", "0A 0B 09 01 00 00 00 00 00 00 00 12 00", "0A 0D 09 01 00 00 00 00 00 00 00 12 00 18 01"},
    {"field 4 of guild settings kept as unknown", &GuildSettings::default_instance(), "hub_progress: 1", "10 01 20 01", "20 01 10 01", "20 01"},
    {"guilds in either order", &AllGuildSettings::default_instance(), "guilds { key: 1 value {} } guilds { key: 2 value {} }", "0A 0B 09 01 00 00 00 00 00 00 00 12 00 0A 0B 09 02 00 00 00 00 00 00 00 12 00", "0A 0B 09 02 00 00 00 00 00 00 00 12 00 0A 0B 09 01 00 00 00 00 00 00 00 12 00"},
    {"volume 1.0", &AudioContextSetting::default_instance(), "volume: 1", "15 00 00 80 3F"},
    {"audio setting with every field", &AudioContextSetting::default_instance(), "muted: true volume: 0.5 modified_at: 258", "08 01 15 00 00 00 3F 19 02 01 00 00 00 00 00 00"},
    {"audio setting of a user", &AudioSettings::default_instance(), "user { key: 5 value { muted: true volume: 0.5 modified_at: 258 } }", "0A 1B 09 05 00 00 00 00 00 00 00 12 10 08 01 15 00 00 00 3F 19 02 01 00 00 00 00 00 00"},
    {"empty audio setting of a stream", &AudioSettings::default_instance(), "stream { key: 7 value {} }", "12 0B 09 07 00 00 00 00 00 00 00 12 00"},
    {"one id in both maps", &AudioSettings::default_instance(), "user { key: 5 value { muted: true } } stream { key: 5 value { muted: true } }", "0A 0D 09 05 00 00 00 00 00 00 00 12 02 08 01 12 0D 09 05 00 00 00 00 00 00 00 12 02 08 01"},
    {"field 4 of an audio setting kept as unknown", &AudioContextSetting::default_instance(), "muted: true", "08 01 20 01", "20 01 08 01", "20 01"},
    {"debug switch holding true", &DebugSettings::default_instance(), "rtc_panel_show_voice_states { value: true }", "0A 02 08 01"},
    {"every game-library switch", &GameLibrarySettings::default_instance(), "disable_games_tab { value: true } install_shortcut_start_menu { value: true } install_shortcut_desktop { value: true }", "0A 02 08 01 12 02 08 01 1A 02 08 01"},
    {"game-library switch present holding false", &GameLibrarySettings::default_instance(), "install_shortcut_start_menu {}", "12 00"},
    {"blur holding true", &VoiceAndVideoSettings::default_instance(), "blur { use_blur: true }", "0A 02 08 01"},
    {"empty blur chosen", &VoiceAndVideoSettings::default_instance(), "blur {}", "0A 00"},
    {"preset option 0 chosen", &VoiceAndVideoSettings::default_instance(), "preset_option: 0", "10 00"},
    {"custom asset chosen", &VoiceAndVideoSettings::default_instance(), "custom_asset { id: 1 asset_hash: \"ab\" }", "1A 0D 09 01 00 00 00 00 00 00 00 12 02 61 62"},
    {"voice and video wrappers", &VoiceAndVideoSettings::default_instance(), "always_preview_video { value: true } afk_timeout { value: 600 } stream_notifications_enabled {} native_phone_integration_enabled { value: true }", "2A 02 08 01 32 03 08 D8 04 3A 00 42 02 08 01"},
    {"last oneof member wins", &VoiceAndVideoSettings::default_instance(), "preset_option: 5", "10 05", "0A 02 08 01 10 05"},
    {"last oneof member wins over a number", &VoiceAndVideoSettings::default_instance(), "blur {}", "0A 00", "10 05 0A 00"},
    {"repeated oneof member merges", &VoiceAndVideoSettings::default_instance(), "custom_asset { id: 1 asset_hash: \"ab\" }", "1A 0D 09 01 00 00 00 00 00 00 00 12 02 61 62", "1A 09 09 01 00 00 00 00 00 00 00 1A 04 12 02 61 62"},
    {"field 4 of voice and video kept as unknown", &VoiceAndVideoSettings::default_instance(), "native_phone_integration_enabled {}", "42 00 20 01", "20 01 42 00", "20 01"},
    {"status text", &StatusSettings::default_instance(), "status { value: \"online\" }", "0A 08 0A 06 6F 6E 6C 69 6E 65"},
    {"status groups present and empty", &StatusSettings::default_instance(), "status {} custom_status {} show_current_game {}", "0A 00 12 00 1A 00"},
    {"showing the current game", &StatusSettings::default_instance(), "show_current_game { value: true }", "1A 02 08 01"},
    {"custom status with every field", &CustomStatus::default_instance(), "text: \"a\" emoji_id: 18446744073709551615 emoji_name: \"e\" expires_at_ms: 1", "0A 01 61 11 FF FF FF FF FF FF FF FF 1A 01 65 21 01 00 00 00 00 00 00 00"},
    {"repeated custom status merges", &StatusSettings::default_instance(), "custom_status { text: \"a\" emoji_id: 5 }", "12 0C 0A 01 61 11 05 00 00 00 00 00 00 00", "12 03 0A 01 61 12 09 11 05 00 00 00 00 00 00 00"},
    {"field 4 of status kept as unknown", &StatusSettings::default_instance(), "status {}", "0A 00 20 01", "20 01 0A 00", "20 01"},
    {"dismissed contents kept as bytes", &UserContentSettings::default_instance(), "dismissed_contents: \"\\001\\002\\377\"", "0A 03 01 02 FF"},
    {"user content wrappers", &UserContentSettings::default_instance(), "last_dismissed_outbound_promotion_start_date {} premium_tier_0_modal_dismissed_at { seconds: 1 }", "12 00 1A 02 08 01"},
    {"timestamp present at zero", &UserContentSettings::default_instance(), "premium_tier_0_modal_dismissed_at {}", "1A 00"},
    {"mentions tab", &InboxSettings::default_instance(), "current_tab: MENTIONS", "08 01"},
    {"unreads tab", &InboxSettings::default_instance(), "current_tab: UNREADS", "08 02"},
    {"todos tab with the tutorial viewed", &InboxSettings::default_instance(), "current_tab: TODOS viewed_tutorial: true", "08 03 10 01"},
    {"unspecified tab not written", &InboxSettings::default_instance(), "", "", "08 00"},
    {"locale", &LocalizationSettings::default_instance(), "locale { value: \"en\" }", "0A 04 0A 02 65 6E"},
    {"locale present and empty", &LocalizationSettings::default_instance(), "locale {}", "0A 00"},
    {"negative time-zone offset takes ten bytes", &LocalizationSettings::default_instance(), "timezone_offset { value: -60 }", "12 0B 08 C4 FF FF FF FF FF FF FF FF 01"},
    {"notifications with the acknowledged id", &NotificationSettings::default_instance(), "show_in_app_notifications { value: true } notification_center_acked_before_id: 1", "0A 02 08 01 19 01 00 00 00 00 00 00 00"},
    {"notification switch present holding false", &NotificationSettings::default_instance(), "notify_friends_on_go_live {}", "12 00"},
};

// Both directions are needed. Encoding alone would not show that other permitted spellings are
// understood, and decoding alone would not show which spelling is written. The text form ties them
// together, as it says what the bytes mean without relying on the encoder or decoder under test.
TEST(SettingsWireForm, EncodesAndDecodesTheVectors) {
  for (const WireVector& vector : wireVectors) {
    SCOPED_TRACE(vector.name);
    // `New` returns a message that the caller owns, so it goes straight into a unique_ptr and is
    // freed at the end of the round.
    std::unique_ptr<Message> expected(vector.prototype->New());
    parseText(vector.fields, *expected);
    // The message built from text has no unknown fields, so their bytes are appended to its
    // encoding by hand. For group 16 with the unknown field 17, the encoder gives 82 01 00 and the
    // appended 88 01 01 completes the wire form. Deterministic output is required because protobuf
    // otherwise promises no order for map entries, and a row with two guilds could then match or
    // fail by chance.
    EXPECT_EQ(hexOf(serializeDeterministically(*expected) + bytesFromHex(vector.unknown)), vector.wire);

    // Decoding starts from a message of its own, so nothing set by the text form can hide a field
    // that the bytes failed to deliver.
    std::unique_ptr<Message> decoded(vector.prototype->New());
    // A failed parse ends the whole test here, leaving later rows unchecked, whereas a mismatch in
    // the other checks is recorded and the loop goes on.
    ASSERT_TRUE(decoded->ParseFromString(bytesFromHex(vector.input ? vector.input : vector.wire)));
    // Whatever the input looked like, writing the message back must give the one wire form. Two
    // unpacked ids, each with its own tag 09, return as a single packed record: 0A, the length 10
    // for sixteen bytes, then both ids.
    EXPECT_EQ(hexOf(serializeDeterministically(*decoded)), vector.wire);
    // The unknown fields are shown by the bytes written back; the known ones must match exactly.
    decoded->DiscardUnknownFields();
    // Equality counts unknown fields too, so the decoded message must lose them first or it would
    // never match the text form in the rows that have some. Matching bytes are not enough by
    // themselves, as this comparison also confirms that each value landed in the field the text
    // names.
    EXPECT_TRUE(MessageDifferencer::Equals(*decoded, *expected)) << decoded->DebugString();
  }
}

// Root bytes that must fail as a whole, the way the service's text reaches the client.
TEST(SettingsWireForm, RejectsMalformedRoots) {
  // Unknown groups are the one part of the input read recursively; far past the nesting limit they
  // must fail rather than run the stack out.
  std::string deeplyNested = "8B 01";
  // The opening 8B 01 is 139, which starts a group for field 17, one the root does not know. Each
  // 0B starts a group for field 1 inside the one before. The loop adds 999 of them, which makes
  // 1000 levels with the outer one.
  for (int level = 1; level < 1000; ++level) deeplyNested += " 0B";
  // Every group is closed again, 0C for the inner ones and 8C 01 for the outer, so the input is
  // balanced and its depth is the only reason to refuse it.
  for (int level = 1; level < 1000; ++level) deeplyNested += " 0C";
  deeplyNested += " 8C 01";
  const struct {
    const char* name;
    std::string hex;
  } cases[] = {
      {"packed guild ids of length 12", "72 10 0A 0E 0A 0C 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"status text that is not UTF-8", "5A 05 0A 03 0A 01 FF"},
      {"custom status text that is not UTF-8", "5A 05 12 03 0A 01 FF"},
      {"folder name that is not UTF-8", "72 07 0A 05 1A 03 0A 01 C3"},
      {"length past the end", "5A 05 0A 03"},
      {"tag without its record", "5A"},
      {"varint longer than ten bytes", "0A 0C 08 FF FF FF FF FF FF FF FF FF FF 01"},
      {"field number 0", "00 00"},
      {"groups nested 1000 deep", deeplyNested},
  };
  // Each input has one fault in otherwise sound framing. The packed ids fill 12 bytes, which is no
  // multiple of the 8 that an id takes. FF never occurs in UTF-8, and C3 needs a second byte that
  // is not there. "5A 05 0A 03" promises five bytes and has two. The long varint runs to eleven
  // bytes, one more than a 64-bit value can need. A tag of 00 gives field number 0, which protobuf
  // does not allow.
  for (const auto& [name, hex] : cases) {
    SCOPED_TRACE(name);
    try {
      // The bytes are encoded to Base64 first, so the text layer always succeeds and a failure can
      // come only from reading the message. This is why the same kind of error is expected for
      // every case.
      decodeUserSettings(encodeBase64(bytesFromHex(hex)));
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "decoded";
    } catch (const SettingsDecodingError& error) {
      // The error is caught by hand because its kind has to be read, which a plain check that
      // something was thrown would not do. An exception of another type is not caught here and
      // fails the test.
      EXPECT_EQ(error.kind(), SettingsDecodingError::Kind::invalidMessage);
    }
  }
}

}  // namespace
