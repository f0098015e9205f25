/*
 * Stands between the gateway session and its readers: each change signal of the gateway is passed
 * on as the reader's own, and each getter asks the gateway at the time of the call. No session
 * state is stored here, so there is nothing to refresh when a signal arrives.
 */
#include "app/core/SessionReader.h"

#include "Ambrell/gateway/DiscordGateway.h"

namespace tarnwick {

SessionReader::SessionReader(const ambrell::DiscordGateway& gateway, QObject* parent)
    : QObject(parent), gateway_(gateway) {
  using Gateway = ambrell::DiscordGateway;
  // Signal-to-signal connections: the reader re-emits without a slot of its own, and Qt drops them
  // when either object is destroyed.
  connect(&gateway_, &Gateway::cacheChanged, this, &SessionReader::cacheChanged);
  connect(&gateway_, &Gateway::presencesChanged, this, &SessionReader::presencesChanged);
  connect(&gateway_, &Gateway::readStateChanged, this, &SessionReader::readStateChanged);
  connect(&gateway_, &Gateway::guildFoldersChanged, this, &SessionReader::guildFoldersChanged);
  connect(&gateway_, &Gateway::connectedChanged, this, &SessionReader::connectedChanged);
  connect(&gateway_, &Gateway::reachableChanged, this, &SessionReader::reachableChanged);
}

std::optional<std::string> SessionReader::currentUserID() const {
  const auto& user = gateway_.cache().user;
  return user ? std::optional(user->id) : std::nullopt;
}

// An unknown channel and an entry without a last message id both give nothing, so callers cannot
// tell them apart.
std::optional<std::string> SessionReader::lastReadID(const std::string& channelID) const {
  const auto entry = gateway_.readState().find(channelID);
  if (entry == gateway_.readState().end() || !entry->second.last_message_id) return std::nullopt;
  return entry->second.last_message_id->stringValue();
}

// These references lead into the gateway's own state; copy what must outlive a later change.
const ambrell::IDMap<ambrell::User>& SessionReader::users() const { return gateway_.cache().users; }
const ambrell::CachedState& SessionReader::cache() const { return gateway_.cache(); }
const ambrell::IDMap<ambrell::Presence>& SessionReader::presences() const { return gateway_.presences(); }
const ambrell::IDMap<ambrell::ReadStateEntry>& SessionReader::readState() const { return gateway_.readState(); }
const std::vector<ambrell::GuildFolderItem>& SessionReader::guildFolders() const { return gateway_.guildFolders(); }
bool SessionReader::connected() const { return gateway_.connected(); }
bool SessionReader::reachable() const { return gateway_.reachable(); }

}  // namespace tarnwick
