/*
 * Answers profile queries straight from the gateway's current data and passes presence requests on
 * to it. Nothing is cached here; a change in the gateway's presences is relayed as the base
 * class's signal, after which views can query again.
 */
#include "app/profiles/GatewayProfileSession.h"

#include "Ambrell/gateway/DiscordGateway.h"

namespace tarnwick {

GatewayProfileSession::GatewayProfileSession(ambrell::DiscordGateway& gateway, QObject* parent)
    : ProfileSession(parent), gateway_(gateway) {
  connect(&gateway_, &ambrell::DiscordGateway::presencesChanged, this, &ProfileSession::presencesChanged);
}

std::optional<ambrell::CurrentUser> GatewayProfileSession::signedInUser() const { return gateway_.cache().user; }

std::optional<ambrell::Presence> GatewayProfileSession::presence(const std::string& userID) const {
  const auto& presences = gateway_.presences();
  const auto found = presences.find(userID);
  if (found == presences.end()) return std::nullopt;
  // Returns a copy, so the caller's value does not depend on the map entry staying in place.
  return found->second;
}

void GatewayProfileSession::requestPresence(const std::string& guildID, const std::string& userID) {
  gateway_.requestPresence(guildID, userID);
}

}  // namespace tarnwick
