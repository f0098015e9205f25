#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The sticker views' rules that QML binds to (StickerRules.h); stateless, one per engine.
class StickerDisplay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE double errorSymbolSize(double side) const;
  // `hovered` is the index of the cell under the pointer, or undefined for none.
  Q_INVOKABLE double cellScale(int index, const QVariant& hovered) const;
  Q_INVOKABLE double cellOpacity(int index, const QVariant& hovered) const;
};

}  // namespace tarnwick
