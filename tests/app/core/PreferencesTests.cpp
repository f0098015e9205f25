/*
 * Exercises Preferences against real ini files: defaults, writing through, change signals, removal
 * and failed writes. Most tests use a fixture with a temporary folder and look at the same file
 * from two sides, through Preferences, which fills in defaults, and through a plain QSettings,
 * which shows only what is stored. Reopening the file with a second Preferences stands for the
 * next run. The last test uses the settings files of two real profiles instead.
 */
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/core/AppProfile.h"
#include "app/core/Preferences.h"
#include "tests/support/CapturedLog.h"

namespace tarnwick {
namespace {

class PreferencesFile : public ::testing::Test {
 protected:
  QString path() const { return folder.filePath(QStringLiteral("profile.ini")); }
  // Goes round Preferences on purpose, since its value() answers with the default even when
  // nothing is stored.
  QStringList storedKeys() const { return QSettings(path(), QSettings::IniFormat).allKeys(); }

  // Outlives the objects made in a test body and deletes the ini file along with the fixture.
  QTemporaryDir folder;
};

TEST_F(PreferencesFile, DefaultsAreReadButNeverWritten) {
  Preferences preferences(path());
  const std::pair<const char*, QVariant> defaults[] = {
      {"theme", QStringLiteral("system")}, {"nsfwShown", true},       {"stickerAlwaysAnim", true},
      {"showSendBtn", false},              {"ttsRate", 0.5},          {"local.analytics", true},
      {"local.seenOnboarding", false},
  };
  for (const auto& [key, expected] : defaults) {
    EXPECT_EQ(preferences.value(QString::fromLatin1(key)), expected) << key;
    EXPECT_EQ(Preferences::defaultValue(QString::fromLatin1(key)), expected) << key;
    EXPECT_FALSE(preferences.contains(QString::fromLatin1(key))) << key;
  }
  // A key with no default yields an invalid QVariant, so callers can tell absence from a stored
  // value.
  EXPECT_FALSE(preferences.value(QStringLiteral("lastSelectedGuild")).isValid()) << "a key without a default is absent";
  EXPECT_EQ(preferences.theme(), QStringLiteral("system"));
  EXPECT_DOUBLE_EQ(preferences.ttsRate(), 0.5);
  preferences.sync();
  EXPECT_EQ(storedKeys(), QStringList());
}

// Ini files hold values as text, so 0.75 has to be converted back to the type of its default, here
// double. "lastCh.1" has no default to follow and stays the string "99".
TEST_F(PreferencesFile, AChangeIsWrittenAtOnceAndReadBackInTheTypeOfItsDefault) {
  {
    Preferences preferences(path());
    preferences.setTtsRate(0.75);
    preferences.setShowSendBtn(true);
    preferences.setAnalyticsEnabled(false);
    preferences.setValue(QStringLiteral("lastCh.1"), QStringLiteral("99"));
    // Written already: another reader of the file sees it while this object lives.
    EXPECT_EQ(QSettings(path(), QSettings::IniFormat).value(QStringLiteral("ttsRate")).toDouble(), 0.75);
  }
  // The first object is gone by now, so these values can only come through the file.
  Preferences reopened(path());
  EXPECT_EQ(reopened.value(QStringLiteral("ttsRate")).metaType(), QMetaType::fromType<double>());
  EXPECT_DOUBLE_EQ(reopened.ttsRate(), 0.75);
  EXPECT_EQ(reopened.value(QStringLiteral("showSendBtn")), QVariant(true));
  EXPECT_FALSE(reopened.analyticsEnabled());
  EXPECT_EQ(reopened.value(QStringLiteral("lastCh.1")), QVariant(QStringLiteral("99")));
}

// A signal marks a change in the value a reader sees, not a write. Setting "dark" twice signals
// once; removing it brings back "system" and signals a second time, and removing it again changes
// nothing.
TEST_F(PreferencesFile, AChangeSignalsOnce) {
  Preferences preferences(path());
  QSignalSpy changed(&preferences, &Preferences::valueChanged);
  QSignalSpy theme(&preferences, &Preferences::themeChanged);
  preferences.setTheme(QStringLiteral("dark"));
  preferences.setTheme(QStringLiteral("dark"));
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(theme.count(), 1);
  EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("theme"));

  // Storing what a reader already sees (the default) is stored, and announces nothing.
  preferences.setNsfwShown(true);
  EXPECT_TRUE(preferences.contains(QStringLiteral("nsfwShown")));
  EXPECT_EQ(changed.count(), 1);

