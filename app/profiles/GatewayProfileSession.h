/*
 * Declares the adapter that lets profile views work against the ProfileSession interface without
 * knowing the gateway.
 */
#pragma once

#include "app/profiles/ProfileSession.h"

namespace ambrell {
// A forward declaration is enough here, as only a reference is used.
class DiscordGateway;
}

namespace tarnwick {

// The profile views' view of the process's gateway session.
class GatewayProfileSession : public ProfileSession {
  Q_OBJECT

 public:
  explicit GatewayProfileSession(ambrell::DiscordGateway& gateway, QObject* parent = nullptr);

  std::optional<ambrell::CurrentUser> signedInUser() const override;
  std::optional<ambrell::Presence> presence(const std::string& userID) const override;
  void requestPresence(const std::string& guildID, const std::string& userID) override;

 private:
  // Not owned; it must outlive this session.
  ambrell::DiscordGateway& gateway_;
};

}  // namespace tarnwick
