/*
 * Checks how notes about users are kept in the preferences, under the key "notes." followed by the
 * user id. Each test writes through ProfileNotes and reads back through it, through the
 * preferences or through a second reader of the same ini file, so both the value in memory and the
 * stored one are covered. The file lives in a temporary directory of the fixture, so tests share
 * no notes.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "app/core/Preferences.h"
#include "app/profiles/ProfileNotes.h"

namespace tarnwick {
namespace {

class ProfileNotesTest : public ::testing::Test {
 protected:
  QString file() const { return folder.filePath(QStringLiteral("preferences.ini")); }
  QTemporaryDir folder;
  // Must stay below folder: its initializer calls file(), which needs the directory's path.
  // Destruction runs the other way, so the preferences go before the directory is removed.
  Preferences preferences{file()};
};

TEST_F(ProfileNotesTest, StoresExactlyAsTypedAndRemovesTheKeyWhenCleared) {
  ProfileNotes::store(preferences, "1001", QStringLiteral("owes me lunch"));
  EXPECT_EQ(ProfileNotes::load(preferences, "1001"), QStringLiteral("owes me lunch"));
  EXPECT_EQ(preferences.value(QStringLiteral("notes.1001")).toString(), QStringLiteral("owes me lunch"));

  ProfileNotes::store(preferences, "1001", QStringLiteral("   "));
  EXPECT_TRUE(preferences.contains(QStringLiteral("notes.1001"))) << "a note of spaces is a note";
  EXPECT_EQ(ProfileNotes::load(preferences, "1001"), QStringLiteral("   "));

  ProfileNotes::store(preferences, "1001", QString());
  EXPECT_FALSE(preferences.contains(QStringLiteral("notes.1001"))) << "an emptied note removes the key";
  EXPECT_EQ(ProfileNotes::load(preferences, "1001"), QString());
  // The file holds what the preferences said: another reader of the file sees no note either.
  EXPECT_FALSE(QSettings(file(), QSettings::IniFormat).contains(QStringLiteral("notes.1001")));
}

TEST_F(ProfileNotesTest, OneNotePerUserForEveryAccount) {
  ProfileNotes::store(preferences, "1001", QStringLiteral("first"));
  ProfileNotes::store(preferences, "1002", QStringLiteral("second"));
  // Another account of the same machine reads the same file (the preferences are not per account).
  Preferences sameMachine{file()};
  EXPECT_EQ(ProfileNotes::load(sameMachine, "1001"), QStringLiteral("first"));
  EXPECT_EQ(ProfileNotes::load(sameMachine, "1002"), QStringLiteral("second"));
  // A user without a note reads as an empty string, not as a failure.
  EXPECT_EQ(ProfileNotes::load(sameMachine, "1003"), QString());
}

TEST_F(ProfileNotesTest, OnlyAnIdOfDigitsNamesAKey) {
  EXPECT_EQ(ProfileNotes::key("80351110224678912"), QStringLiteral("notes.80351110224678912"));
  // The last id is made of digits outside ASCII, so a test for Unicode digits would let it
  // through; only 0 to 9 count.
  for (const std::string id : {"", "12/34", "..\\x", "theme", "12 34", "١٢٣"}) {
    EXPECT_FALSE(ProfileNotes::key(id)) << id;
    ProfileNotes::store(preferences, id, QStringLiteral("x"));
  }
  EXPECT_TRUE(QSettings(file(), QSettings::IniFormat).allKeys().isEmpty()) << "nothing was written";
}

}  // namespace
}  // namespace tarnwick
