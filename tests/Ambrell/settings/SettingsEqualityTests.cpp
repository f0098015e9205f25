/*
 * Pins what protobuf's MessageDifferencer counts as a difference between two settings messages.
 * Each side is built from text form, with raw bytes merged in where a case needs fields the schema
 * does not know, and the pair is then compared against the expected answer.
 */
#include <gtest/gtest.h>

#include <string>

#include <google/protobuf/util/message_differencer.h>

#include "Ambrell/settings/UserSettings.pb.h"
#include "tests/Ambrell/settings/WireBytes.h"

using namespace settings_test;
using google::protobuf::util::MessageDifferencer;

namespace {

Discord::UserSettings fromText(const char* text, const char* unknownHex = "") {
  Discord::UserSettings settings;
  parseText(text, settings);
  // Text form names only fields of the schema, so unknown ones are added as bytes. In "88 01 01"
  // the tag 88 01 is 136, field 17 as a varint, and its value is 1. Merging keeps what the text
  // has already set.
  settings.MergeFromString(bytesFromHex(unknownHex));
  return settings;
}

// Settings messages compare by presence, value and unknown bytes; maps compare as sets.
TEST(SettingsEquality, FollowsPresenceValuesAndUnknownBytes) {
  const struct {
    const char* name;
    Discord::UserSettings left;
    Discord::UserSettings right;
    bool equal;
  } cases[] = {
      {"absent and present empty group", fromText(""), fromText("versions {}"), false},
      {"absent and present empty wrapper", fromText("status {}"), fromText("status { status {} }"), false},
      {"only the unknown bytes differ", fromText("", "88 01 01"), fromText("", "88 01 02"), false},
      {"same unknown bytes", fromText("status {}", "88 01 01"), fromText("status {}", "88 01 01"), true},
      {"map entries in another order", fromText("guilds { guilds { key: 1 value {} } guilds { key: 2 value { hub_progress: 1 } } }"),
       fromText("guilds { guilds { key: 2 value { hub_progress: 1 } } guilds { key: 1 value {} } }"), true},
      {"same unrecognised theme", fromText("appearance { theme: 7 }"), fromText("appearance { theme: 7 }"), true},
      {"other unrecognised theme", fromText("appearance { theme: 7 }"), fromText("appearance { theme: 8 }"), false},
      {"NaN volume equals nothing", fromText("audioContextSettings { user { key: 5 value { volume: nan } } }"),
       fromText("audioContextSettings { user { key: 5 value { volume: nan } } }"), false},
  };
  for (const auto& [name, left, right, equal] : cases) {
    SCOPED_TRACE(name);
    // NaN is unequal even to itself, so two messages with the same NaN volume differ under the
    // default comparison.
    EXPECT_EQ(MessageDifferencer::Equals(left, right), equal);
  }
}

}  // namespace
