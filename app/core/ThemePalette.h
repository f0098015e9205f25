#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The colours of one scheme, by what they are for. Views read them through `Theme` (the scheme the
// preference chooses) or `Theme.systemPalette` (always the system's, for the login screen).
class ThemePalette : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Palettes belong to Theme")
  Q_PROPERTY(bool dark READ dark NOTIFY changed)
  Q_PROPERTY(QColor window MEMBER window NOTIFY changed)
  Q_PROPERTY(QColor sidebar MEMBER sidebar NOTIFY changed)
  Q_PROPERTY(QColor surface MEMBER surface NOTIFY changed)
  Q_PROPERTY(QColor elevated MEMBER elevated NOTIFY changed)
  Q_PROPERTY(QColor control MEMBER control NOTIFY changed)
  Q_PROPERTY(QColor text MEMBER text NOTIFY changed)
  Q_PROPERTY(QColor secondaryText MEMBER secondaryText NOTIFY changed)
  Q_PROPERTY(QColor tertiaryText MEMBER tertiaryText NOTIFY changed)
  Q_PROPERTY(QColor accent MEMBER accent NOTIFY changed)
  Q_PROPERTY(QColor accentText MEMBER accentText NOTIFY changed)
  Q_PROPERTY(QColor separator MEMBER separator NOTIFY changed)
  Q_PROPERTY(QColor hover MEMBER hover NOTIFY changed)
  Q_PROPERTY(QColor selection MEMBER selection NOTIFY changed)
  Q_PROPERTY(QColor link MEMBER link NOTIFY changed)
  Q_PROPERTY(QColor mention MEMBER mention NOTIFY changed)
  Q_PROPERTY(QColor codeBackground MEMBER codeBackground NOTIFY changed)
  Q_PROPERTY(QColor danger MEMBER danger NOTIFY changed)
  Q_PROPERTY(QColor success MEMBER success NOTIFY changed)
  Q_PROPERTY(QColor warning MEMBER warning NOTIFY changed)
  // A neutral grey, the same in both schemes (disabled buttons, unselected rows).
  Q_PROPERTY(QColor gray MEMBER gray NOTIFY changed)

 public:
  using QObject::QObject;

  static void fillLight(ThemePalette& palette);
  static void fillDark(ThemePalette& palette);

  bool dark() const { return dark_; }
  // Takes every colour of `other`, announcing a change only when something differs.
  void assign(const ThemePalette& other);

  QColor window, sidebar, surface, elevated, control;
  QColor text, secondaryText, tertiaryText;
  QColor accent, accentText, separator, hover, selection, link, mention, codeBackground;
  QColor danger, success, warning, gray;

 Q_SIGNALS:
  void changed();

 private:
  bool dark_ = false;
};

}  // namespace tarnwick
