// The launch clean-up of old temporary files, inside the profile's private folder, with its clock
// and its reading of entries replaced where a test must choose them.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "app/core/AppProfile.h"
#include "app/shell/TemporaryCleanup.h"

namespace tarnwick {
namespace {

// A fixed moment in UTC, so that ages counted back from it do not depend on when or in which time
// zone the tests run.
const QDateTime kNow = QDateTime::fromMSecsSinceEpoch(1'800'000'000'000, Qt::UTC);

// An ASSERT can be used here because the function returns void, but its failure leaves just this
// helper and the calling test goes on. The file is closed when the QFile goes out of scope.
void makeFile(const QString& path) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write("x");
}

// Every entry made `age` before kNow (by name), read through the real attribute reader otherwise.
CleanupEnvironment agedBy(std::map<QString, qint64> ageMsByName, std::vector<QString>* visited = nullptr,
                          QString unreadable = {}) {
  // The reader captures by value, so the ages and the unreadable name are its own copies. The
  // visited pointer is copied as a pointer, so the caller's vector has to outlive the environment.
  return {[] { return kNow; },
          [=](const QString& path) -> std::variant<EntryAttributes, QString> {
            const QString name = QFileInfo(path).fileName();
            // Recorded before the unreadable name is checked, so the entry that fails is itself
            // the last one in the list.
            if (visited) visited->push_back(name);
            if (name == unreadable) return QStringLiteral("Permission denied");
            const auto it = ageMsByName.find(name);
            // A name without an age gives attributes with no creation date, which is a successful
            // read and not an error.
            if (it == ageMsByName.end()) return EntryAttributes{};
            // A negative age gives a date after kNow: -48 hours becomes two days in the future.
            return EntryAttributes{kNow.addMSecs(-it->second)};
          }};
}

// Ages are in milliseconds, as addMSecs takes them.
constexpr qint64 kMinute = 60'000;
constexpr qint64 kHour = 60 * kMinute;

// The limit is tested from both sides: 24 h 59 min is 89,940,000 ms and stays, 25 h is 90,000,000
// ms and goes. A future date and a missing date both count as not old.
TEST(TemporaryCleanup, AnEntryGoesOnceItIsTwentyFiveWholeHoursOld) {
  QTemporaryDir folder;
  const std::map<QString, qint64> ages{{QStringLiteral("24h59m"), 24 * kHour + 59 * kMinute},
                                       {QStringLiteral("25h"), 25 * kHour},
                                       {QStringLiteral("3 days"), 72 * kHour},
                                       {QStringLiteral("future"), -48 * kHour},
                                       {QStringLiteral("new"), 0},
                                       {QStringLiteral("old folder"), 30 * kHour}};
  for (const auto& [name, age] : ages) {
    if (name == QLatin1String("old folder")) {
      // The folder has to be non-empty to show that it goes with its contents. The names inside it
      // have no age in the map, so the folder's own age decides.
      ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("old folder/2024-01-01")));
      makeFile(folder.filePath(QStringLiteral("old folder/2024-01-01/preview.png")));
    } else {
      makeFile(folder.filePath(name));
    }
  }
  makeFile(folder.filePath(QStringLiteral("undated")));

  // The clean-up reports read errors on standard output. A capture has to be ended by
  // GetCapturedStdout before the next one can start.
  testing::internal::CaptureStdout();
  clearOldCache(folder.path(), agedBy(ages));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  // Sorted by name, because the comparison below also depends on the order.
  QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
  EXPECT_EQ(left, (QStringList{QStringLiteral("24h59m"), QStringLiteral("future"), QStringLiteral("new"), QStringLiteral("undated")}));
}

TEST(TemporaryCleanup, AnEntryThatCannotBeReadEndsTheCleanUp) {
  QTemporaryDir folder;
  std::map<QString, qint64> ages;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    makeFile(folder.filePath(QString::fromLatin1(name)));
    ages[QString::fromLatin1(name)] = 100 * kHour;
  }
  // The order in which a folder is listed is not fixed, so the expectations are built from the
  // order actually visited and not from the alphabet.
  std::vector<QString> visited;
  testing::internal::CaptureStdout();
  clearOldCache(folder.path(), agedBy(ages, &visited, QStringLiteral("c")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Permission denied\n");

  // In listing order: those before the unreadable one went, it and those after it stay.
  const auto unreadable = std::find(visited.begin(), visited.end(), QStringLiteral("c"));
  // Stops here if the entry was not visited, since the next line steps past the iterator.
  ASSERT_NE(unreadable, visited.end());
  EXPECT_EQ(unreadable + 1, visited.end()) << "nothing is read after it";
  for (auto it = visited.begin(); it != unreadable; ++it) EXPECT_FALSE(QFile::exists(folder.filePath(*it)));
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    const QString entry = QString::fromLatin1(name);
    // Searches just the part before the unreadable entry. If the order was b, a, c, then c, d and
    // e are not found there and must still exist.
    if (std::find(visited.begin(), unreadable, entry) == unreadable) {
      EXPECT_TRUE(QFile::exists(folder.filePath(entry))) << name;
    }
  }
}

