/*
 * Carries out the history's service operations on the REST client, each as a coroutine that awaits
 * one client call, so a failure thrown there reaches whoever awaits the task.
 */
#include "app/history/RestChannelMessaging.h"

namespace tarnwick {

// Parameters are taken by value so that the coroutine owns them while suspended; a reference could
// outlive the caller's object.
QCoro::Task<std::vector<ChannelMessaging::MessagePtr>> RestChannelMessaging::fetchPage(std::string channelID, int limit,
                                                                                      std::optional<std::string> before) {
  const auto page = co_await rest_.getChannelMsgs(std::move(channelID), limit, std::nullopt, std::move(before));
  co_return std::vector<MessagePtr>(page.begin(), page.end());
}

QCoro::Task<void> RestChannelMessaging::sendMessage(std::string channelID, ambrell::NewMessage message,
                                                    std::vector<QUrl> files) {
  // The created message is not used: it enters the history when the gateway announces it.
  co_await rest_.createChannelMsg(std::move(message), std::move(files), std::move(channelID));
}

QCoro::Task<void> RestChannelMessaging::startTyping(std::string channelID) {
  co_await rest_.typingStart(std::move(channelID));
}

}  // namespace tarnwick
