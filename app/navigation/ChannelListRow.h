#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// What a row of the channel list is: a section header, a guild channel or a conversation.
namespace ChannelRowKind {
Q_NAMESPACE
QML_ELEMENT

enum Value { Header, GuildChannel, Conversation };
Q_ENUM_NS(Value)

}  // namespace ChannelRowKind

// What one row of the channel list shows.
struct ChannelListRow {
  QString key;
  ChannelRowKind::Value kind = ChannelRowKind::Header;
  QString channelID;
  // A header's text, or the channel's name (a conversation's: its recipients' names).
  QString title;
  QString icon;
  bool selected = false;
  bool unread = false;
  bool groupPicture = false;
  QUrl avatarURL;
  QString presence;
  // A group conversation's members, else 0.
  int memberCount = 0;
  // The list's first row (always a header), which has less room above it than later headers.
  bool first = false;
};

}  // namespace tarnwick
