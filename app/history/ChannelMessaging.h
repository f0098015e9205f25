#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QCoroTask>
#include <QUrl>

#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/rest/bodies/NewMessage.h"

namespace tarnwick {

// What the message history asks of the service: a page of a channel's history, posting a message,
// and the notice that the user is typing. Each operation throws ambrell::RequestError when it fails.
class ChannelMessaging {
 public:
  using MessagePtr = std::shared_ptr<const ambrell::Message>;

  virtual ~ChannelMessaging() = default;

  // Up to `limit` messages older than `before` (the latest without it), newest first.
  virtual QCoro::Task<std::vector<MessagePtr>> fetchPage(std::string channelID, int limit,
                                                         std::optional<std::string> before) = 0;
  // Posts the message with the local files, in the order of the message's file descriptions.
  virtual QCoro::Task<void> sendMessage(std::string channelID, ambrell::NewMessage message, std::vector<QUrl> files) = 0;
  virtual QCoro::Task<void> startTyping(std::string channelID) = 0;
};

}  // namespace tarnwick
