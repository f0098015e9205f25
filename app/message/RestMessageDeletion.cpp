/*
 * Forwards deletions to the REST client, held by reference, which must outlive this object.
 */
#include "app/message/RestMessageDeletion.h"

namespace tarnwick {

QCoro::Task<void> RestMessageDeletion::deleteMessage(std::string channelID, std::string messageID) {
  co_await rest_.deleteMsg(std::move(channelID), std::move(messageID));
}

}  // namespace tarnwick
