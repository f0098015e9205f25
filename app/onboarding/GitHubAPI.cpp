/*
 * Sends anonymous GET requests and returns their bodies decoded as records. Each endpoint method
 * builds its URL with address and hands it to makeReq, which awaits fetch for the bytes and
 * decodes them, calling logUnreadable before a decoding error goes on to the caller. fetch throws
 * TransferError only when no HTTP answer arrived, so an error status is left to the decoding step.
 */
#include "app/onboarding/GitHubAPI.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "app/core/AppBuildInfo.h"
#include "app/core/AppLog.h"
#include "app/onboarding/TransferError.h"

namespace tarnwick {

namespace {

const AppLogger log("GitHubAPI");

// Codes below 200 are the network layer's own (connection, time-out, TLS, proxy): no answer arrived.
// Higher codes only classify the status of an answer that did arrive.
bool isTransferFailure(QNetworkReply::NetworkError error) {
  // A refused connection (1) is a failure here; a 404, reported as ContentNotFoundError (203), is
  // not.
  return error != QNetworkReply::NoError && int(error) < 200;
}

}  // namespace

QUrl GitHubAPI::defaultBaseURL() { return QUrl(QStringLiteral("https://api.github.com")); }

GitHubAPI::GitHubAPI(QUrl baseURL)
    : baseURL_(std::move(baseURL)),
      // deleteLater: the last owner may be a request that finishes inside one of the manager's signals.
      manager_(new QNetworkAccessManager, [](QNetworkAccessManager* manager) { manager->deleteLater(); }) {}

GitHubAPI::~GitHubAPI() = default;

// Joins already encoded bytes, so an escaped slash stays escaped: a root ending in "/" with the
// components "repos" and "a/b" gives a path ending in "/repos/a%2Fb". Trailing slashes are dropped
// first, or the path would hold an empty segment.
QUrl GitHubAPI::address(std::initializer_list<QString> components) const {
  QByteArray encoded = baseURL_.toEncoded();
  while (encoded.endsWith('/')) encoded.chop(1);
  for (const QString& component : components) {
    encoded += '/';
    encoded += QUrl::toPercentEncoding(component);
  }
  return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}

QCoro::Task<GHRelease> GitHubAPI::getReleaseByTag(QString org, QString repo, QString tag) {
  return makeReq<GHRelease>(address({QStringLiteral("repos"), org, repo, QStringLiteral("releases"),
                                     QStringLiteral("tags"), tag}));
}

QCoro::Task<GHRelease> GitHubAPI::getLatestRelease(QString org, QString repo) {
  return makeReq<GHRelease>(address({QStringLiteral("repos"), org, repo, QStringLiteral("releases"),
                                     QStringLiteral("latest")}));
}

QCoro::Task<std::vector<GHRepoContributor>> GitHubAPI::getRepoContributors(QString org, QString repo) {
  return makeReq<std::vector<GHRepoContributor>>(address({QStringLiteral("repos"), org, repo,
                                                          QStringLiteral("contributors")}));
}

QCoro::Task<QByteArray> GitHubAPI::fetch(QUrl url) {
  QNetworkRequest request(url);
  request.setTransferTimeout(int(transferTimeout_.count()));
  request.setRawHeader("accept", "application/vnd.github+json");
  request.setRawHeader("user-agent", QByteArrayLiteral("Tarnwick/") + build::version);

  // The manager is kept by this request, not reached through the client, which may go meanwhile.
  const std::shared_ptr<QNetworkAccessManager> manager = manager_;
  // From the resumption on, no member may be touched, since the client can be gone; the timeout
  // and the manager were read above.
  QNetworkReply* const reply = co_await manager->get(request);
  // Deletion waits for the event loop, so the reply can still be read below, and asking now covers
  // both the throw and the return.
  reply->deleteLater();

  const QNetworkReply::NetworkError error = reply->error();
  // Without a status attribute there was no HTTP answer, even if the error code alone would not
  // say so.
  const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
  if (isTransferFailure(error) || !answered) {
    log.warning("Request failed", {{"error", TransferError::errorName(error)}, {"path", url.path().toStdString()}});
    throw TransferError(error);
  }
  co_return reply->readAll();
}

void GitHubAPI::logUnreadable(const ambrell::DecodingError& error, const QUrl& url) {
  log.warning("Answer does not read", {{"error", ambrell::DecodingError::kindName(error.kind())},
                                       {"codingPath", error.pathText()},
                                       {"path", url.path().toStdString()}});
}

}  // namespace tarnwick
