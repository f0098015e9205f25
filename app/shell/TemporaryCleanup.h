#pragma once

#include <functional>
#include <optional>
#include <variant>

#include <QDateTime>
#include <QString>

namespace tarnwick {

struct AppProfile;

// The application's private temporary folder, `<cache dir>/tmp/` of the profile: attachment
// previews and downloads in progress are written there, never to the shared /tmp. Made (mode 0700)
// when missing; an empty text when it cannot be made or is not a folder of its own (a symbolic
// link, a file).
QString privateTemporaryFolder(const AppProfile& profile);

// What the clean-up reads of one entry, without following a symbolic link: when it was made (the
// file system's birth time, else its last modification), or none when that is not known.
struct EntryAttributes {
  std::optional<QDateTime> created;
};

// The clean-up's view of the world, replaceable in tests.
struct CleanupEnvironment {
  std::function<QDateTime()> now;
  // The entry's attributes, or the description of why they cannot be read.
  std::function<std::variant<EntryAttributes, QString>(const QString& path)> readAttributes;

  static CleanupEnvironment system();
};

// Removes every entry of `folder` (a file, a folder with everything in it, or a symbolic link itself,
// never what it points to) made at least 25 whole hours ago; newer entries, entries dated in the
// future and entries without a date stay. A folder that cannot be listed is left alone silently; an
// entry that cannot be read or removed ends the clean-up there, with the reason on standard output.
void clearOldCache(const QString& folder, const CleanupEnvironment& environment = CleanupEnvironment::system());

}  // namespace tarnwick
