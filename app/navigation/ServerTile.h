#pragma once

#include <optional>
#include <string>

#include <QColor>
#include <QString>
#include <QUrl>

namespace tarnwick {

// The rules of the server rail's square tile (the server button): its picture and its look.

// The first user-perceived character of each space-separated word, in order, case kept: "My cool
// server" gives "Mcs"; a name of spaces only gives "".
QString serverInitials(const QString& name);

// The guild's icon address (WebP at 240 points) when it has an icon hash.
std::optional<QUrl> serverIconURL(const std::string& guildID, const std::optional<std::string>& iconHash);

// An icon whose file name begins with "a_" is animated; its animated form is the same address with
// the extension "gif" (query kept).
bool isAnimatedIcon(const QUrl& iconURL);
QUrl animatedIconURL(const QUrl& iconURL);

// What the tile shows, the first that applies: the application image, the symbol, the guild's icon
// (animated or still) when its address reads as one, else the initials.
enum class ServerTilePicture { assetImage, symbol, animatedIcon, stillIcon, initials };
ServerTilePicture serverTilePicture(bool hasAssetImage, bool hasSymbol, const QString& iconURL);

// The pill beside the tile: 40 points high for the selected entry, 20 under the pointer, else 8; shown
// only while selected or hovered, and never for an entry without an indicator.
int serverPillHeight(bool selected, bool hovered);
bool serverPillShown(bool selected, bool hovered, bool noIndicator);

// The tile's fill: gray at 0.25 at rest; while hovered or selected, gray at 0.35 behind an icon,
// else the entry's own colour, else the accent colour.
QColor serverTileFill(bool hovered, bool selected, bool hasIconURL, const std::optional<QColor>& ownColor,
                      const QColor& accent);
// A circle at rest, a rounded square (radius 16) while hovered or selected.
int serverTileCornerRadius(bool hovered, bool selected);

// Gray at an opacity, as the rail's tiles use it.
QColor railGray(double opacity);

}  // namespace tarnwick
