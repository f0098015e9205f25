/*
 * Checks the GitHub client at the level of HTTP: the address and headers it sends, and how it
 * turns replies into results or errors. Each test scripts the fake service, awaits one call and
 * then looks at the recorded request or the exception. A reply whose body cannot be read gives a
 * DecodingError, a transfer that does not complete gives a TransferError, and the status code
 * plays no part.
 */
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/AppBuildInfo.h"
#include "app/onboarding/TransferError.h"
#include "tests/app/onboarding/GitHubFixture.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using fakeservice::HttpReply;

class GitHubClient : public test::GitHubFixture {};

TEST_F(GitHubClient, PutsEachComponentOfTheAddressInOneSegmentWithNoQuery) {
  // The pattern covers every tag below, so a wrongly built address still gets an answer and shows
  // up in the comparison of targets instead of as a failed call.
  script("/repos/**", answer(200, release("v0.1.0")));
  const struct {
    const char* tag;
    QByteArray target;
  } cases[] = {
      {"v0.1.0", "/repos/TarnwickApp/Tarnwick/releases/tags/v0.1.0"},
      {"v1.0 beta", "/repos/TarnwickApp/Tarnwick/releases/tags/v1.0%20beta"},
      {"v", "/repos/TarnwickApp/Tarnwick/releases/tags/v"},
      {"v1/../../../user", "/repos/TarnwickApp/Tarnwick/releases/tags/v1%2F..%2F..%2F..%2Fuser"},
      {"v1?x=1#y", "/repos/TarnwickApp/Tarnwick/releases/tags/v1%3Fx%3D1%23y"},
  };
  for (const auto& each : cases) {
    // onlyRequest() stands for a single recorded request, so those of the previous case have to go
    // first.
    service.rest().clearRequests();
    await(api->getReleaseByTag("TarnwickApp", "Tarnwick", QString::fromUtf8(each.tag)));
    // A slash inside the tag is sent as %2F, so "v1/../../../user" stays one segment and cannot
    // lead to another path. In the same way ? and # become %3F and %23 and start neither a query
    // nor a fragment.
    EXPECT_EQ(onlyRequest().target, each.target) << each.tag;
    EXPECT_FALSE(onlyRequest().hasQuery());
  }

  service.rest().clearRequests();
  await(api->getLatestRelease("TarnwickApp", "Tarnwick"));
  EXPECT_EQ(onlyRequest().target, "/repos/TarnwickApp/Tarnwick/releases/latest");

  script(contributorsPath, answer(200, "[]"));
  service.rest().clearRequests();
  EXPECT_TRUE(await(api->getRepoContributors("TarnwickApp", "Tarnwick")).empty());
  EXPECT_EQ(onlyRequest().target, "/repos/TarnwickApp/Tarnwick/contributors");
}

TEST_F(GitHubClient, AsksAnonymouslyWithItsOwnHeadersOnly) {
  script(contributorsPath, answer(200, test::readFixture("github/contributors.json")));
  // The chat client has a token set in this fixture; none of it may reach this service.
  EXPECT_EQ(await(api->getRepoContributors("TarnwickApp", "Tarnwick")).size(), 4u);

  const auto& request = onlyRequest();
  EXPECT_EQ(request.method, "GET");
  EXPECT_EQ(request.header("accept"), "application/vnd.github+json");
  EXPECT_EQ(request.header("user-agent"), QByteArray("Tarnwick/") + build::version);
  for (const char* absent : {"authorization", "origin", "x-super-properties", "x-discord-locale", "x-debug-options",
                             "sec-fetch-mode", "cookie"}) {
    // A header sent with an empty value would also fail here, since the name itself must be
    // missing.
    EXPECT_FALSE(request.header(absent).has_value()) << absent;
  }
  EXPECT_TRUE(request.body.isEmpty());
}

TEST_F(GitHubClient, ReadsAnAnswerOfAnyStatusAndFailsWhenItsBodyDoesNotRead) {
  // The body is valid JSON but lacks a release's fields; it is this, not the 404, that raises the
  // error. The 500 further down carries a complete release and succeeds.
  script(releasePath, answer(404, R"({"message":"Not Found","documentation_url":"https://docs.github.com/rest"})"), 1);
  EXPECT_THROW(await(api->getReleaseByTag("TarnwickApp", "Tarnwick", "v9.9.9")), ambrell::DecodingError);

  script(releasePath, answer(200, ""), 1);
  EXPECT_THROW(await(api->getReleaseByTag("TarnwickApp", "Tarnwick", "v9.9.9")), ambrell::DecodingError);

  // The status is not examined: a body that reads is the result.
  script(releasePath, answer(500, release("v0.1.0", "kept")), 1);
  EXPECT_EQ(await(api->getReleaseByTag("TarnwickApp", "Tarnwick", "v0.1.0")).body, "kept");

  // Here an object arrives where the contributors' list has to be an array.
  script(contributorsPath, answer(403, R"({"message":"API rate limit exceeded"})"), 1);
  EXPECT_THROW(await(api->getRepoContributors("TarnwickApp", "Tarnwick")), ambrell::DecodingError);
}

TEST_F(GitHubClient, AnIdleTransferFailsAfterTheTimeOut) {
  // Short enough for the test to wait out, as the stalled reply never completes by itself.
  api->setTransferTimeout(150ms);
  script(releasePath, HttpReply::failing(HttpReply::Delivery::stalled));
  EXPECT_THROW(await(api->getReleaseByTag("TarnwickApp", "Tarnwick", "v0.1.0")), TransferError);
  // A timed-out call is not sent again.
  EXPECT_EQ(service.rest().requests().size(), 1u);
}

TEST_F(GitHubClient, ATransferWithoutAnAnswerIsATransferError) {
  // Every attempt is answered so, since the network layer may send a request again on a connection
  // that closed before its answer.
  script(releasePath, HttpReply::failing(HttpReply::Delivery::dropped));
  EXPECT_THROW(await(api->getReleaseByTag("TarnwickApp", "Tarnwick", "v0.1.0")), TransferError);

  // Removes the reply that drops the connection, so the next call meets only the truncated one.
  service.rest().clearScripts();
  script(releasePath, HttpReply::failing(HttpReply::Delivery::truncated));
  EXPECT_THROW(await(api->getReleaseByTag("TarnwickApp", "Tarnwick", "v0.1.0")), TransferError);

  // Nothing listens on port 1 of the loopback address.
  GitHubAPI unreachable(QUrl("http://127.0.0.1:1"));
  // Caught by hand because the error code is checked as well, which EXPECT_THROW would not allow.
  // The ADD_FAILURE covers a call that returns normally.
  try {
    await(unreachable.getRepoContributors("TarnwickApp", "Tarnwick"));
    ADD_FAILURE() << "no error";
  } catch (const TransferError& error) {
    EXPECT_EQ(error.error(), QNetworkReply::ConnectionRefusedError);
  }
}

}  // namespace
}  // namespace tarnwick
