#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/Permissions.h"

namespace ambrell {
class DiscordGateway;
}

namespace tarnwick {

class Localizer;
class Preferences;
class ServerContext;

// The channel list of the guild pane: the channels of one guild, or the conversations of the direct-
// message list, that the signed-in member may view, in sections (channels without a category, then
// one per category), NSFW channels left out while the user hides them, each row with its symbol or
// avatar, its unread dot and whether it is the pane's selected channel.
//
// One row per section header and per channel, keyed by id. A rebuild compares the new rows with the
// shown ones and announces only what differs: rows that come or go, and `dataChanged` with the roles
// that changed. The selection is a role of its own, so choosing another channel touches two rows.
// Changes of the context, the session and the preference are gathered into one rebuild on the event
// loop; `setChannels` and `refresh` rebuild at once.
class ChannelList : public QAbstractListModel {
  Q_OBJECT
  QML_NAMED_ELEMENT(ChannelListModel)
  QML_UNCREATABLE("The guild pane makes its channel list")

 public:
  enum class RowKind { header, guildChannel, conversation };
  Q_ENUM(RowKind)

  enum Role {
    KeyRole = Qt::UserRole + 1,
    KindRole,
    ChannelIDRole,
    TitleRole,
    IconRole,
    SelectedRole,
    UnreadRole,
    GroupPictureRole,
    AvatarURLRole,
    PresenceRole,
    MemberCountRole,
  };

  // What one row shows.
  struct Row {
    QString key;
    RowKind kind = RowKind::header;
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
  };

  ChannelList(ServerContext& context, const ambrell::DiscordGateway& gateway, const Preferences& preferences,
              const Localizer& localizer, QObject* parent = nullptr);

  // The member's permissions in the channel: the base permissions with the channel's overwrites applied
  // as the service does it, the @everyone overwrite, then the overwrites of all the member's roles
  // together (their denies taken away, then their allows added), then the member's own; an overwrite
  // applies by its id alone. An administrator holds every permission in every channel.
  static ambrell::Permissions computeOverwrites(const ambrell::Channel& channel, const std::string& guildID,
                                                const ambrell::Member& member, ambrell::Permissions basePerms);

  // The guild's channels, or the conversations; rebuilds at once.
  void setChannels(std::vector<ambrell::Channel> channels);
  const std::vector<ambrell::Channel>& channels() const { return channels_; }
  // Rebuilds at once from the current context, session and preference.
  void refresh();

  const std::vector<Row>& rows() const { return rows_; }

  // A press on a channel's row: the context's channel becomes this list's copy of it, also when it is
  // selected already.
  Q_INVOKABLE void select(const QString& channelID);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  std::vector<Row> buildRows() const;
  void scheduleRefresh();
  void apply(std::vector<Row> rows);
  void updateRow(int index, Row row);
  void updateSelection();

  ServerContext& context_;
  const ambrell::DiscordGateway& gateway_;
  const Preferences& preferences_;
  const Localizer& localizer_;
  std::vector<ambrell::Channel> channels_;
  std::vector<Row> rows_;
  bool refreshPending_ = false;
};

}  // namespace tarnwick
