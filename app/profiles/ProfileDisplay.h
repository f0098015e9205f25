#pragma once

#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The profile rules that QML binds to; stateless, one per engine.
class ProfileDisplay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // AvatarImageChoice for QML: {url, animated}.
  Q_INVOKABLE QVariantMap avatarImage(const QUrl& avatarURL, bool animate) const;
};

}  // namespace tarnwick
