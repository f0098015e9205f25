/*
 * Compares the encoder for user settings, and the function that merges an update into stored
 * settings, with bytes written out by hand. The helpers turn bytes into spaced upper-case hex and
 * back, so expectations can be read and compared as text. No service is started: both functions
 * are called directly.
 */
#include <gtest/gtest.h>

#include <string>

#include <QByteArray>

#include <boost/json.hpp>

#include "tests/fakeservice/model/UserSettingsProto.h"

using namespace fakeservice;

namespace {

std::string hex(const std::string& bytes) {
  return QByteArray::fromStdString(bytes).toHex(' ').toUpper().toStdString();
}

std::string bytesOf(const char* hexText) {
  // fromHex skips characters that aren't hex digits, so the spaces do no harm.
  return QByteArray::fromHex(hexText).toStdString();
}

struct EncodingCase {
  const char* settings;
  const char* bytes;
};

// The bytes of the settings message that the service sends, written by hand here, against the
// encodings the schema fixes.
TEST(UserSettingsProto, WritesTheServiceEncoding) {
  // Lengths nest: for "online" the innermost is 6, the next 8 and the outer 10 (0A), each adding
  // the two bytes of tag and length it encloses. A value that is present but empty or false still
  // writes its wrapper, while an absent one writes nothing. Output follows the field order and not
  // the JSON's, as the last case shows, where status comes out ahead of the folders.
  const EncodingCase cases[] = {
      {R"({})", ""},
      {R"({"status": "online"})", "5A 0A 0A 08 0A 06 6F 6E 6C 69 6E 65"},
      {R"({"status": "online", "custom_status": {"text": "brb"}})", "5A 11 0A 08 0A 06 6F 6E 6C 69 6E 65 12 05 0A 03 62 72 62"},
      {R"({"status": ""})", "5A 02 0A 00"},
      {R"({"custom_status": ""})", "5A 02 12 00"},
      {R"({"show_current_game": false})", "5A 02 1A 00"},
      {R"({"show_current_game": true})", "5A 04 1A 02 08 01"},
      {R"({"custom_status": {"emoji_id": "1"}})", "5A 0B 12 09 11 01 00 00 00 00 00 00 00"},
      {R"({"versions": {}})", "0A 00"},
      {R"({"versions": {"client_version": 1, "data_version": 3}})", "0A 04 08 01 18 03"},
      {R"({"guild_folders": [{"guild_ids": ["1"]}]})", "72 0C 0A 0A 0A 08 01 00 00 00 00 00 00 00"},
      {R"({"guild_folders": [{"guild_ids": ["5", "7"], "id": 42}]})",
       "72 18 0A 16 0A 10 05 00 00 00 00 00 00 00 07 00 00 00 00 00 00 00 12 02 08 2A"},
      {R"({"guild_folders": [{"id": 0, "name": "", "color": 0}]})", "72 08 0A 06 12 00 1A 00 22 00"},
      {R"({"guild_folders": [{"id": -1}]})", "72 0F 0A 0D 12 0B 08 FF FF FF FF FF FF FF FF FF 01"},
      {R"({"guild_folders": [{"color": 18446744073709551615}]})", "72 0F 0A 0D 22 0B 08 FF FF FF FF FF FF FF FF FF 01"},
      {R"({"guild_folders": [{"name": "Hobbies"}], "status": "dnd"})",
       "5A 07 0A 05 0A 03 64 6E 64 72 0D 0A 0B 1A 09 0A 07 48 6F 62 62 69 65 73"},
  };
  for (const auto& testCase : cases) {
    EXPECT_EQ(hex(encodeUserSettings(boost::json::parse(testCase.settings).as_object())), testCase.bytes) << testCase.settings;
  }
}

TEST(UserSettingsProto, RefusesAShapeItDoesNotKnow) {
  // In turn: a misspelt key, a number where text belongs, an id that isn't a number and a negative
  // colour. A folder's id, unlike its colour, may be negative.
  for (const char* settings : {R"({"stauts": "online"})", R"({"status": 1})", R"({"guild_folders": [{"guild_ids": ["x"]}]})",
                               R"({"guild_folders": [{"color": -1}]})"}) {
    EXPECT_THROW(encodeUserSettings(boost::json::parse(settings).as_object()), std::invalid_argument) << settings;
  }
}

TEST(UserSettingsProto, AnUpdateReplacesTheFieldsItCarriesAndKeepsTheRest) {
  const std::string stored = bytesOf("0A 02 18 03 5A 08 0A 06 0A 04 69 64 6C 65 72 00");  // versions, status "idle", folders
  const std::string patch = bytesOf("5A 07 0A 05 0A 03 64 6E 64");                              // status "dnd"
  // The status field is replaced whole, so its length drops from 08 to 07, while the versions
  // before it and the folders after it stay byte for byte.
  EXPECT_EQ(hex(applySettingsPatch(stored, patch).value()), "0A 02 18 03 5A 07 0A 05 0A 03 64 6E 64 72 00");
  EXPECT_EQ(hex(applySettingsPatch("", patch).value()), "5A 07 0A 05 0A 03 64 6E 64");
  // An unknown field survives; a patch that runs past its end is refused.
  EXPECT_EQ(hex(applySettingsPatch(bytesOf("8A 01 01 7F"), patch).value()), "5A 07 0A 05 0A 03 64 6E 64 8A 01 01 7F");
  // The patch announces 9 bytes but only one follows. The result is an empty optional, not an
  // exception.
  EXPECT_FALSE(applySettingsPatch(stored, bytesOf("5A 09 0A")));
}

}  // namespace
