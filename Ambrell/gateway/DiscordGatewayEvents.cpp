// How each dispatch event changes the session's state.
#include <variant>

#include "Ambrell/gateway/DiscordGateway.h"
#include "Ambrell/gateway/SettingsRecords.h"
#include "Ambrell/settings/SettingsDecodingError.h"
#include "Ambrell/settings/UserSettingsCoding.h"
#include "AmbrellCore/util/Overloaded.h"

namespace ambrell {

namespace {

// The settings message of the user's own settings; the service has others that the session ignores.
constexpr int64_t kUserSettingsType = 1;

}  // namespace

void DiscordGateway::handleEvent(const SharedEvent& event) {
  Changes changes;
  std::visit(Overloaded{
                 [&](const GatewayIncoming::UserReady& ready) { applyReady(ready.value, changes); },
                 [&](const GatewayIncoming::ReadySupplemental& supplemental) {
                   applyReadySupplemental(supplemental.value, changes);
                 },
                 [&](const GatewayIncoming::GuildUpdate& update) {
                   // The guild READY delivered takes the new properties; its channels and the rest stay.
                   if (const auto guild = cache_.guilds.find(update.value.id); guild != cache_.guilds.end()) {
                     guild->second.properties = update.value;
                   }
                 },
                 [&](const GatewayIncoming::GuildDelete& deleted) {
                   // An outage makes a guild unavailable for a while; only leaving it or its removal
                   // takes it from the list.
                   if (!deleted.value.unavailable.value_or(false)) cache_.guilds.erase(deleted.value.id);
                 },
                 [&](const GatewayIncoming::MessageCreate& created) { cache_.appendOrReplace(*created.value); },
                 [&](const GatewayIncoming::MessageACK& ack) { applyMessageACK(ack.value, changes); },
                 [&](const GatewayIncoming::UserUpdate& update) { cache_.user = update.value; },
                 [&](const GatewayIncoming::PresenceUpdate& update) { applyPresenceUpdate(update.value, changes); },
                 [&](const GatewayIncoming::SettingsProtoUpdate& update) { applySettingsUpdate(update.value, changes); },
                 [](const auto&) {},
             },
             std::get<0>(*event));
  announce(changes);
  // Already on the main loop: the application's handlers run now, not after another trip through it.
  onEvent.deliver(event);
  log.trace("[EVENT] Dispatched event");
}

void DiscordGateway::applyReady(const ReadyEvt& ready, Changes& changes) {
  if (ready.merged_members.size() > ready.guilds.size()) {
    log.warning("[READY] Member lists without a guild skipped",
                {{"memberLists", ready.merged_members.size()}, {"guilds", ready.guilds.size()}});
  }
  cache_.configure(ready);

  readState_.clear();
  for (const ReadStateEntry& entry : ready.read_state.entries) readState_.insert_or_assign(entry.id, entry);
  presences_.clear();
  changes.readState = changes.presences = true;
  handleProtoUpdate(ready.user_settings_proto, changes);

  // A new session: the service holds none of the subscriptions sent before.
  subscribedGuildID_.reset();
  subscribedMemberIDs_.clear();
  subscribedTypingGuildIDs_.clear();
  log.info("[READY] Gateway wrapper ready");
}

void DiscordGateway::applyReadySupplemental(const ReadySuppEvt& supplemental, Changes& changes) {
  const MergedPresences& merged = supplemental.merged_presences;
  // Friends come last, so a friend's own presence wins over what a guild reports of them.
  for (const std::vector<Presence>& guild : merged.guilds) {
    for (const Presence& presence : guild) presences_.insert_or_assign(presence.user_id, presence);
  }
  for (const Presence& presence : merged.friends) presences_.insert_or_assign(presence.user_id, presence);
  changes.presences = true;
}

void DiscordGateway::applyMessageACK(const MessageACKEvt& ack, Changes& changes) {
  if (const auto entry = readState_.find(ack.channel_id); entry != readState_.end()) {
    entry->second = entry->second.updatingLastMessage(ack.message_id);
  } else {
    readState_.emplace(ack.channel_id, ReadStateEntry::make(ack.channel_id, ack.message_id, std::nullopt, std::nullopt));
  }
  changes.readState = true;
}

void DiscordGateway::applyPresenceUpdate(const PresenceUpdate& update, Changes& changes) {
  presences_.insert_or_assign(update.user.id, Presence::fromUpdate(update));
  changes.presences = true;
  // Most events are presence updates: the id is copied into a log value only when the line is written.
  if (log.isEnabled(Logger::Level::debug)) log.debug("Updating presence", {{"user.id", update.user.id}});
}

void DiscordGateway::applySettingsUpdate(const GatewaySettingsProtoUpdate& update, Changes& changes) {
  if (update.partial) {
    log.warning("Cannot handle partial proto update yet");
  } else if (update.settings.type == kUserSettingsType) {
    handleProtoUpdate(update.settings.proto, changes);
  } else {
    log.warning("Parsing of proto type other than 1 not supported");
  }
}

void DiscordGateway::handleProtoUpdate(const std::string& proto, Changes& changes) {
  Discord::UserSettings settings;
  try {
    settings = decodeUserSettings(proto);
  } catch (const SettingsDecodingError& error) {
    // The description gives sizes only, never the settings themselves.
    log.error("Proto decode error! " + error.description());
    return;
  }
  if (cache_.user) {
    const std::string& userID = cache_.user->id;
    // Without status settings the runtime gives an empty message, which reads as online.
    Presence own = presenceFromProtoStatus(settings.status(), userID);
    log.debug("Updated presence for current user", {{"newPresence", own.status.rawValue()}});
    presences_.insert_or_assign(userID, std::move(own));
    changes.presences = true;
  } else {
    log.error("User ID is unset in cache!");
  }
  guildFolders_ = guildFoldersFromSettings(settings);
  changes.guildFolders = true;
}

void DiscordGateway::announce(const Changes& changes) {
  if (changes.presences) Q_EMIT presencesChanged();
  if (changes.readState) Q_EMIT readStateChanged();
  if (changes.guildFolders) Q_EMIT guildFoldersChanged();
  Q_EMIT cacheChanged();
}

}  // namespace ambrell
