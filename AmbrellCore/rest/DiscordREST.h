#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QCoroTask>
#include <QUrl>

#include "AmbrellCore/coding/DecodableThrowable.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/messages/StickerPack.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Guild.h"
#include "AmbrellCore/models/Invite.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/PartialGuild.h"
#include "AmbrellCore/models/Role.h"
#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserProfile.h"
#include "AmbrellCore/rest/APIPath.h"
#include "AmbrellCore/rest/EndpointRoute.h"
#include "AmbrellCore/rest/QueryItem.h"
#include "AmbrellCore/rest/RequestError.h"
#include "AmbrellCore/rest/RequestMethod.h"
#include "AmbrellCore/rest/bodies/MessageReadAck.h"
#include "AmbrellCore/rest/bodies/NewMessage.h"
#include "AmbrellCore/rest/routes/ApplicationRoutes.h"
#include "AmbrellCore/rest/routes/AuditLogAutoModerationRoutes.h"
#include "AmbrellCore/rest/routes/ChannelExtraRoutes.h"
#include "AmbrellCore/rest/routes/ChannelMessageRoutes.h"
#include "AmbrellCore/rest/routes/EntitlementSKUVoiceRegionRoutes.h"
#include "AmbrellCore/rest/routes/EventTemplateInviteLobbyRoutes.h"
#include "AmbrellCore/rest/routes/GuildExtraRoutes.h"
#include "AmbrellCore/rest/routes/GuildRoutes.h"
#include "AmbrellCore/rest/routes/OAuth2InteractionRoutes.h"
#include "AmbrellCore/rest/routes/StageStickerRoutes.h"
#include "AmbrellCore/rest/routes/UserRoutes.h"
#include "AmbrellCore/rest/routes/WebhookRoutes.h"
#include "AmbrellCore/util/Secret.h"

class QNetworkAccessManager;

namespace ambrell {

// The client of the service's REST API. Every request goes through `makeRequest`: the address from
// the library configuration, the authorization and client-identity headers, a JSON or multipart body,
// one transfer, and only statuses 200-299 accepted. The verb wrappers write bodies with `encoder` and
// read results with `decoder`; the endpoint operations sit on top of them.
//
// A client belongs to the thread that made it (its network manager lives there); its requests are
// coroutines that run and resume on that thread. A request that has started runs to its end even when
// its task or the client is dropped. Nothing is retried and no rate limit is honoured.
class DiscordREST {
 public:
  using RequestMethod = ambrell::RequestMethod;
  using RequestError = ambrell::RequestError;
  using CallersType = rest::CallersType;

  static inline const JSONDecoder decoder{};
  static inline const JSONEncoder encoder{};
  static inline const Logger log{"DiscordREST"};

