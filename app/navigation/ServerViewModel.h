#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QMetaObject>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/Permissions.h"
#include "AmbrellCore/models/PreloadedGuild.h"
#include "AmbrellCore/models/Role.h"
#include "app/navigation/ChannelListModel.h"
#include "app/navigation/GuildPaneRules.h"

namespace tarnwick {

class NavigationServices;
class ServerContext;

// The guild pane's logic: which guild it shows (a guild of the session, or the direct-message list,
// the pseudo guild "@me"), the channel list's channels, the bootstrap of the one server context for
// that guild (roles, member record, base permissions, usage event, typing subscription), the choice
// of the selected channel (the one remembered under "lastCh." + guild id, else the first that is not
// a category, once the start-up phase has left `initial`), and the chrome: the title, the channel's
// title and symbol, the connection banner and the empty state.
//
// The pane reacts (to a new guild, to the phase reaching `gatewayConn`, to a new channel id, and to
// typing notices) from `appear()` on; the typing notices stop at `disappear()`. Made by QML (the
// services come from its engine) or by a test with its services.
class ServerViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // "@me" for the direct messages, "" for none; the session's guild of that id otherwise.
  Q_PROPERTY(QString guildID READ guildID WRITE setGuildID NOTIFY guildIDChanged)
  Q_PROPERTY(bool hasGuild READ hasGuild NOTIFY guildChanged)
  Q_PROPERTY(QString paneTitle READ paneTitle NOTIFY guildChanged)
  Q_PROPERTY(tarnwick::ChannelListModel* channelList READ channelList NOTIFY servicesChanged)
  Q_PROPERTY(QString channelTitle READ channelTitle NOTIFY chromeChanged)
  Q_PROPERTY(QString channelIcon READ channelIcon NOTIFY chromeChanged)
  // The message history shows while the context holds a guild and a channel; the empty state otherwise.
  Q_PROPERTY(bool showsHistory READ showsHistory NOTIFY chromeChanged)
  Q_PROPERTY(bool emptyStateIsDirectMessages READ emptyStateIsDirectMessages NOTIFY chromeChanged)
  Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY connectionChanged)
  Q_PROPERTY(QString bannerText READ bannerText NOTIFY connectionChanged)
  Q_PROPERTY(QString bannerSymbol READ bannerSymbol NOTIFY connectionChanged)
  Q_PROPERTY(bool bannerReachable READ bannerReachable NOTIFY connectionChanged)

 public:
  explicit ServerViewModel(QObject* parent = nullptr);
  explicit ServerViewModel(NavigationServices& services, QObject* parent = nullptr);
  ~ServerViewModel() override;

  // The member's base permissions in the guild: everything for the owner; otherwise the @everyone
  // role's (none without it, or without roles) with the member's roles added.
  static ambrell::Permissions computeBasePermissions(const ambrell::Member& member, const ambrell::PreloadedGuild& guild,
                                                     const std::vector<ambrell::Role>& guildRoles);

  // The guild shown: the session's guild for `guildID`, or the direct-message list.
  const std::optional<ambrell::PreloadedGuild>& guild() const { return guild_; }

  QString guildID() const { return guildID_; }
  void setGuildID(const QString& id);

  // On screen: bootstraps the guild shown and starts keeping typing notices.
  Q_INVOKABLE void appear();
  // Off screen: typing notices are no longer kept (their scheduled removals still run).
  Q_INVOKABLE void disappear();

  // Chooses the context's channel for its guild, unless the phase is still `initial`.
  void loadChannels();
  // Points the context at `guild` and fills in the member's roles, record and permissions there.
  void bootstrapGuild(const ambrell::PreloadedGuild& guild);

  bool hasGuild() const { return guild_.has_value(); }
  QString paneTitle() const;
  ChannelListModel* channelList() const { return channelList_; }
  QString channelTitle() const;
  QString channelIcon() const;
  bool showsHistory() const;
  bool emptyStateIsDirectMessages() const;
  bool bannerShown() const;
  QString bannerText() const;
  QString bannerSymbol() const;
  bool bannerReachable() const;

  void classBegin() override {}
  void componentComplete() override;

 Q_SIGNALS:
  void guildIDChanged();
  void guildChanged();
  void servicesChanged();
  void chromeChanged();
  void connectionChanged();

 private:
  void attach(NavigationServices& services);
  std::optional<ambrell::PreloadedGuild> guildForID() const;
  void refreshGuild();
  void showGuild(std::optional<ambrell::PreloadedGuild> guild);
  void feedChannelList();
  void channelSelected();
  void phaseChanged();
  ServerContext& context() const;
  const std::optional<ambrell::Channel>& selectedChannel() const;
  std::optional<ConnectionBanner> banner() const;

  NavigationServices* services_ = nullptr;
  ChannelListModel* channelList_ = nullptr;
  QString guildID_;
  std::optional<ambrell::PreloadedGuild> guild_;
  bool appeared_ = false;
  QMetaObject::Connection typingConnection_;
  std::optional<std::string> lastChannelID_;
  std::optional<int> lastPhase_;
};

}  // namespace tarnwick
