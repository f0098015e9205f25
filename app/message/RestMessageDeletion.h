#pragma once

#include "AmbrellCore/rest/DiscordREST.h"
#include "app/message/MessageDeletion.h"

namespace tarnwick {

// Message deletion on a REST client (the application's shared one).
class RestMessageDeletion final : public MessageDeletion {
 public:
  explicit RestMessageDeletion(ambrell::DiscordREST& rest) : rest_(rest) {}

  QCoro::Task<void> deleteMessage(std::string channelID, std::string messageID) override;

 private:
  ambrell::DiscordREST& rest_;
};

}  // namespace tarnwick
