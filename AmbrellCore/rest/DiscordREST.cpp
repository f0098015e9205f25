/*
 * Sets up the shared network manager, guards the token and sends requests that carry no body. The
 * token is replaced and copied under one mutex, so a reader gets the old or the new one whole. The
 * bodiless verbs differ only in the method they hand to sendWithoutBody.
 */
#include "AmbrellCore/rest/DiscordREST.h"

#include <QNetworkAccessManager>

namespace ambrell {

DiscordREST::DiscordREST()
    // deleteLater: the last owner may be a request that finishes inside one of the manager's signals.
    : manager_(new QNetworkAccessManager, [](QNetworkAccessManager* manager) { manager->deleteLater(); }) {}

DiscordREST::~DiscordREST() = default;

void DiscordREST::setToken(std::optional<Secret> token) {
  std::lock_guard lock(tokenMutex_);
  token_ = std::move(token);
}

std::optional<Secret> DiscordREST::currentToken() const {
  std::lock_guard lock(tokenMutex_);
  return token_;
}

QCoro::Task<void> DiscordREST::postReq(APIPath path) { return sendWithoutBody(std::move(path), RequestMethod::post); }
QCoro::Task<void> DiscordREST::putReq(APIPath path) { return sendWithoutBody(std::move(path), RequestMethod::put); }
QCoro::Task<void> DiscordREST::patchReq(APIPath path) { return sendWithoutBody(std::move(path), RequestMethod::patch); }
QCoro::Task<void> DiscordREST::deleteReq(APIPath path) { return sendWithoutBody(std::move(path), RequestMethod::delete_); }

QCoro::Task<void> DiscordREST::sendWithoutBody(APIPath path, RequestMethod method) {
  // The answer's bytes are dropped, but an exception from makeRequest still reaches the caller.
  co_await makeRequest(std::move(path), {}, {}, std::nullopt, method);
}

}  // namespace ambrell
