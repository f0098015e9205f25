/*
 * Mirrors the session's current user and presence for the account footer, and publishes the status
 * changes made there. Data flows in through the two signal handlers, which refresh user_ and
 * shown_ and then notify the bindings; changes flow out through updatePresence, whose callback
 * ends in updateFinished. The steps are the same as in CurrentUserFooterModel, so a change of
 * behaviour made in one has to be repeated in the other to keep them alike.
 */
#include "app/accounts/CurrentUserFooterViewModel.h"

#include <QPointer>

#include "Ambrell/gateway/CachedState.h"
#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/CurrentUserAvatar.h"
#include "app/accounts/LocalProfile.h"
#include "app/accounts/PresencePublishing.h"
#include "app/accounts/PresenceUpdate.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/SessionReader.h"

namespace tarnwick {

namespace {

// The footer shows the avatar at half this size, sharp on dense screens.
constexpr int kAvatarPixels = 160;

}  // namespace

// Leaves services_ unset; componentComplete fills it in, and until then updatePresence does
// nothing.
CurrentUserFooterViewModel::CurrentUserFooterViewModel(QObject* parent) : QObject(parent) {}

CurrentUserFooterViewModel::CurrentUserFooterViewModel(AccountServices& services, QObject* parent) : QObject(parent) {
  attach(services);
}

void CurrentUserFooterViewModel::componentComplete() {
  // Skipped when the other constructor has attached the services, as a second attach would double
  // the connections.
  if (!services_) attach(AccountServices::of(this));
}

void CurrentUserFooterViewModel::attach(AccountServices& services) {
  services_ = &services;
  const SessionReader& session = services.session();
  // Connected before the first readUser, with this object as receiver, so Qt drops the connections
  // when the footer is destroyed.
  connect(&session, &SessionReader::cacheChanged, this, &CurrentUserFooterViewModel::readUser);
  connect(&session, &SessionReader::presencesChanged, this, &CurrentUserFooterViewModel::readPresence);
  readUser();
}

void CurrentUserFooterViewModel::readUser() {
  const auto& user = services_->session().cache().user;
  // Two absent users count as the same, and `!user ||` keeps the fields from being read then. With
  // both present, a new avatar alone is enough to go on, while an equal copy stops at the return.
  const bool same = user.has_value() == user_.has_value() &&
                    (!user || (user->id == user_->id && user->username == user_->username &&
                               user->discriminator == user_->discriminator && user->avatar == user_->avatar &&
                               user->bio == user_->bio));
  if (same) return;
  // Replaced before the signal, because bindings call the getters as soon as it is sent.
  user_ = user;
  Q_EMIT userChanged();
  readPresence();
}

void CurrentUserFooterViewModel::readPresence() {
  // Without a user, a default FooterPresence clears what the previous user left. The signal
  // follows each read, whether or not the value differs.
  shown_ = user_ ? FooterPresence::of(services_->session().presences(), user_->id) : FooterPresence{};
  Q_EMIT presenceChanged();
}

QString CurrentUserFooterViewModel::userID() const {
  return user_ ? QString::fromStdString(user_->id) : QString();
}

QString CurrentUserFooterViewModel::username() const {
  return user_ ? QString::fromStdString(user_->username) : QString();
}

QString CurrentUserFooterViewModel::bio() const {
  // No user and a user without a bio both come out as empty text.
  return user_ ? QString::fromStdString(user_->bio.value_or("")) : QString();
}

QUrl CurrentUserFooterViewModel::avatarURL() const {
  // Qualified so that the call reaches the free function and not this method of the same name.
  return user_ ? tarnwick::avatarURL(*user_, kAvatarPixels) : QUrl();
}

QVariant CurrentUserFooterViewModel::profileUser() const {
  return user_ ? QVariant::fromValue(ambrell::User::fromCurrentUser(*user_)) : QVariant();
}

QVariant CurrentUserFooterViewModel::profile() const { return localProfile(user_); }

QString CurrentUserFooterViewModel::secondLine() const {
  return user_ ? shown_.secondLine(user_->discriminator) : QString();
}

QVariantList CurrentUserFooterViewModel::presences() {
  const auto entry = [](const char* status, const char* icon) {
    return QVariantMap{{QStringLiteral("status"), QString::fromLatin1(status)},
                       {QStringLiteral("icon"), QString::fromLatin1(icon)},
                       {QStringLiteral("label"), QStringLiteral("user.presence.") + QString::fromLatin1(status)}};
  };
  return {entry("online", "circle.fill"), entry("idle", "moon.fill"), entry("dnd", "minus.circle"),
          entry("invisible", "circle")};
}

void CurrentUserFooterViewModel::updatePresence(ambrell::PresenceStatus status, std::optional<std::string> customStatus,
                                            bool clearCustomStatus) {
  if (!user_ || !services_) return;
  // The id and the previous presence are copied out of the shared state, since publishing can
  // finish long after this method returns.
  const std::string userID = user_->id;
  const auto& presences = services_->session().presences();
  const auto found = presences.find(userID);
  std::optional<ambrell::Presence> previous;
  if (found != presences.end()) previous = found->second;

  PresenceUpdatePlan plan = planPresenceUpdate(previous, userID, status, customStatus, clearCustomStatus);
  // The old count is tested: 0 to 1 signals, 1 to 2 does not. updateFinished mirrors this on the
  // way down, so the busy state spans all overlapping updates.
  if (updatesInFlight_++ == 0) Q_EMIT settingPresenceChanged();
  QPointer<CurrentUserFooterViewModel> footer(this);
  // The plan was built from `previous` above, so both can be moved from here; neither may be used
  // after this call.
  publishPresence(services_->gateway(), services_->restAPI(), userID, status, std::move(plan), std::move(previous),
                  [footer] {
                    if (footer) footer->updateFinished();
                  });
}

void CurrentUserFooterViewModel::updateFinished() {
  // The count drops first and is then tested, so the signal goes out when the last running update
  // ends, in whatever order they finish.
  if (--updatesInFlight_ == 0) Q_EMIT settingPresenceChanged();
}

void CurrentUserFooterViewModel::choosePresence(const QString& status) {
  if (const auto chosen = statusFromText(status)) updatePresence(*chosen, std::nullopt, false);
}

void CurrentUserFooterViewModel::clearCustomStatus() {
  // Sends the shown status again, so that clearing the text does not change the status itself.
  updatePresence(shown_.status, std::nullopt, true);
}

void CurrentUserFooterViewModel::saveCustomStatus(const QString& text) {
  // Saving an empty text is not turned into a clear request here; the plan receives an empty
  // string with the clear flag off.
  updatePresence(shown_.status, text.toStdString(), false);
}

void CurrentUserFooterViewModel::userPopoverOpened() {
  services_->analytics().event(AnalyticsWrapper::EventType::openPopout,
                               {{QStringLiteral("type"), QStringLiteral("User Status Menu")},
                                {QStringLiteral("other_user_id"), userID()}});
}

void CurrentUserFooterViewModel::accountSwitcherOpened() {
  services_->analytics().event(AnalyticsWrapper::EventType::impressionMultiAccountSwitchLanding);
}

}  // namespace tarnwick
