/*
 * Prepares a private folder under the profile's cache directory and, separately, deletes the old
 * entries of a given folder. The clean-up lists the folder first, then for each entry asks the
 * environment for its attributes and for the time, and removes it when it is old enough. Clock and
 * attribute reader come in as functions; `system()` supplies the real ones. Failing to make the
 * private folder is logged, while an entry that cannot be read or removed is reported on standard
 * output.
 */
#include "app/shell/TemporaryCleanup.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/core/AppLog.h"
#include "app/core/AppProfile.h"

namespace tarnwick {

namespace {

const AppLogger log("AppDelegate");

constexpr qint64 kHourMs = 3'600'000;
constexpr qint64 kOldAfterHours = 25;

std::variant<EntryAttributes, QString> readWithoutFollowing(const QString& path) {
  struct statx status{};
  const QByteArray encoded = QFile::encodeName(path);
  // A symbolic link is described by its own dates, so a fresh link to an old file counts as fresh.
  if (statx(AT_FDCWD, encoded.constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &status) != 0) {
    return QString::fromLocal8Bit(std::strerror(errno));
  }
  // Many Linux file systems keep no birth time; the last modification stands in for it there.
  if (!(status.stx_mask & (STATX_BTIME | STATX_MTIME))) return EntryAttributes{};
  const statx_timestamp& stamp = (status.stx_mask & STATX_BTIME) ? status.stx_btime : status.stx_mtime;
  // Seconds and nanoseconds joined as milliseconds: 5 s and 250,000,000 ns give 5250.
  return EntryAttributes{QDateTime::fromMSecsSinceEpoch(stamp.tv_sec * 1000 + stamp.tv_nsec / 1'000'000)};
}

void report(const QString& text) {
  std::fputs(qPrintable(text + u'\n'), stdout);
  std::fflush(stdout);
}

}  // namespace

QString privateTemporaryFolder(const AppProfile& profile) {
  const QString folder = profile.cacheDir() + QStringLiteral("/tmp");
  const QFileInfo info(folder);
  // The link test comes first because `exists()` follows links: a link to nothing would look like
  // a missing folder.
  if (info.isSymLink() || (info.exists() && !info.isDir())) {
    log.error("The private temporary folder is not a folder of its own; it is not used");
    return {};
  }
  if (!info.exists() && !QDir().mkpath(folder)) {
    log.error("The private temporary folder cannot be made");
    return {};
  }
  // Set on every call, so a folder that was already there with wider permissions is narrowed too.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return folder;
}

CleanupEnvironment CleanupEnvironment::system() {
  return {[] { return QDateTime::currentDateTimeUtc(); }, readWithoutFollowing};
}

void clearOldCache(const QString& folder, const CleanupEnvironment& environment) {
  namespace fs = std::filesystem;
  std::error_code error;
  // The names first, so that removing entries does not disturb the listing.
  std::vector<fs::path> listed;
  for (fs::directory_iterator it(fs::path(QFile::encodeName(folder).toStdString()), error), end; !error && it != end;
       it.increment(error)) {
    listed.push_back(it->path());
  }
  // Covers a folder that could not be opened as well as a listing that broke off; nothing has been
  // removed by then.
  if (error) return;
  for (const fs::path& entry : listed) {
    const QString path = QFile::decodeName(QByteArray::fromStdString(entry.native()));
    const auto attributes = environment.readAttributes(path);
    if (const auto* failure = std::get_if<QString>(&attributes)) {
      report(*failure);
      return;
    }
    const auto& created = std::get<EntryAttributes>(attributes).created;
    if (!created || !created->isValid()) continue;
    // Whole hours, truncated towards zero: an entry dated in the future counts as new.
    const qint64 hours = (environment.now().toMSecsSinceEpoch() - created->toMSecsSinceEpoch()) / kHourMs;
    // An age of 24 h 59 min gives 24 and stays, 25 h 0 min gives 25 and goes; a date two hours
    // ahead gives -2 and stays.
    if (hours < kOldAfterHours) continue;
    fs::remove_all(entry, error);
    if (error) {
      report(QString::fromStdString(error.message()));
      return;
    }
  }
}

}  // namespace tarnwick
