#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

#include "AmbrellCore/config/AmbrellConfig.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "AmbrellCore/util/Base64.h"
#include "AmbrellCore/util/RandomString.h"

namespace ambrell {

namespace {

constexpr char kBoundaryPrefix[] = "----WebKitFormBoundary";
constexpr int kBoundaryRandomLength = 16;

// The REST base, the path's segments and the query items, each name and value percent-encoded as a
// query requires ("+" and "&" included). Without items there is no "?".
QUrl requestAddress(const QUrl& restBase, const APIPath& path, const std::vector<QueryItem>& query) {
  QByteArray address = restBase.toEncoded();
  address += '/';
  address += path.encoded();
  char separator = '?';
  for (const QueryItem& item : query) {
    address += separator;
    address += QByteArray::fromStdString(item.name).toPercentEncoding();
    if (item.value) {
      address += '=';
      address += QByteArray::fromStdString(*item.value).toPercentEncoding();
    }
    separator = '&';
  }
  return QUrl::fromEncoded(address, QUrl::StrictMode);
}

// Whether the reply is a complete HTTP answer with this status. Qt also flags error statuses (404 as
// content-not-found, 400 as an invalid operation, 500 as a server error…): those are answers. A broken
// connection, a time-out or a refused redirect (the network layer, codes below 100) are not, whatever
// status arrived before; and a success must have arrived without any error.
bool isCompleteAnswer(QNetworkReply::NetworkError error, int status) {
  if (error == QNetworkReply::NoError) return true;
  if (int(error) < 100) return false;
  return status < 200 || status > 299;
}

const char* networkErrorName(QNetworkReply::NetworkError error) {
  const char* name = QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(int(error));
  return name ? name : "UnknownNetworkError";
}

}  // namespace

QCoro::Task<QByteArray> DiscordREST::makeRequest(APIPath path, std::vector<QueryItem> query,
                                                 std::vector<QUrl> attachments, std::optional<QByteArray> body,
                                                 RequestMethod method) {
  const std::string_view methodName = caseName(method);
  const std::optional<Secret> token = currentToken();
  if (!token) {
    log.error("Request without a token", {{"method", methodName}, {"path", path.logText()}});
    throw RequestError::genericError("No token set");
  }
  // "." or ".." as a segment would name another resource than the one asked for: nothing has it.
  if (path.hasDotSegmentArgument()) {
    log.error("Path argument is a dot segment", {{"method", methodName}, {"path", path.logText()}});
    throw RequestError::unexpectedResponseCode(404);
  }

  const AmbrellConfig config = AmbrellConfig::default_();
  const QUrl address = requestAddress(config.restBase(), path, query);
  if (!address.isValid()) {
    log.error("Request address is invalid", {{"method", methodName}, {"path", path.logText()}});
    throw RequestError::genericError("Invalid request address");
  }
  QByteArray superProperties;
  try {
    superProperties = QByteArray::fromStdString(encodeBase64(encoder.encode(config.properties)));
  } catch (const EncodingError& error) {
    log.error("Error encoding super-properties", {{"error", error.what()}});
    throw RequestError::superEncodeFailure();
  }

  if (log.isEnabled(Logger::Level::trace)) log.trace("Making request", {{"method", methodName}, {"path", path.logText()}});

  QNetworkRequest request(address);
  request.setTransferTimeout(int(transferTimeout_.count()));
  // Raw headers go along on a redirect: only the service itself may see the token.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  const QByteArray tokenText = QByteArray::fromStdString(token->reveal());
  request.setRawHeader("authorization", config.isBot() ? "Bot " + tokenText : tokenText);
  request.setRawHeader("origin", config.baseURL.toEncoded());
  request.setRawHeader("user-agent", QByteArray::fromStdString(config.userAgent));
  request.setRawHeader("sec-fetch-mode", "cors");
  request.setRawHeader("sec-fetch-site", "same-origin");
  request.setRawHeader("sec-fetch-dest", "empty");
  request.setRawHeader("x-discord-locale", "en-US");
  request.setRawHeader("x-debug-options", "bugReporterEnabled");
  request.setRawHeader("x-super-properties", superProperties);

  // The manager is kept by this request, not reached through the client, which may go meanwhile.
  const std::shared_ptr<QNetworkAccessManager> manager = manager_;

  std::optional<QByteArray> payload;
  if (!attachments.empty()) {
    const QByteArray boundary = kBoundaryPrefix + QByteArray::fromStdString(randomString(kBoundaryRandomLength));
    request.setRawHeader("content-type", "multipart/form-data; boundary=" + boundary);
    // Reading the files can take a while: off this thread.
    payload = co_await QtConcurrent::run(&DiscordREST::createMultipartBody, std::move(body), boundary, std::move(attachments));
  } else if (body) {
    request.setRawHeader("content-type", "application/json");
    payload = std::move(body);
  }

  const QByteArray verb = QByteArray(json::rawValue(method).data());
  QNetworkReply* sent;
  if (payload) sent = manager->sendCustomRequest(request, verb, *payload);
  else if (method == RequestMethod::get) sent = manager->get(request);
  else if (method == RequestMethod::delete_) sent = manager->deleteResource(request);
  // An empty body still says "Content-Length: 0", as browsers do for a POST without one.
  else sent = manager->sendCustomRequest(request, verb, QByteArray());

  QNetworkReply* const reply = co_await sent;
  reply->deleteLater();

  const QNetworkReply::NetworkError error = reply->error();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int statusCode = status.toInt();
  if (!status.isValid() || !isCompleteAnswer(error, statusCode)) {
    log.error("Request failed", {{"error", networkErrorName(error)}, {"method", methodName}, {"path", path.logText()}});
    throw RequestError::invalidResponse();
  }
  const QByteArray answer = reply->readAll();
  if (statusCode >= 200 && statusCode <= 299) co_return answer;

  log.error("Response status code not 2xx", {{"res.statusCode", statusCode}});
  if (log.isEnabled(Logger::Level::debug)) log.debug("Raw response: " + QString::fromUtf8(answer).toStdString());
  throw RequestError::unexpectedResponseCode(statusCode);
}

}  // namespace ambrell
