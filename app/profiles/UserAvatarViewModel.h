#pragma once

#include <optional>
#include <string>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"
#include "app/core/ServerContext.h"
#include "app/profiles/ProfileKey.h"
#include "app/profiles/ProfileRolesModel.h"

namespace tarnwick {

class ProfileServices;

// The state and actions of one avatar button (UserAvatarView) beside a message or in a reply preview:
// its image, the popover it opens with the user's profile, the user's roles in the pane's guild, and
// the private note. A click builds the signed-in user's own profile or takes a cached one, toggles
// the popover, reports "open_popout", asks the session for the user's presence in a real guild and
// fetches the profile when it lacks the guild's member record. Every fetch fills the cache when it
// ends, also after this object is gone; its profile or failure reaches this object only while it
// lives. Main thread only.
class UserAvatarViewModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_NAMED_ELEMENT(UserAvatarModel)
  // An ambrell::User.
  Q_PROPERTY(QVariant user READ userValue WRITE setUserValue NOTIFY userChanged)
  // A guild id, "@me" for the direct-message list, or "" for none.
  Q_PROPERTY(QString guildID READ guildID WRITE setGuildID NOTIFY guildIDChanged)
  // The webhook of the message, or "" when a user account sent it.
  Q_PROPERTY(QString webhookID READ webhookID WRITE setWebhookID NOTIFY webhookIDChanged)
  // The avatar's side in points.
  Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY sizeChanged)
  // The guild pane whose roles the popover shows.
  Q_PROPERTY(tarnwick::ServerContext* serverContext READ serverContext WRITE setServerContext NOTIFY serverContextChanged)

  Q_PROPERTY(QUrl avatarURL READ avatarURL NOTIFY avatarURLChanged)
  Q_PROPERTY(bool isWebhook READ isWebhook NOTIFY webhookIDChanged)
  // An ambrell::UserProfile, or nothing while none is known.
  Q_PROPERTY(QVariant profile READ profileValue NOTIFY profileChanged)
  Q_PROPERTY(bool infoPresenting READ infoPresenting WRITE setInfoPresenting NOTIFY infoPresentingChanged)
  Q_PROPERTY(bool loadFullFailed READ loadFullFailed NOTIFY loadFullFailedChanged)
  // The note being edited; every change is stored at once.
  Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
  Q_PROPERTY(bool showsRoles READ showsRoles NOTIFY rolesChanged)
  Q_PROPERTY(QString rolesHeadingKey READ rolesHeadingKey NOTIFY rolesChanged)
  Q_PROPERTY(tarnwick::ProfileRolesModel* roles READ roles CONSTANT)

 public:
  // In QML the services are the ones provided to the engine.
  explicit UserAvatarViewModel(QObject* parent = nullptr);
  explicit UserAvatarViewModel(ProfileServices& services, QObject* parent = nullptr);

  QVariant userValue() const { return QVariant::fromValue(user_); }
  void setUserValue(const QVariant& user);
  void setUser(ambrell::User user);
  const ambrell::User& user() const { return user_; }
  QString guildID() const { return guildID_ ? QString::fromStdString(*guildID_) : QString(); }
  void setGuildID(const QString& guildID);
  QString webhookID() const { return webhookID_ ? QString::fromStdString(*webhookID_) : QString(); }
  void setWebhookID(const QString& webhookID);
  qreal size() const { return size_; }
  void setSize(qreal size);
  ServerContext* serverContext() const { return serverContext_; }
  void setServerContext(ServerContext* context);

  QUrl avatarURL() const;
  bool isWebhook() const { return webhookID_.has_value(); }
  const std::optional<ambrell::UserProfile>& profile() const { return profile_; }
  QVariant profileValue() const;
  bool infoPresenting() const { return infoPresenting_; }
  void setInfoPresenting(bool presenting);
  bool loadFullFailed() const { return loadFullFailed_; }
  QString note() const { return note_; }
  void setNote(const QString& note);
  bool showsRoles() const;
  QString rolesHeadingKey() const;
  ProfileRolesModel* roles() { return &roles_; }

  // A click on the avatar.
  Q_INVOKABLE void click();
  // The note field came on screen (each time the popover opens): the stored note replaces the text.
  Q_INVOKABLE void loadNote();

  void classBegin() override;
  void componentComplete() override {}

 Q_SIGNALS:
  void userChanged();
  void guildIDChanged();
  void webhookIDChanged();
  void sizeChanged();
  void serverContextChanged();
  void avatarURLChanged();
  void profileChanged();
  void infoPresentingChanged();
  void loadFullFailedChanged();
  void noteChanged();
  void rolesChanged();

 private:
  ProfileKey cacheKey() const { return {guildID_, user_.id}; }
  void setProfile(ambrell::UserProfile profile);
  void refreshRoles();
  void markLoadFailed();
  static QCoro::Task<void> fetch(QPointer<UserAvatarViewModel> self, ProfileServices& services, ProfileKey key);

  ProfileServices* services_ = nullptr;
  ambrell::User user_;
  std::optional<std::string> guildID_;
  std::optional<std::string> webhookID_;
  qreal size_ = 40;
  QPointer<ServerContext> serverContext_;

  std::optional<ambrell::UserProfile> profile_;
  bool infoPresenting_ = false;
  bool loadFullFailed_ = false;
  QString note_;
  ProfileRolesModel roles_;
};

}  // namespace tarnwick
