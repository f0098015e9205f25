/*
 * Turns the composer's file addresses and unsent messages into display text, working from the
 * names alone, so the files are not opened.
 */
#include "app/history/ComposerRules.h"

#include <QFileInfo>

#include "AmbrellCore/util/MimeType.h"

namespace tarnwick {

PendingFileTile pendingFileTile(const QUrl& file) {
  PendingFileTile tile;
  tile.name = QFileInfo(file.toLocalFile()).fileName();
  tile.mimeType = ambrell::mimeType(tile.name);
  tile.showsImage = tile.mimeType.left(5) == QLatin1String("image");
  // Set last, so that the MIME type above comes from the real name and not from this fallback.
  if (tile.name.isEmpty()) tile.name = QStringLiteral("No Filename");
  return tile;
}

QString unsentSummary(const std::vector<UnsentMessage>& unsent) {
  QStringList messages;
  for (const UnsentMessage& message : unsent) {
    // The text "hi", a line break and "there" with a.png and b.txt gives "hi there (a.png,
    // b.txt)"; files alone give just the parentheses.
    QStringList parts;
    if (const QString text = message.text.simplified(); !text.isEmpty()) parts.append(text);
    QStringList names;
    for (const QUrl& file : message.files) names.append(QFileInfo(file.toLocalFile()).fileName());
    if (!names.isEmpty()) parts.append(u'(' + names.join(QStringLiteral(", ")) + u')');
    messages.append(parts.join(u' '));
  }
  return messages.join(QStringLiteral(" \u00b7 "));
}

}  // namespace tarnwick