TEST(TemporaryCleanup, SymbolicLinksGoThemselvesAndWhatTheyPointToStays) {
  QTemporaryDir outside;
  makeFile(outside.filePath(QStringLiteral("kept.txt")));
  ASSERT_TRUE(QDir(outside.path()).mkpath(QStringLiteral("kept folder")));
  makeFile(outside.filePath(QStringLiteral("kept folder/inner.txt")));

  QTemporaryDir folder;
  // QFile::link takes the target first and the name of the new link second.
  ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("kept.txt")), folder.filePath(QStringLiteral("to file"))));
  ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("kept folder")), folder.filePath(QStringLiteral("to folder"))));
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("old")));
  // A link inside an old folder checks the recursive removal as well, which must delete the link
  // without descending into its target.
  ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("kept folder")), folder.filePath(QStringLiteral("old/nested link"))));

  // Everything in the folder is old by its own dates, read without following the links.
  const CleanupEnvironment system = CleanupEnvironment::system();
  // The clock is moved three days ahead instead of dating the files back: entries made a moment
  // ago then count as 72 hours old, past the 25-hour limit, while their dates come from the real
  // reader.
  clearOldCache(folder.path(), {[] { return QDateTime::currentDateTimeUtc().addDays(3); }, system.readAttributes});

  EXPECT_TRUE(QDir(folder.path()).isEmpty());
  EXPECT_TRUE(QFile::exists(outside.filePath(QStringLiteral("kept.txt"))));
  EXPECT_TRUE(QFile::exists(outside.filePath(QStringLiteral("kept folder/inner.txt"))));
}

TEST(TemporaryCleanup, TheRealReaderTakesTheEntrysOwnDateAndNewFilesStay) {
  QTemporaryDir folder;
  makeFile(folder.filePath(QStringLiteral("fresh")));
  const auto attributes = CleanupEnvironment::system().readAttributes(folder.filePath(QStringLiteral("fresh")));
  ASSERT_TRUE(std::holds_alternative<EntryAttributes>(attributes));
  const auto& created = std::get<EntryAttributes>(attributes).created;
  ASSERT_TRUE(created.has_value());
  // A minute of tolerance in either direction allows for a slow run and for rounding of file
  // times.
  EXPECT_LE(std::abs(created->secsTo(QDateTime::currentDateTimeUtc())), 60);

  // A path that does not exist gives the error alternative, a message, and not attributes without
  // a date.
  const auto missing = CleanupEnvironment::system().readAttributes(folder.filePath(QStringLiteral("missing")));
  EXPECT_TRUE(std::holds_alternative<QString>(missing));

  clearOldCache(folder.path());
  EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("fresh"))));
  testing::internal::CaptureStdout();
  clearOldCache(folder.filePath(QStringLiteral("no such folder")));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "a folder that cannot be listed is left silently";
}

TEST(TemporaryCleanup, ThePrivateFolderIsTheProfilesOwnAndNothingBesideItIsTouched) {
  AppProfile profile;
  profile.name = QStringLiteral("cleanup-test");
  // The profile's cache folder is not a QTemporaryDir, so remains of an interrupted run have to be
  // cleared first, as they are again at the end.
  QDir(profile.cacheDir()).removeRecursively();
  const QString folder = privateTemporaryFolder(profile);
  ASSERT_EQ(folder, profile.cacheDir() + QStringLiteral("/tmp"));
  // Canonical paths resolve symbolic links, so a folder that merely links to the shared temporary
  // directory would be noticed too.
  EXPECT_NE(QDir(folder).canonicalPath(), QDir(QDir::tempPath()).canonicalPath());
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0);
  // The mask drops the file type bits and leaves the permissions, which must give access to the
  // owner alone.
  EXPECT_EQ(status.st_mode & 0777, 0700u);

  makeFile(folder + QStringLiteral("/old preview"));
  makeFile(profile.cacheDir() + QStringLiteral("/beside the folder"));
  clearOldCache(folder, {[] { return QDateTime::currentDateTimeUtc().addDays(3); }, CleanupEnvironment::system().readAttributes});
  EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/old preview")));
  EXPECT_TRUE(QFile::exists(profile.cacheDir() + QStringLiteral("/beside the folder")));

  // A private folder replaced by a link to somewhere else is not used.
  QTemporaryDir elsewhere;
  // The real folder has to go first, because a link cannot be created under a name that is taken.
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
  // An empty string tells the caller that there is no usable private folder.
  EXPECT_EQ(privateTemporaryFolder(profile), QString());
  QDir(profile.cacheDir()).removeRecursively();
}

}  // namespace
}  // namespace tarnwick
