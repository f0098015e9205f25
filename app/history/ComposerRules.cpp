#include "app/history/ComposerRules.h"

#include <QFileInfo>

#include "AmbrellCore/util/MimeType.h"

namespace tarnwick {

PendingFileTile pendingFileTile(const QUrl& file) {
  PendingFileTile tile;
  tile.name = QFileInfo(file.toLocalFile()).fileName();
  tile.mimeType = ambrell::mimeType(tile.name);
  tile.showsImage = tile.mimeType.left(5) == QLatin1String("image");
  if (tile.name.isEmpty()) tile.name = QStringLiteral("No Filename");
  return tile;
}

}  // namespace tarnwick