  preferences.remove(QStringLiteral("theme"));
  preferences.remove(QStringLiteral("theme"));
  EXPECT_EQ(theme.count(), 2);
  EXPECT_EQ(preferences.theme(), QStringLiteral("system"));
}

TEST_F(PreferencesFile, SignalsAgainOnlyForARealChangeAfterReopening) {
  { Preferences(path()).setShowSendBtn(true); }
  Preferences reopened(path());
  QSignalSpy changed(&reopened, &Preferences::showSendBtnChanged);
  reopened.setShowSendBtn(true);
  EXPECT_EQ(changed.count(), 0);
  reopened.setShowSendBtn(false);
  EXPECT_EQ(changed.count(), 1);
}

// Each value differs from its key's default, since an equal one would raise no signal. A new row
// must keep to that.
TEST_F(PreferencesFile, EachBoundKeyHasItsOwnSignal) {
  Preferences preferences(path());
  struct Case {
    const char* key;
    QVariant value;
    void (Preferences::*signal)();
  } cases[] = {
      {"theme", QStringLiteral("light"), &Preferences::themeChanged},
      {"nsfwShown", false, &Preferences::nsfwShownChanged},
      {"stickerAlwaysAnim", false, &Preferences::stickerAlwaysAnimChanged},
      {"showSendBtn", true, &Preferences::showSendBtnChanged},
      {"ttsRate", 0.1, &Preferences::ttsRateChanged},
      {"local.analytics", false, &Preferences::analyticsEnabledChanged},
  };
  // Held by pointer because QSignalSpy is a QObject and can be neither copied nor moved into the
  // vector.
  std::vector<std::unique_ptr<QSignalSpy>> spies;
  for (const auto& c : cases) spies.push_back(std::make_unique<QSignalSpy>(&preferences, c.signal));
  for (size_t i = 0; i < std::size(cases); ++i) {
    preferences.setValue(QString::fromLatin1(cases[i].key), cases[i].value);
    // Rows up to the current one have signalled once and later ones not yet. After the third write
    // (i = 2) the counts are 1, 1, 1, 0, 0, 0, so a write that also fired another key's signal
    // would show up.
    for (size_t j = 0; j < std::size(cases); ++j) EXPECT_EQ(spies[j]->count(), j <= i ? 1 : 0) << cases[i].key << " / " << cases[j].key;
  }
}

TEST_F(PreferencesFile, RemovesEveryKeyWithAPrefix) {
  Preferences preferences(path());
  for (const char* key : {"lastCh.1", "lastCh.@me", "lastSelectedGuild", "folders.5.open", "theme"})
    preferences.setValue(QString::fromLatin1(key), QStringLiteral("x"));
  // Made after the values are set, so it records the removals alone.
  QSignalSpy changed(&preferences, &Preferences::valueChanged);
  preferences.removeWithPrefix(QStringLiteral("lastCh."));
  QStringList announced;
  for (const auto& arguments : changed) announced.append(arguments.at(0).toString());
  // Sorted because the order of removal is not part of what is tested.
  announced.sort();
  EXPECT_EQ(announced, (QStringList{"lastCh.1", "lastCh.@me"}));
  QStringList left = storedKeys();
  left.sort();
  EXPECT_EQ(left, (QStringList{"folders.5.open", "lastSelectedGuild", "theme"}));
  // A prefix that matches no key must be silent: the count stays at the two removals above.
  preferences.removeWithPrefix(QStringLiteral("nothing."));
  EXPECT_EQ(changed.count(), 2);
}

TEST_F(PreferencesFile, AFileThatCannotBeWrittenIsLogged) {
  // A plain file stands where the path needs a folder, so the ini file cannot be created whatever
  // permissions the tests run with.
  QFile blocker(folder.filePath(QStringLiteral("not-a-folder")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Preferences preferences(folder.filePath(QStringLiteral("not-a-folder/profile.ini")));
  test::CapturedLog log;
  preferences.setTheme(QStringLiteral("dark"));
  EXPECT_TRUE(log.contains("Preferences cannot be written")) << log.text();
  EXPECT_TRUE(log.contains("key=theme"));
  EXPECT_EQ(preferences.theme(), QStringLiteral("dark")) << "the value holds for this run";
}

TEST(ProfilePreferences, ProfilesKeepTheirPreferencesApart) {
  const auto demo = std::get<AppProfile>(AppProfile::fromArguments({"tarnwick", "--profile", "demo"}));
  const auto standard = std::get<AppProfile>(AppProfile::fromArguments({"tarnwick"}));
  ASSERT_NE(demo.settingsFile(), standard.settingsFile());
  // These paths belong to the profiles, not to a temporary folder, so leftovers of an earlier run
  // are cleared before anything is read.
  QFile::remove(demo.settingsFile());
  QFile::remove(standard.settingsFile());
  {
    Preferences demoPreferences(demo.settingsFile());
    demoPreferences.setValue(QStringLiteral("lastSelectedGuild"), QStringLiteral("42"));
  }
  Preferences standardPreferences(standard.settingsFile());
  EXPECT_FALSE(standardPreferences.contains(QStringLiteral("lastSelectedGuild")));
  EXPECT_EQ(Preferences(demo.settingsFile()).value(QStringLiteral("lastSelectedGuild")), QVariant(QStringLiteral("42")));
  QFile::remove(demo.settingsFile());
}

}  // namespace
}  // namespace tarnwick
