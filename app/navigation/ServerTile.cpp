/*
 * Turns a server's state and icon address into the picture, pill, fill and corner radius of its
 * tile, through free functions that depend on their arguments alone and share no state. The kind
 * of picture is judged from the text of the address, without loading anything: serverTilePicture
 * asks isAnimatedIcon, which reads the file name. animatedIconURL does not repeat that test, so it
 * rewrites a still icon's address just as readily.
 */
#include "app/navigation/ServerTile.h"

#include <QStringList>
#include <QTextBoundaryFinder>

#include "AmbrellCore/cdn/AssetFormat.h"
#include "AmbrellCore/cdn/CDNAddresses.h"

namespace tarnwick {

QString serverInitials(const QString& name) {
  QString initials;
  // SkipEmptyParts drops the empty pieces that double or outer spaces leave, so `word` has at
  // least one character.
  for (const QString& word : name.split(u' ', Qt::SkipEmptyParts)) {
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, word);
    // The first boundary after position 0 ends the first grapheme, so a letter with a combining
    // accent or an emoji made of several code units is taken whole, where left(1) would cut it.
    const qsizetype end = graphemes.toNextBoundary();
    initials += word.left(end > 0 ? end : word.size());
  }
  return initials;
}

std::optional<QUrl> serverIconURL(const std::string& guildID, const std::optional<std::string>& iconHash) {
  if (!iconHash) return std::nullopt;
  return ambrell::guildIconURL(*iconHash, guildID, ambrell::AssetFormat::webp, 240);
}

bool isAnimatedIcon(const QUrl& iconURL) { return iconURL.fileName().startsWith(QLatin1String("a_")); }

QUrl animatedIconURL(const QUrl& iconURL) {
  QUrl animated = iconURL;
  // Taken encoded and set back in TolerantMode, so that escapes in the path survive; setPath's
  // default mode would read their percent signs as literal text.
  QString path = iconURL.path(QUrl::FullyEncoded);
  const qsizetype fileStart = path.lastIndexOf(u'/') + 1;
  const qsizetype dot = path.lastIndexOf(u'.');
  // Only a dot inside the file name, past its first character, starts an extension. In
  // "/icons/1/a_b.webp" the file starts at 9 and the dot is at 12, which leaves "/icons/1/a_b";
  // without such a dot ".gif" is simply appended.
  if (dot > fileStart) path.truncate(dot);
  animated.setPath(path + QStringLiteral(".gif"), QUrl::TolerantMode);
  return animated;
}

ServerTilePicture serverTilePicture(bool hasAssetImage, bool hasSymbol, const QString& iconURL) {
  if (hasAssetImage) return ServerTilePicture::assetImage;
  if (hasSymbol) return ServerTilePicture::symbol;
  const QUrl url(iconURL, QUrl::StrictMode);
  // A text such as "icon.webp" parses as a valid URL but has no scheme, hence the separate test
  // for relative ones.
  if (iconURL.isEmpty() || !url.isValid() || url.isRelative()) return ServerTilePicture::initials;
  return isAnimatedIcon(url) ? ServerTilePicture::animatedIcon : ServerTilePicture::stillIcon;
}

int serverPillHeight(bool selected, bool hovered) { return selected ? 40 : hovered ? 20 : 8; }

bool serverPillShown(bool selected, bool hovered, bool noIndicator) { return (selected || hovered) && !noIndicator; }

QColor serverTileFill(bool hovered, bool selected, bool hasIconURL, const std::optional<QColor>& ownColor,
                      const QColor& accent) {
  if (!hovered && !selected) return railGray(0.25);
  if (hasIconURL) return railGray(0.35);
  return ownColor ? *ownColor : accent;
}

int serverTileCornerRadius(bool hovered, bool selected) { return hovered || selected ? 16 : 24; }

QColor railGray(double opacity) {
  QColor gray(142, 142, 147);
  gray.setAlphaF(float(opacity));
  return gray;
}

}  // namespace tarnwick
