#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The media rules that QML binds to; stateless, one per engine.
class MediaDisplay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // The symbol of a file of `mimeType` (fileSymbolForMimeType).
  Q_INVOKABLE QString fileSymbol(const QString& mimeType) const;
  Q_INVOKABLE bool isCdnId(const QString& id) const;
};

}  // namespace tarnwick
