#pragma once

#include <QString>
#include <QUrl>

namespace tarnwick {

// A name from the service made safe to be one file name in a folder of ours: every "/", control
// character (C0, DEL, C1) and direction mark or embedding (U+200E/F, U+202A-E, U+2066-9) is removed,
// and so are the dots it begins with; what is left empty becomes "attachment", and the name is cut to
// at most 255 bytes of UTF-8 at a character boundary. What is left cannot climb out of the folder,
// name another one, hide itself or show another name than it has.
QString safeFileName(const QString& name);

// The safe name of the file at `url`: its last path component, percent-decoded, made safe.
QString safeFileName(const QUrl& url);

// The text after the last dot of a file name, empty when it has none ("a.tar.gz" → "gz").
QString pathExtension(const QString& fileName);

// A file name as the play queue shows it: every "_" read as a space.
QString spacedFileName(const QString& fileName);

}  // namespace tarnwick
