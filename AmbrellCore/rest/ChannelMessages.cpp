/*
 * Reads, posts and acknowledges a channel's messages on top of the verb wrappers. A history page
 * is decoded element by element, so a bad message costs only itself, while a failed request still
 * throws. Fetching one message takes one of two ways: a bot asks for it directly, any other
 * account goes through the history page.
 */
#include "AmbrellCore/coding/DecodableThrowable.h"
#include "AmbrellCore/config/AmbrellConfig.h"
#include "AmbrellCore/rest/DiscordREST.h"

namespace ambrell {

QCoro::Task<std::vector<std::shared_ptr<Message>>> DiscordREST::getChannelMsgs(std::string id, int limit,
                                                                               std::optional<std::string> around,
                                                                               std::optional<std::string> before,
                                                                               std::optional<std::string> after) {
  std::vector<QueryItem> query{{"limit", std::to_string(limit)}};
  // With both `around` and `before` given, `before` is dropped silently.
  if (around) query.push_back({"around", std::move(around)});
  else if (before) query.push_back({"before", std::move(before)});
  else if (after) query.push_back({"after", std::move(after)});

  APIPath path = APIPath::route("channels/{1}/messages", {id});
  // Taken now because the path is moved into the request, and the warnings below still need its
  // text.
  const std::string logPath = path.logText();
  const auto page = co_await getReq<std::vector<DecodableThrowable<std::shared_ptr<Message>>>>(std::move(path),
                                                                                                std::move(query));
  std::vector<std::shared_ptr<Message>> messages;
  messages.reserve(page.size());
  for (const auto& element : page) {
    if (const auto* message = element.value()) {
      messages.push_back(*message);
    } else {
      const DecodingError& error = *element.error();
      log.warning("Leaving out a message that does not decode", {{"error", DecodingError::kindName(error.kind())},
                                                                 {"codingPath", error.pathText()},
                                                                 {"path", logPath}});
    }
  }
  co_return messages;
}

QCoro::Task<std::shared_ptr<Message>> DiscordREST::getChannelMsg(std::string id, std::string msgID) {
  if (AmbrellConfig::default_().isBot()) {
    APIPath path = APIPath::route("channels/{1}/messages/{2}", {id, msgID});
    co_return co_await getReq<std::shared_ptr<Message>>(std::move(path));
  }
  const auto page = co_await getChannelMsgs(std::move(id), 1, std::move(msgID));
  // The page is also empty when its one message did not decode, so that case ends here as
  // genericError, while the bot's branch reports jsonDecodingError.
  if (page.empty()) throw RequestError::genericError("Messages endpoint did not return any messages");
  co_return page.front();
}

QCoro::Task<std::shared_ptr<Message>> DiscordREST::createChannelMsg(NewMessage message, std::vector<QUrl> attachments,
                                                                    std::string id) {
  // Not a coroutine itself: the path is built from `id` before the call returns, and the message
  // and files move into the wrapper's task.
  return postReq<std::shared_ptr<Message>>(APIPath::route("channels/{1}/messages", {id}), std::move(message),
                                           std::move(attachments));
}

QCoro::Task<MessageReadAck> DiscordREST::ackMessageRead(std::string id, std::string msgID) {
  return postReq<MessageReadAck>(APIPath::route("channels/{1}/messages/{2}/ack", {id, msgID}), MessageReadAck{});
}

}  // namespace ambrell
