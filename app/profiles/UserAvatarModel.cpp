/*
 * Holds what one avatar button shows and runs its click. A click may fill the profile from the
 * signed-in account or the cache, flips the popover flag, reports, and may start a fetch that ends
 * later in setProfile() or markLoadFailed(). Profile, guild and server context changes all lead to
 * refreshRoles(), which rebuilds the role rows. Services come from the constructor or from
 * classBegin(); without them a click only logs an error and notes stay in memory.
 */
#include "app/profiles/UserAvatarModel.h"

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

// Turns the empty text that stands for "no id" into nullopt, so the setters compare and store one
// form of absence.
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

UserAvatarModel::UserAvatarModel(QObject* parent) : QObject(parent), roles_(this) {}

UserAvatarModel::UserAvatarModel(ProfileServices& services, QObject* parent)
    : QObject(parent), services_(&services), roles_(this) {}

void UserAvatarModel::classBegin() {
  // QML calls this before it assigns the properties, so the services are there for the first
  // setter. Services given to the constructor are kept.
  if (!services_) services_ = providedInstance<ProfileServices>(qmlEngine(this));
}

void UserAvatarModel::setUserValue(const QVariant& user) { setUser(user.value<ambrell::User>()); }

void UserAvatarModel::setUser(ambrell::User user) {
  user_ = std::move(user);
  Q_EMIT userChanged();
  Q_EMIT avatarURLChanged();
}

void UserAvatarModel::setGuildID(const QString& guildID) {
  const auto id = optionalID(guildID);
  if (id == guildID_) return;
  guildID_ = id;
  Q_EMIT guildIDChanged();
  // The rows do not depend on the guild id, but showsRoles() does, and refreshRoles() emits
  // rolesChanged for it.
  refreshRoles();
}

void UserAvatarModel::setWebhookID(const QString& webhookID) {
  const auto id = optionalID(webhookID);
  if (id == webhookID_) return;
  webhookID_ = id;
  Q_EMIT webhookIDChanged();
}

void UserAvatarModel::setSize(qreal size) {
  if (qFuzzyCompare(size, size_)) return;
  size_ = size;
  Q_EMIT sizeChanged();
  Q_EMIT avatarURLChanged();
}

void UserAvatarModel::setServerContext(ServerContext* context) {
  if (context == serverContext_) return;
  // Without this, a context no longer shown would go on triggering refreshes.
  if (serverContext_) disconnect(serverContext_, nullptr, this, nullptr);
  serverContext_ = context;
  if (context) connect(context, &ServerContext::rolesChanged, this, &UserAvatarModel::refreshRoles);
  Q_EMIT serverContextChanged();
  refreshRoles();
}

QUrl UserAvatarModel::avatarURL() const { return profileAvatarURL(user_, avatarPixelSize(size_)); }

QVariant UserAvatarModel::profileValue() const { return profile_ ? QVariant::fromValue(*profile_) : QVariant(); }

void UserAvatarModel::setInfoPresenting(bool presenting) {
  if (presenting == infoPresenting_) return;
  infoPresenting_ = presenting;
  Q_EMIT infoPresentingChanged();
}

void UserAvatarModel::setNote(const QString& note) {
  if (note == note_) return;
  note_ = note;
  Q_EMIT noteChanged();
  // Stored under the current user's id, so the user has to be set before a note is edited.
  if (services_) ProfileNotes::store(services_->preferences(), user_.id, note_);
}

void UserAvatarModel::loadNote() {
  if (!services_) return;
  const QString stored = ProfileNotes::load(services_->preferences(), user_.id);
  if (stored == note_) return;
  // Assigned directly, not through setNote(), which would write the note just read back to the
  // preferences.
  note_ = stored;
  Q_EMIT noteChanged();
}

bool UserAvatarModel::showsRoles() const { return tarnwick::showsRoles(profile_, guildID_); }

QString UserAvatarModel::rolesHeadingKey() const {
  if (!profile_) return {};
  return tarnwick::rolesHeadingKey(*profile_, std::size_t(roles_.count()));
}

void UserAvatarModel::setProfile(ambrell::UserProfile profile) {
  profile_ = std::move(profile);
  Q_EMIT profileChanged();
  refreshRoles();
}

void UserAvatarModel::refreshRoles() {
  std::vector<ambrell::Role> shown;
  if (profile_ && serverContext_) shown = memberRoles(serverContext_->roles(), *profile_);
  // The rows are replaced before the signal, because rolesHeadingKey() counts them when its
  // readers respond. Without a profile or a context the list is emptied.
  roles_.setRoles(std::move(shown));
  Q_EMIT rolesChanged();
}

void UserAvatarModel::click() {
  if (!services_) {
    log.error("Avatar clicked without profile services");
    return;
  }
  ProfileServices& services = *services_;
  if (!profile_) {
    // The own account needs no request for a first profile. A profile already held is not
    // overwritten by this smaller one.
    if (const auto account = services.session().signedInUser(); account && account->id == user_.id) {
      setProfile(ownProfile(*account));
    }
  }
  const ProfileKey key = cacheKey();
  // A cached profile comes second, so it replaces the bare own profile, and fetchesProfile() below
  // judges the fuller one.
  if (auto cached = services.cache().value(key)) setProfile(std::move(*cached));
  setInfoPresenting(!infoPresenting_);
  services.reportPopoutOpened(user_.id);
  if (requestsPresence(guildID_)) services.session().requestPresence(*guildID_, user_.id);
  // The task is not kept: the coroutine runs on by itself and reports back through the guarded
  // pointer.
  if (fetchesProfile(profile_, guildID_, isWebhook())) fetch(this, services, key);
}

// Static, with the key taken by value, so nothing after the suspension needs the model to exist.
// The services are held by reference and must outlive the request.
QCoro::Task<void> UserAvatarModel::fetch(QPointer<UserAvatarModel> self, ProfileServices& services, ProfileKey key) {
  const std::string guild = key.guildID.value_or("none");
  try {
    ambrell::UserProfile profile = co_await services.fetcher().fetchProfile(key.userID, requestedGuildID(key.guildID));
    // Cached before the move below empties the profile, and whether or not the model still lives.
    services.cache().set(key, profile);
    if (self) self->setProfile(std::move(profile));
    co_return;
  } catch (const ambrell::RequestError& error) {
    log.error("Failed to get full user profile",
              {{"error", ambrell::RequestError::kindName(error.kind())}, {"status", error.statusCode().value_or(0)},
               {"user", key.userID}, {"guild", guild}});
  } catch (const std::exception& error) {
    log.error("Failed to get full user profile", {{"error", error.what()}, {"user", key.userID}, {"guild", guild}});
  }
  // Reached only after a caught exception, since success returns inside the try block.
  if (self) self->markLoadFailed();
}

void UserAvatarModel::markLoadFailed() {
  if (loadFullFailed_) return;
  loadFullFailed_ = true;
  Q_EMIT loadFullFailedChanged();
}

}  // namespace tarnwick
