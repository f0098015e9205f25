#pragma once

#include <optional>

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/User.h"

namespace tarnwick {

// What the start of a channel's history shows: a picture (the other user's avatar in a direct
// message, else a round symbol badge), a title and one line of description, both text keys with
// their values.
class HistoryHeader {
  Q_GADGET
  QML_VALUE_TYPE(historyHeader)
  // Empty without an avatar to show.
  Q_PROPERTY(QUrl avatarURL MEMBER avatarURL CONSTANT)
  // Empty without a badge.
  Q_PROPERTY(QString iconName MEMBER iconName CONSTANT)
  // The badge's background, a role of the theme's palette.
  Q_PROPERTY(QString badgeColorRole MEMBER badgeColorRole CONSTANT)
  Q_PROPERTY(int iconSize MEMBER iconSize CONSTANT)
  Q_PROPERTY(int badgeSize MEMBER badgeSize CONSTANT)
  Q_PROPERTY(QString titleKey MEMBER titleKey CONSTANT)
  Q_PROPERTY(QVariantList titleValues MEMBER titleValues CONSTANT)
  Q_PROPERTY(QString descriptionKey MEMBER descriptionKey CONSTANT)
  Q_PROPERTY(QVariantList descriptionValues MEMBER descriptionValues CONSTANT)

 public:
  QUrl avatarURL;
  QString iconName;
  QString badgeColorRole;
  int iconSize = 0;
  int badgeSize = 0;
  QString titleKey;
  QVariantList titleValues;
  QString descriptionKey;
  QVariantList descriptionValues;

  bool operator==(const HistoryHeader&) const = default;
};

// The header of `channel` (none: a server channel's header with empty texts); `users` are the
// session's known users, which name direct messages and give the other user's avatar.
HistoryHeader historyHeader(const std::optional<ambrell::Channel>& channel, const ambrell::IDMap<ambrell::User>& users);

// The composer's prompt for `channel`: a text key with one value, the channel's label.
struct ComposerPlaceholder {
  QString key;
  QString label;

  bool operator==(const ComposerPlaceholder&) const = default;
};
ComposerPlaceholder composerPlaceholder(const std::optional<ambrell::Channel>& channel,
                                        const ambrell::IDMap<ambrell::User>& users);

}  // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::HistoryHeader)
