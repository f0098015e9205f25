#include "AmbrellCore/util/MimeType.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace ambrell {

QString mimeType(const QString& fileName) {
  static const QString fallback = QStringLiteral("application/octet-stream");
  const QString suffix = QFileInfo(fileName).suffix();
  if (suffix.isEmpty()) return fallback;
  // Matching a bare "x.<suffix>" keeps multi-part patterns such as "*.tar.gz" from deciding.
  const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return fallback;
  return type.name();
}

}  // namespace ambrell
