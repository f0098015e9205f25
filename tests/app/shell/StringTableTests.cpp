/*
 * Checks the localisation tables against the sources that use them. Regular expressions pick the
 * literal keys out of the QML and C++ files, and each key must have an entry in the tables or be
 * listed as shown verbatim. The scan itself is first tried on small snippets, and the tables are
 * checked for their shape and for duplicate keys. Faults are gathered in a list, so one run
 * reports them together.
 */
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include "app/core/Localizer.h"
#include "tests/support/AppSourceScan.h"

namespace tarnwick {
namespace {

// Lookups with a literal key: Localizer.text("…") and Localizer.format("…", …) in QML;
// localizer.text(QStringLiteral("…")), localizer_->format(u"…"_s, …) and textKey("…") in C++.
const QRegularExpression qmlLookup(QStringLiteral(R"re(\bLocalizer\s*\.\s*(?:text|format)\s*\(\s*(["'])(?<text>(?:\\.|(?!\1)[^\\])*)\1)re"));
// Only a literal right after the opening bracket, bare or in one of the listed wrappers, is
// matched: localizer_->format(u"%@ hours"_s, …) yields "%@ hours". A key passed in a variable is
// not seen, which is why textKey("…") is matched as well: it marks such a key where it is written.
const QRegularExpression cppLookup(QStringLiteral(
    R"re((?:\b\w*[Ll]ocalizer\w*(?:\(\))?\s*(?:\.|->)\s*(?:text|format)\s*\(\s*(?:QStringLiteral\s*\(\s*|QLatin1String\s*\(\s*|QString::fromUtf8\s*\(\s*|u)?|\btextKey\s*\(\s*)"(?<text>(?:\\.|[^"\\])*)")re"));

QList<test::SourceLiteral> keysIn(const QString& path) {
  const QString source = test::readSource(path);
  const bool qml = path.endsWith(QLatin1String(".qml"));
  return test::findLiterals(source, qml ? qmlLookup : cppLookup, test::relativeToRepository(path));
}

// Keys meant to show as written (a name, a plain English phrase): app/<subsystem>/strings-verbatim.json,
// a JSON array of texts.
QSet<QString> verbatimKeys(QStringList* faults) {
  // A file that is not an array adds a fault and no keys, since array() is then empty; the scan
  // goes on with the next file.
  QSet<QString> keys;
  QDirIterator it(QStringLiteral(TARNWICK_SOURCE_DIR "/app"), {QStringLiteral("strings-verbatim.json")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QJsonDocument document = QJsonDocument::fromJson(test::readSource(path).toUtf8());
    if (!document.isArray()) faults->append(test::relativeToRepository(path) + QStringLiteral(" is not a JSON array"));
    for (const auto& value : document.array()) keys.insert(value.toString());
  }
  return keys;
}

// The expected keys are the texts after unescaping: a \"b\" in the snippet is found as a "b", the
// form in which a lookup asks for it. A snippet without a lookup must give an empty list.
TEST(StringTables, FindKeysInBothLanguages) {
  struct Case {
    const char* source;
    QRegularExpression pattern;
    QStringList keys;
  } cases[] = {
      {R"src(text: Localizer.text("loader.tip.header"))src", qmlLookup, {"loader.tip.header"}},
      {R"src(Localizer.format('%lld settings.others.credits.contrib.more', [n]) + Localizer.text("a \"b\""))src", qmlLookup,
       {"%lld settings.others.credits.contrib.more", "a \"b\""}},
      {R"(text: model.label)", qmlLookup, {}},
      {R"src(localizer.text(QStringLiteral("Auth failed")); localizer_->format(u"%@ hours"_s, {n});)src", cppLookup,
       {"Auth failed", "%@ hours"}},
      {R"src(Formatters::interval(1, localizer(), locale); const char* k = textKey("Today");)src", cppLookup, {"Today"}},
  };
  for (const auto& c : cases) {
    QStringList found;
    for (const auto& literal : test::findLiterals(QString::fromUtf8(c.source), c.pattern, {})) found.append(literal.text);
    EXPECT_EQ(found, c.keys) << c.source;
  }
}

TEST(StringTables, EveryKeyInTheSourcesHasAnEntryOrIsMeantToShowAsWritten) {
  const Localizer localizer;
  QStringList faults;
  const QSet<QString> verbatim = verbatimKeys(&faults);
  int keys = 0;
  for (const QString& path : test::appSourceFiles({QStringLiteral("qml"), QStringLiteral("cpp"), QStringLiteral("h")})) {
    for (const auto& key : keysIn(path)) {
      ++keys;
      // The fault names the file, the line and the key, so a missing entry can be found from the
      // test's output alone.
      if (!localizer.hasEntry(key.text) && !verbatim.contains(key.text))
        faults.append(QStringLiteral("%1:%2: \"%3\"").arg(key.file).arg(key.line).arg(key.text));
    }
  }
  // The opposite check: a key that has gained an entry no longer shows as written, so its place in
  // the verbatim list would be misleading.
  for (const QString& key : verbatim)
    if (localizer.hasEntry(key)) faults.append(QStringLiteral("\"%1\" is listed to show as written but has an entry").arg(key));
  // Without this a scan that matched nothing, say after a change to the patterns, would pass with
  // no faults.
  EXPECT_GT(keys, 0);
  EXPECT_TRUE(faults.isEmpty()) << "keys without an entry in a strings.json or a strings-verbatim.json:\n"
                                << faults.join(u'\n').toStdString();
}

TEST(StringTables, AreFlatObjectsOfTextsAndNoKeyIsDefinedTwice) {
  QStringList faults;
  QDirIterator it(QStringLiteral(TARNWICK_SOURCE_DIR "/app"), {QStringLiteral("strings.json")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(test::readSource(path).toUtf8(), &error);
    if (!document.isObject()) faults.append(test::relativeToRepository(path) + QStringLiteral(": ") + error.errorString());
    const QJsonObject entries = document.object();
    for (auto entry = entries.begin(); entry != entries.end(); ++entry)
      if (!entry.value().isString()) faults.append(test::relativeToRepository(path) + QStringLiteral(": \"") + entry.key() + u'"');
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  // The loop above cannot see duplicates, because a parsed object holds one value per key and the
  // files are read one at a time. The localizer is asked for them instead.
  EXPECT_EQ(Localizer().duplicateKeys(), QStringList());
}

}  // namespace
}  // namespace tarnwick
