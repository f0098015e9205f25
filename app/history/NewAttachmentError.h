#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// A file that was not attached, and why.
class NewAttachmentError {
  Q_GADGET
  QML_VALUE_TYPE(newAttachmentError)
  Q_PROPERTY(QString title MEMBER title CONSTANT)
  Q_PROPERTY(QString message MEMBER message CONSTANT)

 public:
  QString title;
  QString message;

  bool operator==(const NewAttachmentError&) const = default;
};

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::NewAttachmentError)
