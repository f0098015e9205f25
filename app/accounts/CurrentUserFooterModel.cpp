#include "app/accounts/CurrentUserFooterModel.h"

#include <functional>

#include <QCoroTask>
#include <QPointer>

#include "Ambrell/gateway/DiscordGateway.h"
#include "Ambrell/rest/UpdateSettingsProto.h"
#include "Ambrell/settings/UserSettingsCoding.h"
#include "AmbrellCore/gateway/GatewayPresenceUpdate.h"
#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"
#include "AmbrellCore/rest/RequestError.h"
#include "app/accounts/AccountServices.h"
#include "app/accounts/CurrentUserAvatar.h"
#include "app/accounts/LocalProfile.h"
#include "app/accounts/PresenceUpdate.h"
#include "app/core/AnalyticsWrapper.h"
#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("CurrentUserFooter");

// The footer shows the avatar at half this size, sharp on dense screens.
constexpr int kAvatarPixels = 160;

// Stores the status in the service's settings; when that fails, the user's entry of the presence map
// goes back to `previous`, unless something else has changed it since (a newer update, or the
// service's own presence event). Runs to its end whether or not the footer is still there.
QCoro::Task<void> storeStatus(ambrell::DiscordGateway& gateway, ambrell::DiscordREST& rest, std::string userID,
                              std::string proto, std::optional<ambrell::Presence> previous, ambrell::Presence set,
                              std::function<void()> finished) {
  try {
    co_await ambrell::updateSettingsProto(rest, std::move(proto), 1);
  } catch (const ambrell::RequestError& error) {
    log.error("Failed to patch user settings proto with new presence, possibly rate-limited", {{"kind", error.what()}});
    const auto current = gateway.presences().find(userID);
    if (current != gateway.presences().end() && current->second == set) gateway.setPresence(userID, std::move(previous));
  }
  finished();
}

}  // namespace

CurrentUserFooterModel::CurrentUserFooterModel(QObject* parent) : QObject(parent) {}

CurrentUserFooterModel::CurrentUserFooterModel(AccountServices& services, QObject* parent) : QObject(parent) {
  attach(services);
}

void CurrentUserFooterModel::componentComplete() {
  if (!services_) attach(AccountServices::of(this));
}

void CurrentUserFooterModel::attach(AccountServices& services) {
  services_ = &services;
  ambrell::DiscordGateway& gateway = services.gateway();
  connect(&gateway, &ambrell::DiscordGateway::cacheChanged, this, &CurrentUserFooterModel::readUser);
  connect(&gateway, &ambrell::DiscordGateway::presencesChanged, this, &CurrentUserFooterModel::readPresence);
  readUser();
}

void CurrentUserFooterModel::readUser() {
  const auto& user = services_->gateway().cache().user;
  const bool same = user.has_value() == user_.has_value() &&
                    (!user || (user->id == user_->id && user->username == user_->username &&
                               user->discriminator == user_->discriminator && user->avatar == user_->avatar &&
                               user->bio == user_->bio));
  if (same) return;
  user_ = user;
  Q_EMIT userChanged();
  readPresence();
}

void CurrentUserFooterModel::readPresence() {
  shown_ = user_ ? FooterPresence::of(services_->gateway().presences(), user_->id) : FooterPresence{};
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
  return user_ ? tarnwick::avatarURL(*user_, kAvatarPixels) : QUrl();
}

QVariant CurrentUserFooterModel::profileUser() const {
  return user_ ? QVariant::fromValue(ambrell::User::fromCurrentUser(*user_)) : QVariant();
}

QVariant CurrentUserFooterModel::profile() const { return localProfile(user_); }

QString CurrentUserFooterModel::secondLine() const {
  return user_ ? shown_.secondLine(user_->discriminator) : QString();
}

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
  ambrell::DiscordGateway& gateway = services_->gateway();
  const std::string userID = user_->id;
  const auto found = gateway.presences().find(userID);
  std::optional<ambrell::Presence> previous;
  if (found != gateway.presences().end()) previous = found->second;

  PresenceUpdatePlan plan = planPresenceUpdate(previous, userID, status, customStatus, clearCustomStatus);
  gateway.setPresence(userID, plan.localEntry);
  if (updatesInFlight_++ == 0) Q_EMIT settingPresenceChanged();
  gateway.send(ambrell::GatewayOutgoingOpcodes::presenceUpdate,
               ambrell::GatewayPresenceUpdate{0, std::move(plan.activities), status, false});

  QPointer<CurrentUserFooterModel> footer(this);
  storeStatus(gateway, services_->restAPI(), userID, ambrell::serializeUserSettings(plan.settings), std::move(previous),
              std::move(plan.localEntry), [footer] {
                if (footer) footer->updateFinished();
              });
}

void CurrentUserFooterModel::updateFinished() {
  if (--updatesInFlight_ == 0) Q_EMIT settingPresenceChanged();
}

void CurrentUserFooterModel::choosePresence(const QString& status) {
  if (const auto chosen = statusFromText(status)) updatePresence(*chosen, std::nullopt, false);
}

void CurrentUserFooterModel::clearCustomStatus() {
  updatePresence(shown_.status, std::nullopt, true);
}

void CurrentUserFooterModel::saveCustomStatus(const QString& text) {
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
