/*
 * Feeds the account footer from the session's cache and sends the user's status changes out.
 * attach() links the session's signals to readUser and readPresence, which copy the cached user
 * and presence into user_ and shown_, and the user getters answer from those copies. Status
 * changes meet in updatePresence, which plans and publishes an update and counts it until its
 * callback arrives. Attaching has to come first, through the services constructor or
 * componentComplete.
 */
#include "app/accounts/CurrentUserFooterModel.h"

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

CurrentUserFooterModel::CurrentUserFooterModel(QObject* parent) : QObject(parent) {}

CurrentUserFooterModel::CurrentUserFooterModel(AccountServices& services, QObject* parent) : QObject(parent) {
  attach(services);
}

void CurrentUserFooterModel::componentComplete() {
  // An object built with its services is attached already; attaching twice would connect the
  // signals twice and handle each change double.
  if (!services_) attach(AccountServices::of(this));
}

void CurrentUserFooterModel::attach(AccountServices& services) {
  services_ = &services;
  const SessionReader& session = services.session();
  connect(&session, &SessionReader::cacheChanged, this, &CurrentUserFooterModel::readUser);
  connect(&session, &SessionReader::presencesChanged, this, &CurrentUserFooterModel::readPresence);
  // The signals report later changes only, so what is cached now has to be read once by hand.
  readUser();
}

void CurrentUserFooterModel::readUser() {
  const auto& user = services_->session().cache().user;
  // The fields are compared only when both sides hold a user. Cache changes that touch none of
  // these five fields end here without a signal; a field not listed stays old in user_ until a
  // listed one changes.
  const bool same = user.has_value() == user_.has_value() &&
                    (!user || (user->id == user_->id && user->username == user_->username &&
                               user->discriminator == user_->discriminator && user->avatar == user_->avatar &&
                               user->bio == user_->bio));
  if (same) return;
  user_ = user;
  Q_EMIT userChanged();
  // The presence is looked up by user id, so it has to be read again once user_ is replaced.
  readPresence();
}

void CurrentUserFooterModel::readPresence() {
  shown_ = user_ ? FooterPresence::of(services_->session().presences(), user_->id) : FooterPresence{};
  Q_EMIT presenceChanged();
}

QString CurrentUserFooterModel::userID() const {
  return user_ ? QString::fromStdString(user_->id) : QString();
}

QString CurrentUserFooterModel::username() const {
  return user_ ? QString::fromStdString(user_->username) : QString();
}

QString CurrentUserFooterModel::bio() const {
  return user_ ? QString::fromStdString(user_->bio.value_or("")) : QString();
}

QUrl CurrentUserFooterModel::avatarURL() const {
  // The namespace is needed: inside the class, the plain name finds this method and hides the free
  // function.
  return user_ ? tarnwick::avatarURL(*user_, kAvatarPixels) : QUrl();
}

QVariant CurrentUserFooterModel::profileUser() const {
  return user_ ? QVariant::fromValue(ambrell::User::fromCurrentUser(*user_)) : QVariant();
}

QVariant CurrentUserFooterModel::profile() const { return localProfile(user_); }

QString CurrentUserFooterModel::secondLine() const {
  return user_ ? shown_.secondLine(user_->discriminator) : QString();
}

// The label is a text key built from the status, such as "user.presence.idle", not the text to
// show.
QVariantList CurrentUserFooterModel::presences() {
  const auto entry = [](const char* status, const char* icon) {
    return QVariantMap{{QStringLiteral("status"), QString::fromLatin1(status)},
                       {QStringLiteral("icon"), QString::fromLatin1(icon)},
                       {QStringLiteral("label"), QStringLiteral("user.presence.") + QString::fromLatin1(status)}};
  };
  return {entry("online", "circle.fill"), entry("idle", "moon.fill"), entry("dnd", "minus.circle"),
          entry("invisible", "circle")};
}

void CurrentUserFooterModel::updatePresence(ambrell::PresenceStatus status, std::optional<std::string> customStatus,
                                            bool clearCustomStatus) {
  if (!user_ || !services_) return;
  const std::string userID = user_->id;
  const auto& presences = services_->session().presences();
  const auto found = presences.find(userID);
  // A copy, empty when no presence is cached: the session's map can change while the update is
  // under way. The plan is made from it before it is moved on.
  std::optional<ambrell::Presence> previous;
  if (found != presences.end()) previous = found->second;

  PresenceUpdatePlan plan = planPresenceUpdate(previous, userID, status, customStatus, clearCustomStatus);
  // Signals only when the count leaves 0, and again when it returns there, so two overlapping
  // updates give two signals, not four. Counting before publishing keeps this right even if the
  // callback runs at once.
  if (updatesInFlight_++ == 0) Q_EMIT settingPresenceChanged();
  // The callback may outlive the footer, which the QPointer then reports as gone.
  QPointer<CurrentUserFooterModel> footer(this);
  publishPresence(services_->gateway(), services_->restAPI(), userID, status, std::move(plan), std::move(previous),
                  [footer] {
                    if (footer) footer->updateFinished();
                  });
}

void CurrentUserFooterModel::updateFinished() {
  // Relies on one callback for each published update; a missing one would leave the count above 0.
  if (--updatesInFlight_ == 0) Q_EMIT settingPresenceChanged();
}

void CurrentUserFooterModel::choosePresence(const QString& status) {
  // A text that matches no status is ignored. The custom status is neither given nor cleared here.
  if (const auto chosen = statusFromText(status)) updatePresence(*chosen, std::nullopt, false);
}

void CurrentUserFooterModel::clearCustomStatus() {
  updatePresence(shown_.status, std::nullopt, true);
}

void CurrentUserFooterModel::saveCustomStatus(const QString& text) {
  // Empty text is passed on as an empty string, which differs from the nullopt that choosePresence
  // passes.
  updatePresence(shown_.status, text.toStdString(), false);
}

void CurrentUserFooterModel::userPopoverOpened() {
  services_->analytics().event(AnalyticsWrapper::EventType::openPopout,
                               {{QStringLiteral("type"), QStringLiteral("User Status Menu")},
                                {QStringLiteral("other_user_id"), userID()}});
}

void CurrentUserFooterModel::accountSwitcherOpened() {
  services_->analytics().event(AnalyticsWrapper::EventType::impressionMultiAccountSwitchLanding);
}

}  // namespace tarnwick
