#include "app/shell/LoadingViewModel.h"

#include <chrono>
#include <cmath>

#include <QCoroTask>
#include <QRandomGenerator>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/AppLog.h"
#include "app/shell/MainWindowServices.h"

namespace tarnwick {

namespace {

const AppLogger log("LoadingView");

// The service is said not to answer once this many attempts in a row have failed: the first
// connection and its first retry, so that one dropped connection passes unsaid.
constexpr int kFailedAttemptsBeforeSaying = 2;
constexpr std::chrono::seconds kCountdownStep{1};

// Runs to its end on a client of its own, also when the overlay that started it is gone.
QCoro::Task<void> logOutAtService(ambrell::Secret token) {
  ambrell::DiscordREST client;
  client.setToken(std::move(token));
  try {
    co_await client.logOut();
  } catch (const ambrell::RequestError& error) {
    // The login screen is up already: nothing more to show.
    log.info("Emergency log-out at the service failed", {{"kind", error.what()}});
  }
}

}  // namespace

const QString LoadingViewModel::rareTip = QStringLiteral("Please wait warmly...");

const QStringList& LoadingViewModel::loadingTips() {
  static const QStringList tips{
      QStringLiteral("You can use Streamer Mode to hide personal details while streaming."),
      QStringLiteral("You can type /tableflip and /unflip to spice up your messages."),
      QStringLiteral("Characters like @, #, ! and * will narrow Quick Switcher results."),
      QStringLiteral("Click a server name in the emoji picker to hide that server's emojis."),
      QStringLiteral("Hover a GIF and click the star to save it to your favourites."),
      QStringLiteral("The top-most role for a user defines that user's colour."),
      QStringLiteral("A red mic icon means that person has been muted by a server admin."),
      QStringLiteral("You can temporarily mute a server or channel by right-clicking it."),
      QStringLiteral("Click your avatar in the lower-left corner to set a custom status."),
      QStringLiteral("Group DMs can have up to ten members."),
      QStringLiteral("Click the compass in your server list to find new servers."),
      QStringLiteral("Drag and drop servers on top of each other to create server folders."),
      QStringLiteral("Type /tenor or /giphy + anything to find a GIF for that topic!"),
      QStringLiteral("Share what you're playing by using the game activity settings."),
      QStringLiteral("Highlight text in your chat bar to bold, use italics and more."),
      QStringLiteral("Hide muted channels in a server by right-clicking the server name."),
      QStringLiteral("Customise Discord's appearance in the user settings menu."),
      QStringLiteral("Link your favourite social media accounts in the connections settings."),
      QStringLiteral("You can create channel categories to group and organise your channels."),
      QStringLiteral("You can join up to 100 servers, and up to 200 servers with Nitro!"),
      QStringLiteral("You can drag and drop files onto Discord to upload them."),
      QStringLiteral("Change each participant's volume by right-clicking them in a call."),
      QStringLiteral("Right click to pin messages in a channel or DM to save them for later."),
      QStringLiteral("Type a plus sign before an emoji name to turn it into a reaction."),
      QStringLiteral("You can type /nick to quickly change your nickname in a server."),
      QStringLiteral("You can type / to view bot commands and other built-in commands"),
      QStringLiteral("You can type !!{asterisks}!! around your words to make them **bold**."),
  };
  return tips;
}

QString LoadingViewModel::loadingTip(std::uint32_t rareDraw, int pick) {
  if (rareDraw == 0) return rareTip;
  return loadingTips().at(pick);
}

LoadingViewModel::LoadingViewModel(QObject* parent) : QObject(parent) {}

LoadingViewModel::LoadingViewModel(MainWindowServices& services, QObject* parent) : LoadingViewModel(parent) {
  attach(services);
}

void LoadingViewModel::componentComplete() {
  if (!services_) attach(MainWindowServices::of(this));
}

void LoadingViewModel::attach(MainWindowServices& services) {
  services_ = &services;
  connect(&services.gateway(), &ambrell::DiscordGateway::reachableChanged, this, &LoadingViewModel::reachableChanged);
  connect(&services.gateway(), &ambrell::DiscordGateway::socketReplaced, this, &LoadingViewModel::reachableChanged);
  connect(&services.gateway(), &ambrell::DiscordGateway::reconnectScheduled, this, &LoadingViewModel::reconnectScheduled);
  connect(&services.gateway(), &ambrell::DiscordGateway::socketReplaced, this, &LoadingViewModel::clearServiceUnanswered);
  connect(&services.gateway(), &ambrell::DiscordGateway::connectedChanged, this, [this] {
    if (services_->gateway().connected()) clearServiceUnanswered();
  });
  connect(&services.state(), &UIState::loadingStateChanged, this, &LoadingViewModel::loadedChanged);
  connect(&services.state(), &UIState::loadingStateEntered, this, &LoadingViewModel::phaseEntered);
  Q_EMIT reachableChanged();
  Q_EMIT loadedChanged();
}

// Before the session's first socket nothing has found the network unreachable: the overlay shows no
// no-network line while the start waits for the keychain.
bool LoadingViewModel::reachable() const {
  if (!services_) return false;
  const ambrell::DiscordGateway& gateway = services_->gateway();
  return !gateway.socket() || gateway.reachable();
}

bool LoadingViewModel::loaded() const {
  return services_ && services_->state().loadingState() == UIState::LoadingState::messageLoad;
}

QUrl LoadingViewModel::statusPage() const { return QUrl(QStringLiteral("https://discordstatus.com/")); }

void LoadingViewModel::tipShown() {
  if (!services_ || !displayedTip_.isEmpty()) return;
  auto& random = *QRandomGenerator::global();
  displayedTip_ = loadingTip(random.bounded(1'000'000'000u), int(random.bounded(quint32(loadingTips().size()))));
  Q_EMIT displayedTipChanged();
  startLogOutDelay();
}

void LoadingViewModel::phaseEntered(UIState::LoadingState phase) {
  if (phase != UIState::LoadingState::initial) return;
  setShowLogoutButton(false);
  startLogOutDelay();
}

void LoadingViewModel::startLogOutDelay() {
  if (!services_) return;
  logOutDelay_ = services_->timers().startOneShot(MainWindowServices::emergencyLogOutDelay,
                                                  [this] { setShowLogoutButton(true); });
}

void LoadingViewModel::reconnectScheduled(int attempt, double delaySeconds) {
  // Once said, every later plan moves the countdown (a network that came back starts the count again).
  if (attempt < kFailedAttemptsBeforeSaying && !serviceUnanswered_) return;
  serviceUnanswered_ = true;
  // Whole seconds, rounded up from the planned milliseconds.
  secondsToNextTry_ = int(std::ceil(std::round(delaySeconds * 1000.0) / 1000.0));
  Q_EMIT serviceUnansweredChanged();
  countdown_ = services_->timers().startRepeating(kCountdownStep, [this] {
    if (secondsToNextTry_ == 0) return;
    --secondsToNextTry_;
    Q_EMIT serviceUnansweredChanged();
  });
}

void LoadingViewModel::clearServiceUnanswered() {
  countdown_.reset();
  if (!serviceUnanswered_) return;
  serviceUnanswered_ = false;
  secondsToNextTry_ = 0;
  Q_EMIT serviceUnansweredChanged();
}

void LoadingViewModel::setShowLogoutButton(bool show) {
  if (showLogoutButton_ == show) return;
  showLogoutButton_ = show;
  Q_EMIT showLogoutButtonChanged();
}

void LoadingViewModel::logOut() {
  if (!services_) return;
  // Taken now: by the time the request starts, a new sign-in may have given the client its token.
  const std::optional<ambrell::Secret> token = services_->restAPI().currentToken();
  AccountSwitcher& accounts = services_->accounts();
  UIState& state = services_->state();
  accounts.clearAccountSpecificPrefKeys();
  services_->gateway().disconnect();
  services_->restAPI().setToken(std::nullopt);
  if (token) {
    // The token ends at the service, so the account it signs in must not stay stored with it: it is
    // logged out as from its row (token and record gone, the next account active). A sign-in still
    // waiting for its READY only ends.
    if (accounts.pendingToken() == token) accounts.setPendingToken(std::nullopt);
    if (const auto account = accounts.accountWithToken(*token)) accounts.logOut(*account);
    else logOutAtService(*token);
  }
  state.resetSelection();
  state.setLoadingState(UIState::LoadingState::initial);
  // Last: the login screen replaces the main window's content, and this overlay with it.
  state.setAttemptLogin(true);
}

}  // namespace tarnwick
