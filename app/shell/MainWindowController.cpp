/*
 * Turns gateway events into changes of the shared UI state, and selection changes into a stored
 * preference. attach() does the wiring once, whether the services come through the constructor or
 * from the QML engine. A READY sets the phase in userReady(); the phase signal leads through
 * phaseEntered() to the restore of the stored guild, and a changed selection comes back to
 * storeSelection() to be saved.
 */
#include "app/shell/MainWindowController.h"

#include <QPointer>

#include "Ambrell/gateway/DiscordGateway.h"
#include "AmbrellCore/gateway/GatewayVoiceStateUpdate.h"
#include "app/accounts/AccountSwitcher.h"
#include "app/core/Preferences.h"
#include "app/onboarding/WhatsNewCheck.h"
#include "app/shell/MainWindowServices.h"

namespace tarnwick {

namespace {

const QString lastSelectedGuildKey = QStringLiteral("lastSelectedGuild");
const QString directMessages = QStringLiteral("@me");

}  // namespace

MainWindowController::MainWindowController(QObject* parent) : QObject(parent) {}

MainWindowController::MainWindowController(MainWindowServices& services, QObject* parent) : QObject(parent) {
  attach(services);
}

MainWindowController::~MainWindowController() {
  // A socket replaced since it was bound is gone already, and its handlers with it.
  if (services_ && boundSocket_ && boundSocket_ == services_->gateway().socket())
    boundSocket_->onSessionInvalid.removeHandler(sessionInvalidHandler_);
}

void MainWindowController::componentComplete() {
  if (!services_) attach(MainWindowServices::of(this));
}

void MainWindowController::attach(MainWindowServices& services) {
  // Set before bindSocket(), which reads it. That call is made directly as well as on
  // socketReplaced, because a socket that exists already would not be announced again.
  services_ = &services;
  GatewayEventRelay& relay = services.relay();
  connect(&relay, &GatewayEventRelay::userReady, this, &MainWindowController::userReady);
  connect(&relay, &GatewayEventRelay::resumed, this, &MainWindowController::announceVoiceState);
  connect(&relay, &GatewayEventRelay::guildDeleted, this, &MainWindowController::guildDeleted);
  connect(&services.gateway(), &ambrell::DiscordGateway::socketReplaced, this, &MainWindowController::bindSocket);
  bindSocket();

  UIState& state = services.state();
  connect(&state, &UIState::selectedGuildIDChanged, this, &MainWindowController::storeSelection);
  connect(&state, &UIState::loadingStateEntered, this, &MainWindowController::phaseEntered);
  whatsNew_ = new WhatsNewCheck(services.preferences(), services.releases(),
                                WhatsNewCheck::RunningBuild::ofThisApplication(), this);
  whatsNew_->follow(state);
  // whatsNew() gave null until now; the signal makes QML bindings read it again.
  Q_EMIT servicesChanged();
}

void MainWindowController::bindSocket() {
  // The socket bound before (if any) was destroyed when the session replaced it.
  boundSocket_ = services_->gateway().socket();
  // Counted up even when there is no socket, so that a handler added earlier no longer matches.
  // The first handler captures 1; after a replacement binding_ is 2, and a late call from the
  // first does nothing.
  const std::uint64_t binding = ++binding_;
  if (!boundSocket_) return;
  sessionInvalidHandler_ = boundSocket_->onSessionInvalid.addHandler([self = QPointer(this), binding] {
    if (self && self->binding_ == binding) self->services_->state().setLoadingState(UIState::LoadingState::initial);
  });
}

void MainWindowController::appear() {
  if (!services_) return;
  // The phase may have reached `messageLoad` while no main window was on screen.
  if (services_->state().loadingState() == UIState::LoadingState::messageLoad) loadLastSelectedGuild();
}

void MainWindowController::userReady(const ambrell::CurrentUser& user) {
  // Comes before the phase change, because entering `gatewayConn` restores the stored guild and
  // sets the selection itself.
  services_->state().keepSelectionFor(user.id);
  services_->state().setLoadingState(UIState::LoadingState::gatewayConn);
  services_->accounts().onSignedIn(user);
  announceVoiceState();
}

void MainWindowController::guildDeleted(const ambrell::GuildUnavailable& guild) {
  // Leaving the shown guild (or its removal) leaves nothing of it to show; an outage keeps it.
  UIState& state = services_->state();
  // A missing flag counts as a removal: only `unavailable` present and true keeps the selection.
  if (!guild.unavailable.value_or(false) && state.selectedGuildID() == QString::fromStdString(guild.id))
    state.setSelectedGuildID(directMessages);
}

void MainWindowController::announceVoiceState() {
  // The flags are read at the time of sending, so a resume announces their current values.
  const UIState& state = services_->state();
  services_->gateway().send(ambrell::GatewayOutgoingOpcodes::voiceStateUpdate,
                            ambrell::GatewayVoiceStateUpdate{.guild_id = std::nullopt,
                                                             .channel_id = std::nullopt,
                                                             .self_mute = state.selfMute(),
                                                             .self_deaf = state.selfDeaf(),
                                                             .self_video = false});
}

void MainWindowController::storeSelection() {
  const QString selected = services_->state().selectedGuildID();
  // An empty selection is not written, so clearing it leaves the last stored guild in place.
  if (!selected.isEmpty()) services_->preferences().setValue(lastSelectedGuildKey, selected);
}

void MainWindowController::phaseEntered(UIState::LoadingState phase) {
  if (phase == UIState::LoadingState::gatewayConn) loadLastSelectedGuild();
}

void MainWindowController::loadLastSelectedGuild() {
  const QString stored = services_->preferences().value(lastSelectedGuildKey).toString();
  // Needs the session's guilds in the cache: a guild not there yet counts as unknown. A stored
  // "@me" ends as "@me" whichever way this test goes.
  const bool known = !stored.isEmpty() && services_->gateway().cache().guilds.contains(stored.toStdString());
  services_->state().setSelectedGuildID(known ? stored : directMessages);
}

}  // namespace tarnwick
