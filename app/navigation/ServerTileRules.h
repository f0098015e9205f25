#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The rules of the server rail's tiles (server buttons and folders) as the views read them.
class ServerTileRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  // What a server tile shows (ServerTilePicture).
  enum Picture { AssetImage, Symbol, AnimatedIcon, StillIcon, Initials };
  Q_ENUM(Picture)

  using QObject::QObject;

  Q_INVOKABLE static int picture(bool hasAssetImage, bool hasSymbol, const QString& iconURL);
  Q_INVOKABLE static QString initials(const QString& name);
  // The icon's animated form; "" when the address does not read as one.
  Q_INVOKABLE static QString animatedIconURL(const QString& iconURL);
  // The guild's icon address, or "" without an icon hash.
  Q_INVOKABLE static QString guildIconURL(const QString& guildID, const QString& iconHash);

  Q_INVOKABLE static int pillHeight(bool selected, bool hovered);
  Q_INVOKABLE static bool pillShown(bool selected, bool hovered, bool noIndicator);
  // `ownColor`: the entry's colour, or undefined.
  Q_INVOKABLE static QColor tileFill(bool hovered, bool selected, bool hasIconURL, const QVariant& ownColor,
                                     const QColor& accent);
  Q_INVOKABLE static int cornerRadius(bool hovered, bool selected);

  Q_INVOKABLE static int folderHeight(bool open, int guildCount);
  Q_INVOKABLE static bool folderPillShown(bool hovered, bool open);
  Q_INVOKABLE static QColor folderTileFill(bool open, bool hovered, const QColor& folderColor);
  Q_INVOKABLE static QColor gray(double opacity);
};

}  // namespace tarnwick
