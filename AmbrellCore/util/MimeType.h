#pragma once

#include <QString>

namespace ambrell {

// The MIME type registered for the last suffix of a file name ("a.tar.gz" → the type of "gz"), or
// "application/octet-stream" when the name has no suffix or the suffix is not registered. The file
// itself is never read.
QString mimeType(const QString& fileName);

}  // namespace ambrell
