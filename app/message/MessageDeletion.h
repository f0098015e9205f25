#pragma once

#include <string>

#include <QCoroTask>

namespace tarnwick {

// What a message row asks of the service: deleting a message. Throws ambrell::RequestError when it
// fails. The message leaves the history when the gateway announces the deletion.
class MessageDeletion {
 public:
  virtual ~MessageDeletion() = default;

  virtual QCoro::Task<void> deleteMessage(std::string channelID, std::string messageID) = 0;
};

}  // namespace tarnwick
