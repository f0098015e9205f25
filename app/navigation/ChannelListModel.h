#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/Permissions.h"
#include "app/core/KeyedListModel.h"
#include "app/navigation/ChannelListRow.h"

namespace tarnwick {

class Localizer;
class Preferences;
class SessionReader;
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
class ChannelListModel : public KeyedListModel<ChannelListRow> {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The guild pane makes its channel list")

 public:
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
    FirstRole,
  };

  using Row = ChannelListRow;

  ChannelListModel(ServerContext& context, const SessionReader& session, const Preferences& preferences,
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

  // A press on a channel's row: the context's channel becomes this list's copy of it, also when it is
  // selected already.
  Q_INVOKABLE void select(const QString& channelID);

  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<int> changedRoles(const Row& shown, const Row& next) const override;
  std::vector<Row> buildRows() const;
  void scheduleRefresh();
  void updateSelection();

  ServerContext& context_;
  const SessionReader& session_;
  const Preferences& preferences_;
  const Localizer& localizer_;
  std::vector<ambrell::Channel> channels_;
  bool refreshPending_ = false;
};

}  // namespace tarnwick