  static constexpr std::chrono::milliseconds defaultTransferTimeout{60'000};

  DiscordREST();
  ~DiscordREST();
  DiscordREST(const DiscordREST&) = delete;
  DiscordREST& operator=(const DiscordREST&) = delete;

  // Replaces the token (none removes it). A request reads the token once, when it starts.
  void setToken(std::optional<Secret> token);
  // The token the next request will send, for work that must go on with it after the client's own
  // token may have changed.
  std::optional<Secret> currentToken() const;

  // The longest wait for data before a transfer fails.
  void setTransferTimeout(std::chrono::milliseconds timeout) { transferTimeout_ = timeout; }

  // One request; returns the answer's body (possibly empty) for a status of 200-299. With files, the
  // body goes as a multipart form of one part per file and the JSON as its "payload_json" part.
  QCoro::Task<QByteArray> makeRequest(APIPath path, std::vector<QueryItem> query = {}, std::vector<QUrl> attachments = {},
                                      std::optional<QByteArray> body = std::nullopt,
                                      RequestMethod method = RequestMethod::get);

  // ---- verb wrappers. A result type of void drops the answer, so an empty answer is a success;
  // QByteArray gives the answer's bytes as they came (an image, say); any other result type is decoded
  // from the whole answer, and a failure is `jsonDecodingError`. A body
  // that cannot be written as JSON throws the writer's EncodingError, and nothing is sent.

  template <class T>
  QCoro::Task<T> getReq(APIPath path, std::vector<QueryItem> query = {}) {
    const std::string logPath = path.logText();
    const QByteArray answer = co_await makeRequest(std::move(path), std::move(query), {}, std::nullopt, RequestMethod::get);
    co_return resultOf<T>(answer, logPath);
  }

  template <class T = void, class B>
  QCoro::Task<T> postReq(APIPath path, B body, std::vector<QUrl> attachments = {}) {
    QByteArray json = encodedBody(body, path, RequestMethod::post);
    co_return co_await sendWithBody<T>(std::move(path), std::move(json), std::move(attachments), RequestMethod::post);
  }
  QCoro::Task<void> postReq(APIPath path);

  template <class T = void, class B>
  QCoro::Task<T> putReq(APIPath path, B body) {
    QByteArray json = encodedBody(body, path, RequestMethod::put);
    co_return co_await sendWithBody<T>(std::move(path), std::move(json), {}, RequestMethod::put);
  }
  QCoro::Task<void> putReq(APIPath path);

  template <class B>
  QCoro::Task<void> patchReq(APIPath path, B body) {
    QByteArray json = encodedBody(body, path, RequestMethod::patch);
    co_await sendWithBody<void>(std::move(path), std::move(json), {}, RequestMethod::patch);
  }
  QCoro::Task<void> patchReq(APIPath path);

  QCoro::Task<void> deleteReq(APIPath path);

  // The multipart form of a request with files: one part per readable file, named "files[n]" after its
  // position n in `attachments` (a file left out leaves a gap), then the "payload_json" part when
  // `json` is given, then the closing line. Files that cannot be read are logged and left out.
  static QByteArray createMultipartBody(const std::optional<QByteArray>& json, const QByteArray& boundary,
                                        const std::vector<QUrl>& attachments);

  // ---- endpoint tables (see EndpointRoute.h)
  AMBRELL_OAUTH2_INTERACTION_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_CHANNEL_MESSAGE_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_CHANNEL_EXTRA_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_USER_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_APPLICATION_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_AUDIT_LOG_AUTO_MODERATION_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_EVENT_TEMPLATE_INVITE_LOBBY_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_WEBHOOK_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_GUILD_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_GUILD_EXTRA_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_STAGE_STICKER_ROUTES(AMBRELL_REST_ROUTE)
  AMBRELL_ENTITLEMENT_SKU_VOICE_REGION_ROUTES(AMBRELL_REST_ROUTE)

  // ---- channel messages

  // A page of the channel's history, newest first: "limit" always, then the first given of `around`,
  // `before` and `after`. A message that does not decode (a kind this client does not know yet) is
  // logged and left out, so one message cannot block the whole history.
  QCoro::Task<std::vector<std::shared_ptr<Message>>> getChannelMsgs(std::string id, int limit,
                                                                    std::optional<std::string> around = std::nullopt,
                                                                    std::optional<std::string> before = std::nullopt,
                                                                    std::optional<std::string> after = std::nullopt);
  // One message. A user account may not read the single-message path, so it asks for the page of one
  // message around it; an empty page is `genericError`.
  QCoro::Task<std::shared_ptr<Message>> getChannelMsg(std::string id, std::string msgID);
  // Posts the message, as JSON, or with files as a multipart form whose "payload_json" part is the JSON.
  QCoro::Task<std::shared_ptr<Message>> createChannelMsg(NewMessage message, std::vector<QUrl> attachments,
                                                         std::string id);
  // Sends an empty acknowledgement and reads the service's answer.
  QCoro::Task<MessageReadAck> ackMessageRead(std::string id, std::string msgID);

  // ---- users

  // "with_mutual_guilds" always, then "guild_id" when given.
  QCoro::Task<UserProfile> getProfile(std::string user, bool mutualGuilds, std::optional<std::string> guildID);
  // The signed-in account's guilds; each paging value that is given goes along as a query item.
  QCoro::Task<std::vector<PartialGuild>> getGuilds(std::optional<std::string> before = std::nullopt,
                                                   std::optional<std::string> after = std::nullopt,
                                                   std::optional<int> limit = std::nullopt);
  // Logs the token's session out at the service; an absent value goes as null.
  QCoro::Task<void> logOut(std::optional<std::string> provider = std::nullopt,
                           std::optional<std::string> voipProvider = std::nullopt);
  // This client does not change passwords: nothing is sent, with or without a token, and no user comes
  // back, which callers take as "not changed". It cannot fail.
  QCoro::Task<std::optional<User>> changeCurUserPW(Secret oldPW, Secret newPW);

  // ---- invites

  // The invite with that code, asking for its counts and expiry as told. `inputValue`, the text the
  // user typed, goes nowhere. A code of "." or ".." is not found, without a request.
  QCoro::Task<Invite> resolveInvite(std::string inviteID, std::string inputValue, bool withCounts, bool withExpiration);

  // ---- stickers

  // Every pack of the service's own stickers, in the service's order; one pack that does not decode
  // fails the whole list.
  QCoro::Task<std::vector<StickerPack>> listNitroStickerPacks();

 private:
  template <class T>
  QCoro::Task<T> sendWithBody(APIPath path, QByteArray json, std::vector<QUrl> attachments, RequestMethod method) {
    const std::string logPath = path.logText();
    const QByteArray answer = co_await makeRequest(std::move(path), {}, std::move(attachments), std::move(json), method);
    co_return resultOf<T>(answer, logPath);
  }

  template <class B>
  static QByteArray encodedBody(const B& body, const APIPath& path, RequestMethod method) {
    try {
      return QByteArray::fromStdString(encoder.encode(body));
    } catch (const EncodingError& error) {
      log.error("Error encoding request body", {{"error", error.what()}, {"method", caseName(method)}, {"path", path.logText()}});
      throw;
    }
  }

  template <class T>
  static T resultOf(const QByteArray& answer, const std::string& logPath) {
    if constexpr (std::is_void_v<T>) {
      return;
    } else if constexpr (std::is_same_v<T, QByteArray>) {
      return answer;
    } else {
      try {
        return decoder.decode<T>(std::string_view(answer.constData(), std::size_t(answer.size())));
      } catch (const DecodingError& error) {
        log.error("Error decoding response", {{"error", DecodingError::kindName(error.kind())},
                                              {"codingPath", error.pathText()},
                                              {"path", logPath}});
        throw RequestError::jsonDecodingError(error);
      }
    }
  }

  // One row of an endpoint table: the path from its arguments, then the verb wrapper of its method.
  // The path is built before anything suspends, so the arguments need not outlive the call.
  template <class Declared, class Result, RequestMethod Method, rest::RouteBody Body, rest::PathTemplate Path,
            class... Arguments>
  QCoro::Task<Result> callRoute(Arguments... arguments) {
    constexpr bool hasBody = Body == rest::RouteBody::last;
    constexpr std::size_t pathArguments = APIPath::placeholderCount(Path.view());
    static_assert(APIPath::isWellFormed(Path.view()), "a path place must read {n}, n from 1 to the number of places");
    static_assert(!std::is_same_v<Result, CallersType>, "this operation needs its result type named");
    static_assert(std::is_void_v<Declared> == std::is_void_v<Result>, "this operation returns nothing");
    static_assert(Method != RequestMethod::get || (!hasBody && !std::is_void_v<Result>), "a GET row reads a result");
    static_assert(Method != RequestMethod::patch || std::is_void_v<Result>, "a PATCH row returns nothing");
    static_assert(hasBody || Method == RequestMethod::get || std::is_void_v<Result>, "a row without body returns nothing");

    std::tuple<Arguments...> all{std::move(arguments)...};
    APIPath path = [&]<std::size_t... I>(std::index_sequence<I...>) {
      return APIPath::route(Path.view(), {PathArgument(std::get<I>(all))...});
    }(std::make_index_sequence<pathArguments>{});

    if constexpr (Method == RequestMethod::get) return getReq<Result>(std::move(path));
    else if constexpr (!hasBody) return sendWithoutBody(std::move(path), Method);
    else if constexpr (Method == RequestMethod::post) return postReq<Result>(std::move(path), std::move(std::get<pathArguments>(all)));
    else if constexpr (Method == RequestMethod::put) return putReq<Result>(std::move(path), std::move(std::get<pathArguments>(all)));
    else return patchReq(std::move(path), std::move(std::get<pathArguments>(all)));
  }

  QCoro::Task<void> sendWithoutBody(APIPath path, RequestMethod method);

  // Shared with the requests in flight, so that a transfer outlives a client dropped meanwhile.
  std::shared_ptr<QNetworkAccessManager> manager_;
  std::chrono::milliseconds transferTimeout_ = defaultTransferTimeout;
  mutable std::mutex tokenMutex_;
  std::optional<Secret> token_;
};

}  // namespace ambrell
