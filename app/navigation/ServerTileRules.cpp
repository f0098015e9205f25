/*
 * Gives QML the tile and folder rules as static methods without state: arguments are converted to
 * what the free functions take, and their results to types QML can read. An absent or invalid
 * address becomes an empty string on the way out.
 */
#include "app/navigation/ServerTileRules.h"

#include <QUrl>

#include "app/navigation/GuildFolder.h"
#include "app/navigation/ServerTile.h"

namespace tarnwick {

int ServerTileRules::picture(bool hasAssetImage, bool hasSymbol, const QString& iconURL) {
  // The number is read in QML as Picture, so that enum and ServerTilePicture must keep the same
  // order: symbol and Symbol are both 1.
  return int(serverTilePicture(hasAssetImage, hasSymbol, iconURL));
}

QString ServerTileRules::initials(const QString& name) { return serverInitials(name); }

QString ServerTileRules::animatedIconURL(const QString& iconURL) {
  const QUrl url(iconURL, QUrl::StrictMode);
  // The namespace is spelled out because the plain name would find this member first, which takes
  // a string.
  return url.isValid() ? tarnwick::animatedIconURL(url).toString(QUrl::FullyEncoded) : QString();
}

QString ServerTileRules::guildIconURL(const QString& guildID, const QString& iconHash) {
  // serverIconURL tests only whether a hash is present, so an empty one has to be stopped here.
  if (iconHash.isEmpty()) return {};
  const auto url = serverIconURL(guildID.toStdString(), iconHash.toStdString());
  return url ? url->toString(QUrl::FullyEncoded) : QString();
}

int ServerTileRules::pillHeight(bool selected, bool hovered) { return serverPillHeight(selected, hovered); }

bool ServerTileRules::pillShown(bool selected, bool hovered, bool noIndicator) {
  return serverPillShown(selected, hovered, noIndicator);
}

QColor ServerTileRules::tileFill(bool hovered, bool selected, bool hasIconURL, const QVariant& ownColor,
                                 const QColor& accent) {
  // QML's undefined arrives as an invalid QVariant and becomes no colour, which lets
  // serverTileFill fall back to the accent.
  const std::optional<QColor> own =
      ownColor.isValid() && ownColor.canConvert<QColor>() ? std::optional(ownColor.value<QColor>()) : std::nullopt;
  return serverTileFill(hovered, selected, hasIconURL, own, accent);
}

int ServerTileRules::cornerRadius(bool hovered, bool selected) { return serverTileCornerRadius(hovered, selected); }

int ServerTileRules::folderHeight(bool open, int guildCount) {
  // Clamped before the cast, since -1 would wrap to a huge unsigned count.
  return tarnwick::folderHeight(open, std::size_t(std::max(guildCount, 0)));
}

bool ServerTileRules::folderPillShown(bool hovered, bool open) { return tarnwick::folderPillShown(hovered, open); }

QColor ServerTileRules::folderTileFill(bool open, bool hovered, const QColor& folderColor) {
  return tarnwick::folderTileFill(open, hovered, folderColor);
}

QColor ServerTileRules::gray(double opacity) { return railGray(opacity); }

}  // namespace tarnwick
