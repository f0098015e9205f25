#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QList>
#include <QString>
#include <QUrl>

namespace tarnwick {

// Whether the composer has something to send: text beyond white space and line breaks, or files.
inline bool composerHasContent(const QString& text, qsizetype fileCount) {
  return fileCount > 0 || !text.trimmed().isEmpty();
}

// What the tile of a pending file shows: its name ("No Filename" when it has none), and an image
// preview when its MIME type (from the name's extension) is an image type, else the symbol of the
// type.
struct PendingFileTile {
  QString name;
  QString mimeType;
  bool showsImage = false;

  bool operator==(const PendingFileTile&) const = default;
};
PendingFileTile pendingFileTile(const QUrl& file);

// A message that could not be sent: its text as typed, its files, and the channel it was written
// in (none when no channel was shown). It is kept, and shown, until it is sent or dismissed.
struct UnsentMessage {
  QString text;
  QList<QUrl> files;
  std::optional<std::string> channelID;
};

// The line that shows what has not been sent, oldest first: each message's text on one line (its
// line breaks and runs of white space as single spaces) followed by the names of its files in
// parentheses, the messages set apart by " · ".
QString unsentSummary(const std::vector<UnsentMessage>& unsent);

// Whether a dropped address may become an attachment: only a file of this machine (a file address
// naming another host is a file elsewhere).
inline bool isDroppableFile(const QUrl& url) {
  return url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost")) && !url.path().isEmpty();
}

}  // namespace tarnwick
