#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/messages/Message.h"

namespace tarnwick {

// What the system-message view draws for a message that is not an ordinary one: a tinted symbol and
// a sentence. The sentence is the text key `textKey`, whose literal pieces may hold markdown (a run
// between "**" is bold), with `values` put in where its placeholders stand, shown exactly as they
// are (a user name holding "**" shows the asterisks).
class ActionMessageData {
  Q_GADGET
  QML_VALUE_TYPE(actionMessageData)
  Q_PROPERTY(QString textKey MEMBER textKey CONSTANT)
  Q_PROPERTY(QVariantList values READ valueList CONSTANT)
  Q_PROPERTY(QString icon MEMBER icon CONSTANT)
  Q_PROPERTY(Tint tint MEMBER tint CONSTANT)

 public:
  enum Tint { Green, Red, Purple, Grey };
  Q_ENUM(Tint)

  // A call's length in seconds as words ("About 5 minutes"), or nothing when there are none.
  using IntervalFormatter = std::function<std::optional<QString>(double seconds)>;

  QString textKey;
  QStringList values;
  QString icon;
  Tint tint = Grey;

  // `currentUserID`: the signed-in user, absent while the session does not know it (a call message
  // then reads as an error).
  static ActionMessageData of(const ambrell::Message& message, std::optional<std::string_view> currentUserID,
                              const IntervalFormatter& interval);

  QVariantList valueList() const;

  bool operator==(const ActionMessageData&) const = default;
};

// The name of a message kind in the fallback sentence: its case name ("chPinnedMsg"), or, for a
// code this client does not name, the code in decimal ("13").
QString messageTypeName(ambrell::MessageType type);

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::ActionMessageData)
