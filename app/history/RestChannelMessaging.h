#pragma once

#include "AmbrellCore/rest/DiscordREST.h"
#include "app/history/ChannelMessaging.h"

namespace tarnwick {

// The history's service operations on a REST client (the application's shared one).
class RestChannelMessaging final : public ChannelMessaging {
 public:
  explicit RestChannelMessaging(ambrell::DiscordREST& rest) : rest_(rest) {}

  QCoro::Task<std::vector<MessagePtr>> fetchPage(std::string channelID, int limit,
                                                 std::optional<std::string> before) override;
  QCoro::Task<void> sendMessage(std::string channelID, ambrell::NewMessage message, std::vector<QUrl> files) override;
  QCoro::Task<void> startTyping(std::string channelID) override;

 private:
  ambrell::DiscordREST& rest_;
};

}  // namespace tarnwick
