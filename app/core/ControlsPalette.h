#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include "app/core/ThemePalette.h"

namespace tarnwick {

// Gives the Quick Controls inside `target` (an item, or a window) the colours of `scheme` in place of
// the platform's: `target`'s own palette takes them, and every control within inherits it. The main
// window's content and the settings window take `Theme.palette`; the login screen takes none.
//
//     Item { id: area; ControlsPalette { target: area; scheme: Theme.palette } }
class ControlsPalette : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
  Q_PROPERTY(tarnwick::ThemePalette* scheme READ scheme WRITE setScheme NOTIFY schemeChanged)

 public:
  using QObject::QObject;

  QObject* target() const { return target_; }
  void setTarget(QObject* target);
  ThemePalette* scheme() const { return scheme_; }
  void setScheme(ThemePalette* scheme);

 Q_SIGNALS:
  void targetChanged();
  void schemeChanged();

 private:
  void apply();

  QPointer<QObject> target_;
  QPointer<ThemePalette> scheme_;
};

}  // namespace tarnwick
