#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The display rules of message views that QML binds to; stateless, one per engine.
class MessageDisplay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE bool containsOnlyEmoji(const QString& text) const;
  // NonUserBadgeContent for QML: `flags` is the user's flags as a number, or undefined when absent.
  Q_INVOKABLE bool nonUserBadgeShowsCheckmark(const QVariant& flags) const;
  Q_INVOKABLE QString nonUserBadgeTextKey(bool isWebhook) const;
};

}  // namespace tarnwick
