#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/gateway/TypingStart.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/Permissions.h"
#include "AmbrellCore/models/PreloadedGuild.h"
#include "AmbrellCore/models/Role.h"

namespace tarnwick {

// What the guild pane shows: the guild (or the direct-message list, the pseudo guild "@me"), the
// selected channel, who is typing where, and the signed-in user's roles, member record and base
// permissions in that guild. One instance for the whole process, made with UIState and never
// replaced or reset. Values are copies of the session cache's, written as a whole; every write
// announces a change. Main thread only.
class ServerContext : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The one server context belongs to UIState")
  // For views: the selected channel's id and the shown guild's id and name ("" without one).
  Q_PROPERTY(QString channelID READ channelID NOTIFY channelChanged)
  Q_PROPERTY(QString guildID READ guildID NOTIFY guildChanged)
  Q_PROPERTY(QString guildName READ guildName NOTIFY guildChanged)

 public:
  using TypingMap = std::map<std::string, std::vector<ambrell::TypingStart>>;

  using QObject::QObject;

  const std::optional<ambrell::Channel>& channel() const { return channel_; }
  void setChannel(std::optional<ambrell::Channel> channel) {
    channel_ = std::move(channel);
    Q_EMIT channelChanged();
  }

  const std::optional<ambrell::PreloadedGuild>& guild() const { return guild_; }
  void setGuild(std::optional<ambrell::PreloadedGuild> guild) {
    guild_ = std::move(guild);
    Q_EMIT guildChanged();
  }

  QString channelID() const { return channel_ ? QString::fromStdString(channel_->id) : QString(); }
  QString guildID() const { return guild_ ? QString::fromStdString(guild_->id) : QString(); }
  QString guildName() const { return guild_ ? QString::fromStdString(guild_->properties.name) : QString(); }

  // By channel id, in arrival order; a channel whose notices all expired keeps an empty list.
  const TypingMap& typingStarted() const { return typingStarted_; }
  void setTypingStarted(const std::string& channelID, std::vector<ambrell::TypingStart> notices) {
    typingStarted_[channelID] = std::move(notices);
    Q_EMIT typingStartedChanged();
  }

  const std::vector<ambrell::Role>& roles() const { return roles_; }
  void setRoles(std::vector<ambrell::Role> roles) {
    roles_ = std::move(roles);
    Q_EMIT rolesChanged();
  }

  ambrell::Permissions basePermissions() const { return basePermissions_; }
  void setBasePermissions(ambrell::Permissions permissions) {
    basePermissions_ = permissions;
    Q_EMIT basePermissionsChanged();
  }

  const std::optional<ambrell::Member>& member() const { return member_; }
  void setMember(std::optional<ambrell::Member> member) {
    member_ = std::move(member);
    Q_EMIT memberChanged();
  }

 Q_SIGNALS:
  void channelChanged();
  void guildChanged();
  void typingStartedChanged();
  void rolesChanged();
  void basePermissionsChanged();
  void memberChanged();

 private:
  std::optional<ambrell::Channel> channel_;
  std::optional<ambrell::PreloadedGuild> guild_;
  TypingMap typingStarted_;
  std::vector<ambrell::Role> roles_;
  ambrell::Permissions basePermissions_{};
  std::optional<ambrell::Member> member_;
};

}  // namespace tarnwick
