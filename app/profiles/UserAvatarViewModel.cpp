/*
 * Keeps an avatar button's inputs and derives the rest from them. A profile enters through
 * setProfile() from three places: the signed-in account, the cache and a finished fetch; each
 * arrival rebuilds the role rows. The click decides which of these apply, in an order where later
 * sources replace earlier ones. The fetch is a static coroutine that may outlast the object, so it
 * touches it only through a guarded pointer.
 */
#include "app/profiles/UserAvatarViewModel.h"

#include <QQmlEngine>

#include "AmbrellCore/rest/RequestError.h"
#include "app/core/AppLog.h"
#include "app/core/QmlServices.h"
#include "app/profiles/AvatarClickRules.h"
#include "app/profiles/ProfileAddresses.h"
#include "app/profiles/ProfileFetcher.h"
#include "app/profiles/ProfileNotes.h"
#include "app/profiles/ProfileRoleRules.h"
#include "app/profiles/ProfileServices.h"
#include "app/profiles/ProfileSession.h"

namespace tarnwick {

namespace {

const AppLogger log("UserAvatarView");

// An empty string becomes nullopt, while "@me" stays an ordinary id here; the click rules tell it
// from a guild.
std::optional<std::string> optionalID(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  return text.toStdString();
}

// The signed-in account's profile as the device knows it: no linked accounts, no guild member, no
// subscription dates or kind, no mutual guilds.
ambrell::UserProfile ownProfile(const ambrell::CurrentUser& account) {
  ambrell::UserProfile profile;
  profile.user = ambrell::User::fromCurrentUser(account);
  return profile;
}

}  // namespace

// The role model is a member with this object as parent. Members are destroyed before the QObject
// base, so the base no longer finds it among the children it deletes.
UserAvatarViewModel::UserAvatarViewModel(QObject* parent) : QObject(parent), roles_(this) {}

UserAvatarViewModel::UserAvatarViewModel(ProfileServices& services, QObject* parent)
    : QObject(parent), services_(&services), roles_(this) {}

void UserAvatarViewModel::classBegin() {
  // Runs before QML sets any property. A test that passed its services to the constructor keeps
  // them.
  if (!services_) services_ = providedInstance<ProfileServices>(qmlEngine(this));
}

void UserAvatarViewModel::setUserValue(const QVariant& user) { setUser(user.value<ambrell::User>()); }

void UserAvatarViewModel::setUser(ambrell::User user) {
  user_ = std::move(user);
  Q_EMIT userChanged();
  // The address is computed from the user and the size on each read, so both setters have to
  // announce it.
  Q_EMIT avatarURLChanged();
}

void UserAvatarViewModel::setGuildID(const QString& guildID) {
  const auto id = optionalID(guildID);
  if (id == guildID_) return;
  guildID_ = id;
  Q_EMIT guildIDChanged();
  refreshRoles();
}

void UserAvatarViewModel::setWebhookID(const QString& webhookID) {
  const auto id = optionalID(webhookID);
  if (id == webhookID_) return;
  webhookID_ = id;
  Q_EMIT webhookIDChanged();
}

void UserAvatarViewModel::setSize(qreal size) {
  // With the initial size of 40, setting 40 again emits nothing; setting 80 emits both signals and
  // the address is read anew.
  if (qFuzzyCompare(size, size_)) return;
  size_ = size;
  Q_EMIT sizeChanged();
  Q_EMIT avatarURLChanged();
}

void UserAvatarViewModel::setServerContext(ServerContext* context) {
  if (context == serverContext_) return;
  // Drops every connection from the old context to this object, so that its role changes no longer
  // reach the popover.
  if (serverContext_) disconnect(serverContext_, nullptr, this, nullptr);
  serverContext_ = context;
  if (context) connect(context, &ServerContext::rolesChanged, this, &UserAvatarViewModel::refreshRoles);
  Q_EMIT serverContextChanged();
  refreshRoles();
}

QUrl UserAvatarViewModel::avatarURL() const { return profileAvatarURL(user_, avatarPixelSize(size_)); }

QVariant UserAvatarViewModel::profileValue() const { return profile_ ? QVariant::fromValue(*profile_) : QVariant(); }

void UserAvatarViewModel::setInfoPresenting(bool presenting) {
  if (presenting == infoPresenting_) return;
  infoPresenting_ = presenting;
  Q_EMIT infoPresentingChanged();
}

void UserAvatarViewModel::setNote(const QString& note) {
  // Also stops the echo when the text field hands back the note that loadNote() has just put
  // there.
  if (note == note_) return;
  note_ = note;
  Q_EMIT noteChanged();
  if (services_) ProfileNotes::store(services_->preferences(), user_.id, note_);
}

void UserAvatarViewModel::loadNote() {
  if (!services_) return;
  const QString stored = ProfileNotes::load(services_->preferences(), user_.id);
  if (stored == note_) return;
  // Bypasses setNote(), so loading a note never causes a write.
  note_ = stored;
  Q_EMIT noteChanged();
}

bool UserAvatarViewModel::showsRoles() const { return tarnwick::showsRoles(profile_, guildID_); }

QString UserAvatarViewModel::rolesHeadingKey() const {
  if (!profile_) return {};
  // Depends on the row count as well as the profile, so it is current only after refreshRoles()
  // has set the rows.
  return tarnwick::rolesHeadingKey(*profile_, std::size_t(roles_.count()));
}

void UserAvatarViewModel::setProfile(ambrell::UserProfile profile) {
  profile_ = std::move(profile);
  Q_EMIT profileChanged();
  refreshRoles();
}

void UserAvatarViewModel::refreshRoles() {
  std::vector<ambrell::Role> shown;
  if (profile_ && serverContext_) shown = memberRoles(serverContext_->roles(), *profile_);
  roles_.setRoles(std::move(shown));
  // Emitted even when the rows stay the same, because showsRoles and rolesHeadingKey also depend
  // on the profile and the guild, and share this signal.
  Q_EMIT rolesChanged();
}

void UserAvatarViewModel::click() {
  if (!services_) {
    log.error("Avatar clicked without profile services");
    return;
  }
  ProfileServices& services = *services_;
  if (!profile_) {
    // Gives the own account something to show at once, with no request. It applies only while no
    // profile is held.
    if (const auto account = services.session().signedInUser(); account && account->id == user_.id) {
      setProfile(ownProfile(*account));
    }
  }
  // The key pairs guild and user, so one user's profiles in two guilds are cached apart. It is
  // taken once, so the lookup and the later store use the same key.
  const ProfileKey key = cacheKey();
  if (auto cached = services.cache().value(key)) setProfile(std::move(*cached));
  // Toggled after the local profile is set, so the popover opens with what is already known.
  setInfoPresenting(!infoPresenting_);
  services.reportPopoutOpened(user_.id);
  if (requestsPresence(guildID_)) services.session().requestPresence(*guildID_, user_.id);
  // Decided last, from the profile as the steps above left it: a cached one that satisfies the
  // rule saves the request.
  if (fetchesProfile(profile_, guildID_, isWebhook())) fetch(this, services, key);
}

// The parameters are copied into the coroutine, so the key stays valid and unchanged across the
// suspension. Only the services are referenced and must live on.
QCoro::Task<void> UserAvatarViewModel::fetch(QPointer<UserAvatarViewModel> self, ProfileServices& services, ProfileKey key) {
  const std::string guild = key.guildID.value_or("none");
  try {
    ambrell::UserProfile profile = co_await services.fetcher().fetchProfile(key.userID, requestedGuildID(key.guildID));
    // The cache gets its copy first, since the next line moves the profile away.
    services.cache().set(key, profile);
    if (self) self->setProfile(std::move(profile));
    co_return;
  } catch (const ambrell::RequestError& error) {
    // A request error is logged with its kind and status; 0 stands for an error that has no status
    // code.
    log.error("Failed to get full user profile",
              {{"error", ambrell::RequestError::kindName(error.kind())}, {"status", error.statusCode().value_or(0)},
               {"user", key.userID}, {"guild", guild}});
  } catch (const std::exception& error) {
    log.error("Failed to get full user profile", {{"error", error.what()}, {"user", key.userID}, {"guild", guild}});
  }
  if (self) self->markLoadFailed();
}

void UserAvatarViewModel::markLoadFailed() {
  // Latched: the first failure signals, and further ones change nothing.
  if (loadFullFailed_) return;
  loadFullFailed_ = true;
  Q_EMIT loadFullFailedChanged();
}

}  // namespace tarnwick
