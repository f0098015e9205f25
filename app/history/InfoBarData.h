#pragma once

#include <functional>

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// What the info bar above the composer shows, and what its button does.
class InfoBarData {
  Q_GADGET
  QML_VALUE_TYPE(infoBarData)
  // Text keys; a run between double asterisks in `message` is bold.
  Q_PROPERTY(QString message MEMBER message CONSTANT)
  Q_PROPERTY(QString buttonLabel MEMBER buttonLabel CONSTANT)
  // The background, as a role of the theme's palette ("danger").
  Q_PROPERTY(QString colorRole MEMBER colorRole CONSTANT)
  // A symbol shown after the label; empty for the label alone.
  Q_PROPERTY(QString buttonIcon MEMBER buttonIcon CONSTANT)
  // Plain text after the message (what a failed send would have sent); empty for none.
  Q_PROPERTY(QString detail MEMBER detail CONSTANT)
  // Whether the bar offers to dismiss it.
  Q_PROPERTY(bool dismissible MEMBER dismissible CONSTANT)

 public:
  QString message;
  QString buttonLabel;
  QString colorRole;
  QString buttonIcon;
  std::function<void()> clickHandler;
  QString detail;
  bool dismissible = false;
};

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::InfoBarData)
