#pragma once

#include <chrono>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "app/onboarding/GHRelease.h"
#include "app/onboarding/GHRepoContributor.h"

class QNetworkAccessManager;

namespace tarnwick {

// The client of the source-hosting service's REST API, where the project's own repository lives: the
// release of a tag (the what's-new notes), the newest release (the update check) and the
// repository's contributors (the credits page).
//
// It stands apart from the chat service's client: its own network manager without a disk cache, the
// headers "accept: application/vnd.github+json" and "User-Agent: Tarnwick/<version>" and nothing else
// (no token, ever), one anonymous GET per call. The status of an answer is not examined: any answer
// becomes the result only if its body reads as the expected record, strictly (every required key,
// dates to the second), so an error document of the service fails the read.
//
// Failures are thrown: TransferError when no answer came (time-out included), DecodingError when the
// answer does not read. Nothing is retried or cached. Lives on the thread that made it; its calls are
// coroutines that resume there.
class GitHubAPI {
 public:
  // Idle time after which a transfer fails.
  static constexpr std::chrono::milliseconds defaultTransferTimeout{60'000};
  // The service's public API root.
  static QUrl defaultBaseURL();

  explicit GitHubAPI(QUrl baseURL = defaultBaseURL());
  ~GitHubAPI();
  GitHubAPI(const GitHubAPI&) = delete;
  GitHubAPI& operator=(const GitHubAPI&) = delete;

  void setTransferTimeout(std::chrono::milliseconds timeout) { transferTimeout_ = timeout; }
  const QUrl& baseURL() const { return baseURL_; }
  // For requests made from now on.
  void setBaseURL(QUrl baseURL) { baseURL_ = std::move(baseURL); }

  // GET repos/<org>/<repo>/releases/tags/<tag>
  QCoro::Task<GHRelease> getReleaseByTag(QString org, QString repo, QString tag);
  // GET repos/<org>/<repo>/releases/latest: the newest published release (no draft, no pre-release).
  QCoro::Task<GHRelease> getLatestRelease(QString org, QString repo);
  // GET repos/<org>/<repo>/contributors, one page as the service sends it, in its order.
  QCoro::Task<std::vector<GHRepoContributor>> getRepoContributors(QString org, QString repo);

  // The API root with each component appended as one path segment: everything but letters, digits and
  // "-._~" is percent-encoded, a "/" included, so no component can reach another resource.
  QUrl address(std::initializer_list<QString> components) const;

  // One request for `url`, its body read as T.
  template <class T>
    requires ambrell::json::Decodable<T> && ambrell::json::Encodable<T>
  QCoro::Task<T> makeReq(QUrl url) {
    const QByteArray body = co_await fetch(url);
    co_return readBody<T>(body, url);
  }

 private:
  QCoro::Task<QByteArray> fetch(QUrl url);

  template <class T>
  static T readBody(const QByteArray& body, const QUrl& url) {
    try {
      return ambrell::JSONDecoder().decode<T>(std::string_view(body.constData(), std::size_t(body.size())));
    } catch (const ambrell::DecodingError& error) {
      logUnreadable(error, url);
      throw;
    }
  }
  static void logUnreadable(const ambrell::DecodingError& error, const QUrl& url);

  QUrl baseURL_;
  std::chrono::milliseconds transferTimeout_ = defaultTransferTimeout;
  // Shared with the requests in flight, so that a transfer outlives a client dropped meanwhile.
  std::shared_ptr<QNetworkAccessManager> manager_;
};

}  // namespace tarnwick
