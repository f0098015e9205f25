/*
 * Checks how Localizer turns a key and its arguments into shown text. The static fill is tested on
 * its own with literal formats; text and format are then tested for keys with no entry, and lookup
 * is compared with the JSON tables in the application's resources.
 */
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "app/core/Localizer.h"

namespace tarnwick {
namespace {

// Plain placeholders take arguments in order, numbered ones by a position counted from 1: "%2$@
// before %1$@" with "first", "second" gives "second before first". A placeholder with no matching
// argument stays as written.
TEST(Localizer, FillsItsThreePlaceholderForms) {
  struct Case {
    const char* format;
    QVariantList arguments;
    const char* expected;
  } cases[] = {
      {"onboarding.title %@", {"Tarnwick"}, "onboarding.title Tarnwick"},
      {"%@ and %@", {"one", "two"}, "one and two"},
      {"%lld settings.others.credits.contrib.more", {13}, "13 settings.others.credits.contrib.more"},
      {"%lld of %lld", {qint64(9'000'000'000), -2}, "9000000000 of -2"},
      {"%2$@ before %1$@", {"first", "second"}, "second before first"},
      {"%1$@, %1$@ and %2$lld", {"again", 3}, "again, again and 3"},
      {"#%@", {"general"}, "#general"},
      {"100%% sure", {}, "100% sure"},
      {"%@ with nothing to fill", {}, "%@ with nothing to fill"},
      {"%3$@ is out of range", {"a"}, "%3$@ is out of range"},
      {"a %d is not ours", {1}, "a %d is not ours"},
      {"trailing %", {}, "trailing %"},
      {"%@%@", {"<b>", "&amp;"}, "<b>&amp;"},  // arguments are put in as they are
  };
  for (const auto& c : cases) EXPECT_EQ(Localizer::fill(QString::fromUtf8(c.format), c.arguments), QString::fromUtf8(c.expected)) << c.format;
}

TEST(Localizer, AKeyWithoutAnEntryShowsAsWritten) {
  const Localizer localizer;
  EXPECT_EQ(localizer.text(QStringLiteral("Hello, World!")), QStringLiteral("Hello, World!"));
  // The missing key itself serves as the format, so its placeholder is still filled.
  EXPECT_EQ(localizer.format(QStringLiteral("Unimplemented view: %@"), {QStringLiteral("Nitro")}),
            QStringLiteral("Unimplemented view: Nitro"));
  EXPECT_FALSE(localizer.hasEntry(QStringLiteral("Hello, World!")));
}

// Two tables may not give the same key different texts: text() returns one value, so the
// comparison would fail for the other table.
TEST(Localizer, LooksKeysUpInEverySubsystemsTable) {
  const Localizer localizer;
  int entries = 0;
  const QDir folder(QStringLiteral(":/strings"));
  for (const QString& name : folder.entryList({QStringLiteral("*.json")})) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject table = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = table.begin(); it != table.end(); ++it, ++entries) {
      EXPECT_TRUE(localizer.hasEntry(it.key())) << name.toStdString() << ": " << it.key().toStdString();
      EXPECT_EQ(localizer.text(it.key()), it.value().toString());
    }
  }
  // Without this, an empty or missing resource folder would let the test pass with nothing
  // compared.
  EXPECT_GT(entries, 0);
}

}  // namespace
}  // namespace tarnwick
