#pragma once

#include <QString>
#include <QUrl>

namespace tarnwick {

// A name from the service made safe to be one file name in a folder of ours: every "/" and NUL is
// removed, "", "." and ".." become "attachment", and the name is cut to at most 255 bytes of UTF-8
// at a character boundary. What is left cannot climb out of the folder or name another one.
QString safeFileName(const QString& name);

// The safe name of the file at `url`: its last path component, percent-decoded, made safe.
QString safeFileName(const QUrl& url);

// The text after the last dot of a file name, empty when it has none ("a.tar.gz" → "gz").
QString pathExtension(const QString& fileName);

// A file name as the play queue shows it: every "_" read as a space.
QString spacedFileName(const QString& fileName);

}  // namespace tarnwick
