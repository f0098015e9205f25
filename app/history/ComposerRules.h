#pragma once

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

}  // namespace tarnwick
