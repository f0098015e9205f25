#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The history's view rules, for the views' bindings.
class HistoryViewRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // A new random placeholder row: nameOpacity, nameWidth, wordWidths (a list), and imageWidth and
  // imageHeight (0 without an image block).
  Q_INVOKABLE QVariantMap loFiShape() const;
  Q_INVOKABLE double bottomSpacer(double messageInputHeight, bool showingInfoBar) const;
  Q_INVOKABLE bool composerHasContent(const QString& text, int fileCount) const;
};

}  // namespace tarnwick
