#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "app/core/ThemePalette.h"

namespace tarnwick {

// The base of the button styles: inputs set from QML, a look computed from them and the colours of
// `themePalette`, and `lookChanged` whenever an input or the palette changes.
class ThemedStyle : public QObject {
  Q_OBJECT
  QML_ANONYMOUS
  Q_PROPERTY(tarnwick::ThemePalette* themePalette READ themePalette WRITE setThemePalette NOTIFY inputChanged)

 public:
  using QObject::QObject;

  ThemePalette* themePalette() const { return themePalette_; }
  void setThemePalette(ThemePalette* palette) {
    if (themePalette_ == palette) return;
    if (themePalette_) disconnect(themePalette_, nullptr, this, nullptr);
    themePalette_ = palette;
    if (themePalette_) connect(themePalette_, &ThemePalette::changed, this, &ThemedStyle::lookChanged);
    Q_EMIT inputChanged();
    Q_EMIT lookChanged();
  }

 Q_SIGNALS:
  void inputChanged();
  void lookChanged();

 protected:
  template <class T>
  void assign(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Q_EMIT inputChanged();
    Q_EMIT lookChanged();
  }

 private:
  QPointer<ThemePalette> themePalette_;
};

}  // namespace tarnwick
