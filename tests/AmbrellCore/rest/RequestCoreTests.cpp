/*
 * Tests the request machinery beneath the DiscordREST calls against a local fake service: headers,
 * URLs, bodies, status handling, redirects, logging and token use. A test usually scripts the
 * reply, awaits a call on the fixture's client, then inspects the request that the service
 * recorded. Scripts and recorded requests build up within a test, so loops clear them between
 * cases. Failing calls go through requestError, which yields the RequestError to examine, while
 * bodies that cannot be encoded throw EncodingError instead. MultipartBody extends the common
 * fixture with temporary files for uploads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/json/object.hpp>

#include "AmbrellCore/rest/DiscordREST.h"
#include "AmbrellCore/rest/bodies/NewMessage.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RestFixture.h"

using namespace ambrell;
using fakeservice::HttpReply;
using tarnwick::test::CapturedLog;
using ErrorKind = RequestError::Kind;
using Headers = std::vector<std::pair<QByteArray, QByteArray>>;

namespace {

struct Echo {
  std::string id;
  static constexpr auto codingFields() { return std::tuple{json::field("id", &Echo::id)}; }
};

// Its default value is infinity, which JSON cannot express, so encoding it has to fail before a
// request goes out.
struct InfiniteValue {
  double value = 1.0 / 0.0;
  static constexpr auto codingFields() { return std::tuple{json::field("value", &InfiniteValue::value)}; }
};

// The headers the client sets itself, in the order sent (Qt adds Host, Content-Length and others).
Headers clientHeaders(const fakeservice::RecordedRequest& request) {
  // The names are in lower case because the recorded ones are lowered before the comparison.
  static const std::vector<QByteArray> names{"authorization",  "origin",           "user-agent",
                                             "sec-fetch-mode", "sec-fetch-site",   "sec-fetch-dest",
                                             "x-discord-locale", "x-debug-options", "x-super-properties",
                                             "content-type"};
  // The result follows the order of the request, not of the list above, and keeps duplicates and
  // the original spelling, so comparing it with an expected list checks order and repetition too.
  Headers headers;
  for (const auto& [name, value] : request.headers) {
    if (std::find(names.begin(), names.end(), name.toLower()) != names.end()) headers.emplace_back(name, value);
  }
  return headers;
}

// Base of all the tests here. The catch-all script matches any method and any path, so a test that
// does not care about the route needs no script of its own.
class RequestCore : public tarnwick::test::RestFixture {
 protected:
  // Every API request is answered with this, unless a later script says otherwise.
  void answerEverything(HttpReply reply) { service.rest().script("*", "**", std::move(reply)); }
};

// A GET has no body, so content-type, the tenth name in clientHeaders, is absent and nine headers
// are expected.
TEST_F(RequestCore, SendsTheTenHeadersInOrderWithTheSuperPropertiesAsBase64) {
  const User user = await(rest.getReq<User>("users/@me"));
  EXPECT_EQ(user.id, "555721791897731073");

  const auto& request = onlyRequest();
  const AmbrellConfig config = AmbrellConfig::default_();
  // Taken from the request itself, so the list comparison proves just its position; the value is
  // checked further down by decoding it and comparing it with the configured properties.
  const QByteArray superProperties = request.header("x-super-properties").value_or("");
  const Headers expected{{"authorization", "user-token"},
                         {"origin", service.baseURL().toEncoded()},
                         {"user-agent", QByteArray::fromStdString(config.userAgent)},
                         {"sec-fetch-mode", "cors"},
                         {"sec-fetch-site", "same-origin"},
                         {"sec-fetch-dest", "empty"},
                         {"x-discord-locale", "en-US"},
                         {"x-debug-options", "bugReporterEnabled"},
                         {"x-super-properties", superProperties}};
  EXPECT_EQ(clientHeaders(request), expected);
  EXPECT_TRUE(service.baseURL().toEncoded().endsWith('/'));
  EXPECT_EQ(std::count_if(request.headers.begin(), request.headers.end(),
                          [](const auto& header) { return header.first.toLower() == "user-agent"; }),
            1);

  // Standard alphabet with "=" padding, no line breaks, and it reads back as the configured record.
  const auto decoded = QByteArray::fromBase64Encoding(superProperties, QByteArray::AbortOnBase64DecodingErrors);
  ASSERT_TRUE(decoded) << superProperties.toStdString();
  EXPECT_EQ(superProperties.size() % 4, 0);
  EXPECT_EQ(DiscordREST::decoder.decode<GatewayConnProperties>(decoded.decoded.toStdString()), config.properties);
  EXPECT_EQ(request.path(), "/api/v9/users/@me");
  EXPECT_FALSE(request.hasQuery());
}

TEST_F(RequestCore, ABotSendsItsTokenAfterBot) {
  // Setting intents is what turns the client into a bot: the token gains the "Bot " prefix and the
  // path moves from v9 to v10.
  configure([](AmbrellConfig& config) { config.intents = Intents::guilds; });
  rest.setToken(Secret("bot-token"));
  await(rest.getReq<User>("users/@me"));
  EXPECT_EQ(onlyRequest().header("authorization"), "Bot bot-token");
  EXPECT_EQ(onlyRequest().path(), "/api/v10/users/@me");
}

TEST_F(RequestCore, BuildsPathsAndQueriesOnTheRestBase) {
  answerEverything(HttpReply::json(200, boost::json::object{}));
  // Plain text and route arguments are escaped differently. In "search/a b%" the slash still
  // separates segments and the rest becomes a%20b%25, while a slash inside an argument becomes
  // %2F, so "a/b?c#d%e f" cannot spill into further segments, a query or a fragment. In the query
  // a plus becomes %2B, since many readers would take a bare plus for a space, and an item without
  // a value is written as its name with no equals sign.
  const struct {
    const char* name;
    APIPath path;
    std::vector<QueryItem> query;
    QByteArray target;
  } cases[] = {
      {"no query item, no question mark", "users/@me", {}, "/api/v9/users/@me"},
      {"trailing slash kept", "users/@me/", {}, "/api/v9/users/@me/"},
      {"text encodes what a path cannot hold", "search/a b%", {}, "/api/v9/search/a%20b%25"},
      {"empty argument leaves an empty segment", APIPath::route("channels/{1}/messages", {""}), {},
       "/api/v9/channels//messages"},
      {"service ids unchanged", APIPath::route("channels/{1}/messages/{2}", {"838747973222531086", "1224644493312131105"}),
       {}, "/api/v9/channels/838747973222531086/messages/1224644493312131105"},
      {"an argument stays one segment", APIPath::route("invites/{1}/x", {"a/b?c#d%e f"}), {},
       "/api/v9/invites/a%2Fb%3Fc%23d%25e%20f/x"},
      {"non-ASCII argument as UTF-8", APIPath::route("channels/{1}/messages/{2}/reactions/{3}/@me", {"1", "2", "👍"}), {},
       "/api/v9/channels/1/messages/2/reactions/%F0%9F%91%8D/@me"},
      {"query items in order, each escaped", "users/@me",
       {{"limit", "50"}, {"q", "a+b c&d=e"}, {"flag", std::nullopt}},
       "/api/v9/users/@me?limit=50&q=a%2Bb%20c%26d%3De&flag"},
  };
  for (const auto& each : cases) {
    // onlyRequest expects a single recorded request, so the one from the previous case has to go
    // first.
    service.rest().clearRequests();
    await(rest.makeRequest(each.path, each.query));
    EXPECT_EQ(onlyRequest().target, each.target) << each.name;
  }
  // Reads back the last case above, the one with a query: the escapes undo to the original text,
  // and an item without a value comes back as empty text.
  EXPECT_EQ(service.rest().last()->queryItems(),
            (std::vector<std::pair<QString, QString>>{{"limit", "50"}, {"q", "a+b c&d=e"}, {"flag", ""}}));
}

TEST_F(RequestCore, SendsJSONOnlyWithABodyAndNoContentTypeWithout) {
  answerEverything(HttpReply::json(200, boost::json::object{{"id", "r"}}));
  const Echo body{"b"};
  // The lambdas capture body by reference, and two of them are coroutines whose captures live in
  // the lambda object itself. Both body and this array must therefore outlive the awaits in the
  // loop below.
  const struct {
    const char* name;
    std::function<QCoro::Task<void>()> call;
    QByteArray method;
    std::optional<QByteArray> contentType;
    QByteArray body;
  } cases[] = {
      {"get", [&]() -> QCoro::Task<void> { co_await rest.getReq<Echo>("x"); }, "GET", std::nullopt, ""},
      {"delete", [&]() { return rest.deleteReq("x"); }, "DELETE", std::nullopt, ""},
      {"post", [&]() { return rest.postReq("x"); }, "POST", std::nullopt, ""},
      {"put", [&]() { return rest.putReq("x"); }, "PUT", std::nullopt, ""},
      {"patch", [&]() { return rest.patchReq("x"); }, "PATCH", std::nullopt, ""},
      {"post with body", [&]() { return rest.postReq("x", body); }, "POST", "application/json", R"({"id":"b"})"},
      {"put with body", [&]() -> QCoro::Task<void> { EXPECT_EQ((co_await rest.putReq<Echo>("x", body)).id, "r"); },
       "PUT", "application/json", R"({"id":"b"})"},
      {"patch with body", [&]() { return rest.patchReq("x", body); }, "PATCH", "application/json", R"({"id":"b"})"},
  };
  for (const auto& each : cases) {
    service.rest().clearRequests();
    await(each.call());
    const auto& request = onlyRequest();
    EXPECT_EQ(request.method, each.method) << each.name;
    // An absent header compares equal to nullopt, which is different from one sent with an empty
    // value.
    EXPECT_EQ(request.header("content-type"), each.contentType) << each.name;
    EXPECT_EQ(request.body, each.body) << each.name;
  }
}

class MultipartBody : public RequestCore {
 protected:
  // The base fixture is set up first because the script goes to its service. If the temporary
  // directory could not be made, the ASSERT ends the set-up and the test body does not run.
  void SetUp() override {
    RequestCore::SetUp();
    ASSERT_TRUE(files.isValid());
    answerEverything(HttpReply::json(200, boost::json::object{}));
  }

  // Creates a file in the temporary directory and returns its local URL. The QFile closes when the
  // function returns, so the contents are on disk before a request reads them.
  QUrl file(const QString& name, const QByteArray& contents) {
    QFile file(files.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    return QUrl::fromLocalFile(file.fileName());
  }

  // The boundary that the request's content type names.
  static QByteArray boundaryOf(const fakeservice::RecordedRequest& request) {
    const QByteArray prefix = "multipart/form-data; boundary=";
    const QByteArray contentType = request.header("content-type").value_or("");
    EXPECT_TRUE(contentType.startsWith(prefix)) << contentType.toStdString();
    // With a wrong content type the check above fails but the function still returns, so later
    // mismatches in the body may just follow from that one.
    return contentType.mid(prefix.size());
  }

  // Builds the exact bytes of one file part, from its opening boundary line to the line break
  // after the contents. The position is the index in the attachment list, and name has to be given
  // already escaped, as it should appear on the wire.
  static QByteArray filePart(const QByteArray& boundary, int position, const QByteArray& name, const QByteArray& type,
                             const QByteArray& contents) {
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"files[" + QByteArray::number(position) +
           "]\"; filename=\"" + name + "\"\r\nContent-Type: " + type + "\r\n\r\n" + contents + "\r\n";
  }

  // Deletes the directory and the files in it when the fixture is destroyed, after the requests
  // have been awaited.
  QTemporaryDir files;
};

TEST_F(MultipartBody, FilePartsInOrderThenTheJSONPartByteForByte) {
  // Holds a line that looks like a boundary, to show that file contents pass through unchanged.
  const QByteArray text = "line 1\r\n------WebKitFormBoundaryAAAAAAAAAAAAAAAA\r\nline 2";
  // The length is given because the bytes include a zero, at which a plain C string would end. The
  // ten bytes are 89, P, N, G, CR, LF, 1A, LF, 00 and FF.
  const QByteArray image("\x89PNG\r\n\x1a\n\0\xff", 10);
  // The middle file does not exist. It is left out of the body, but the others keep their places
  // in the list, so the parts are files[0] and files[2]. In the last name the quote and line break
  // become %22 and %0D%0A, as they would otherwise end the quoted name or the header line, while
  // the ü stays as UTF-8.
  const std::vector<QUrl> attachments{file("notes.txt", text), QUrl::fromLocalFile(files.filePath("missing.png")),
                                      file(QString::fromUtf8("pi\"ct\r\nüre.png"), image)};
  const QByteArray json = R"({"content":"two files"})";

  CapturedLog log(Logger::Level::info);
  await(rest.makeRequest("channels/1/messages", {}, attachments, json, RequestMethod::post));

  const auto& request = onlyRequest();
  const QByteArray boundary = boundaryOf(request);
  const QByteArray expected =
      filePart(boundary, 0, "notes.txt", "text/plain", text) +
      filePart(boundary, 2, "pi%22ct%0D%0A\xc3\xbcre.png", "image/png", image) + "--" + boundary +
      "\r\nContent-Disposition: form-data; name=\"payload_json\"\r\nContent-Type: application/json\r\n\r\n" + json +
      "\r\n--" + boundary + "--\r\n";
  EXPECT_EQ(request.body, expected);
  // The number in the log counts from zero, like the one in files[n], so #1 is the missing second
  // file.
  EXPECT_TRUE(log.contains("error DiscordREST: Could not get data of attachment #1")) << log.text();
  EXPECT_FALSE(log.contains("attachment #0")) << log.text();
}

TEST_F(MultipartBody, FilesWithoutJSONEndWithTheClosingLineAndEachRequestDrawsAFreshBoundary) {
  // The first URL is a directory, which gives no file data, so README goes out as files[1]. Having
  // no extension to tell its type, it is sent as application/octet-stream.
  const std::vector<QUrl> attachments{QUrl::fromLocalFile(files.path()), file("README", "plain")};
  await(rest.makeRequest("channels/1/messages", {}, attachments, std::nullopt, RequestMethod::post));
  await(rest.makeRequest("channels/1/messages", {}, attachments, std::nullopt, RequestMethod::post));

  const auto& requests = service.rest().requests();
  ASSERT_EQ(requests.size(), 2u);
  const QByteArray first = boundaryOf(requests[0]);
  const QByteArray second = boundaryOf(requests[1]);
  EXPECT_NE(first, second);
  // The fixed prefix "----WebKitFormBoundary" has 22 characters and 16 letters or digits follow,
  // which makes 38.
  for (const QByteArray& boundary : {first, second}) {
    EXPECT_EQ(boundary.size(), 38);
    EXPECT_TRUE(boundary.startsWith("----WebKitFormBoundary"));
    EXPECT_TRUE(std::all_of(boundary.begin() + 22, boundary.end(), [](char c) { return std::isalnum(uchar(c)); }));
  }
  EXPECT_EQ(requests[0].body,
            filePart(first, 1, "README", "application/octet-stream", "plain") + "--" + first + "--\r\n");
}

TEST_F(MultipartBody, TheTokenIsTheOneSetWhenTheRequestStarted) {
  // The task exists before the token changes but is awaited afterwards. The request must go out
  // with the earlier token, while currentToken already shows the later one.
  auto task = rest.makeRequest("channels/1/messages", {}, {file("a.txt", "a")}, std::nullopt, RequestMethod::post);
  rest.setToken(Secret("later-token"));
  await(std::move(task));
  EXPECT_EQ(onlyRequest().header("authorization"), "user-token");
  ASSERT_TRUE(rest.currentToken());
  EXPECT_EQ(rest.currentToken()->reveal(), "later-token") << "the token the next request sends";
  rest.setToken(std::nullopt);
  EXPECT_FALSE(rest.currentToken());
}

TEST_F(RequestCore, OnlyStatuses200To299Succeed) {
  // An empty body is a success for a call that drops the result, even with status 200, but a call
  // that reads an Echo fails to decode it. The 299 case has a readable body, so both calls succeed
  // at the upper end of the range.
  const struct {
    int status;
    QByteArray body;
    std::optional<ErrorKind> readingFails;
  } cases[] = {
      {200, "", ErrorKind::jsonDecodingError},
      {204, "", ErrorKind::jsonDecodingError},
      {299, R"({"id":"r"})", std::nullopt},
  };
  for (const auto& each : cases) {
    service.rest().clearScripts();
    HttpReply reply;
    reply.status = each.status;
    reply.body = each.body;
    answerEverything(reply);

    EXPECT_NO_THROW(await(rest.postReq("x"))) << each.status;
    if (each.readingFails) {
      EXPECT_EQ(requestError(rest.getReq<Echo>("x")).kind(), *each.readingFails) << each.status;
    } else {
      EXPECT_EQ(await(rest.getReq<Echo>("x")).id, "r") << each.status;
    }
  }
  // Qt flags some of these with errors of its own (400 as an invalid operation, 401 as missing
  // authentication…); each is still the service's answer, and none of them is a success.
  for (const int status : {199, 300, 400, 401, 403, 404, 429, 500, 503}) {
    service.rest().clearScripts();
    answerEverything(HttpReply::error(status, 0, "refused"));
    // A call that reads a result and one that does not must report the refusal alike, with the
    // status preserved.
    for (const RequestError& error : {requestError(rest.postReq("x")), requestError(rest.getReq<Echo>("x"))}) {
      EXPECT_EQ(error.kind(), ErrorKind::unexpectedResponseCode) << status;
      EXPECT_EQ(error.statusCode(), status);
    }
  }
}

TEST_F(RequestCore, AnErrorStatusLogsTheStatusThenTheRawBody) {
  service.rest().script("GET", "channels/*", HttpReply::error(404, 10003, "Unknown Channel"));
  // The status is logged as an error but the raw body at debug level, so a capture at info would
  // miss the second line.
  CapturedLog log(Logger::Level::debug);
  const RequestError error = requestError(rest.getReq<Echo>("channels/1"));
  EXPECT_EQ(error.statusCode(), 404);
  const std::string text = log.text();
  const auto status = text.find("error DiscordREST: Response status code not 2xx res.statusCode=404");
  const auto raw = text.find(R"(debug DiscordREST: Raw response: {"message":"Unknown Channel","code":10003})");
  ASSERT_NE(status, std::string::npos) << text;
  ASSERT_NE(raw, std::string::npos) << text;
  EXPECT_LT(status, raw);
}

TEST_F(RequestCore, ABrokenTransferIsAnInvalidResponse) {
  // The stalled reply never completes, so this short limit is what ends that case.
  rest.setTransferTimeout(std::chrono::milliseconds(200));
  // The status is 200, yet the body breaks off. That has to count as a failed transfer, not as
  // JSON that does not decode.
  HttpReply truncated = HttpReply::json(200, boost::json::object{{"id", "a-long-enough-identifier"}});
  truncated.delivery = HttpReply::Delivery::truncated;
  const struct {
    const char* name;
    HttpReply reply;
  } cases[] = {
      {"truncated 200", truncated},
      {"dropped", HttpReply::failing(HttpReply::Delivery::dropped)},
      {"no data within the time-out", HttpReply::failing(HttpReply::Delivery::stalled)},
  };
  for (const auto& each : cases) {
    service.rest().clearScripts();
    answerEverything(each.reply);
    CapturedLog log(Logger::Level::info);
    EXPECT_EQ(requestError(rest.getReq<Echo>("x")).kind(), ErrorKind::invalidResponse) << each.name;
    EXPECT_TRUE(log.contains("error DiscordREST: Request failed error=")) << log.text();
  }
}

TEST_F(RequestCore, AResultThatDoesNotDecodeIsAJSONDecodingError) {
  // The id arrives as the number 5 where Echo holds text, so the error names the key "id" and a
  // type mismatch.
  answerEverything(HttpReply::json(200, boost::json::object{{"id", 5}}));
  const RequestError mismatch = requestError(rest.getReq<Echo>("x"));
  ASSERT_EQ(mismatch.kind(), ErrorKind::jsonDecodingError);
  EXPECT_EQ(mismatch.decodingError()->kind(), DecodingError::Kind::typeMismatch);
  EXPECT_EQ(mismatch.decodingError()->pathText(), "id");

  service.rest().clearScripts();
  // A body that is not JSON at all gives dataCorrupted, where the well-formed but wrong one above
  // gave typeMismatch.
  HttpReply page;
  page.body = "<html>not json</html>";
  answerEverything(page);
  const RequestError notJSON = requestError(rest.getReq<Echo>("x"));
  ASSERT_EQ(notJSON.kind(), ErrorKind::jsonDecodingError);
  EXPECT_EQ(notJSON.decodingError()->kind(), DecodingError::Kind::dataCorrupted);
}

TEST_F(RequestCore, NothingIsSentWithoutATokenOrWithABodyThatCannotBeWritten) {
  // A client that was never given a token fails with a RequestError, unlike the encoding failures
  // below, which reach the caller as EncodingError.
  DiscordREST tokenless;
  EXPECT_EQ(requestError(tokenless.getReq<User>("users/@me")).kind(), ErrorKind::genericError);
  EXPECT_THROW(await(rest.patchReq("users/@me", InfiniteValue{})), EncodingError);
  EXPECT_THROW(await(rest.postReq("users/@me/channels", InfiniteValue{})), EncodingError);
  EXPECT_THROW(await(rest.putReq<Echo>("x", InfiniteValue{})), EncodingError);
  // Pending events are run first, so that a request sent late would still be recorded before the
  // check for none.
  tarnwick::test::drainEvents();
  EXPECT_TRUE(service.rest().requests().empty());
}

TEST_F(RequestCore, RedirectsAreFollowedOnlyWithinTheService) {
  // A second service plays the foreign host. The redirect to it must end as an invalid response,
  // and its empty record shows that neither the request nor the token got there.
  fakeservice::FakeService elsewhere;
  ASSERT_TRUE(elsewhere.start());
  HttpReply away;
  away.status = 302;
  away.headers = {{"Location", elsewhere.restBaseURL().toEncoded() + "/users/@me"}};
  service.rest().script("GET", "away", away);
  EXPECT_EQ(requestError(rest.getReq<User>("away")).kind(), ErrorKind::invalidResponse);
  tarnwick::test::drainEvents();
  EXPECT_TRUE(elsewhere.rest().requests().empty());

  // A relative Location stays on the same service, so this redirect is followed and the caller
  // receives the user as if it had asked there directly.
  HttpReply moved;
  moved.status = 307;
  moved.headers = {{"Location", "/api/v9/users/@me"}};
  service.rest().script("GET", "moved", moved);
  EXPECT_EQ(await(rest.getReq<User>("moved")).id, "555721791897731073");
  EXPECT_EQ(service.rest().last()->path(), "/api/v9/users/@me");
}

TEST_F(RequestCore, LogsNeverShowATokenAndTracePathsMaskTokenArguments) {
  answerEverything(HttpReply::json(200, boost::json::object{{"id", "m"}}));
  CapturedLog log(Logger::Level::trace);
  // The place is a plain {2}, so it is the Secret argument that makes the log show <redacted>. The
  // wire still carries the real text, as the check on the first recorded path confirms.
  await(rest.makeRequest(APIPath::route("webhooks/{1}/{2}", {"123", Secret("hook-secret")}), {}, {}, R"({})",
                         RequestMethod::post));
  // Removes the catch-all answer so that the next call fails, which puts the error path's log
  // lines under the same checks for tokens.
  service.rest().clearScripts();
  requestError(rest.getReq<Echo>("unknown/route"));

  EXPECT_EQ(service.rest().requests().front().path(), "/api/v9/webhooks/123/hook-secret");
  EXPECT_TRUE(log.contains("trace DiscordREST: Making request method=post path=webhooks/123/<redacted>")) << log.text();
  EXPECT_TRUE(log.contains("trace DiscordREST: Making request method=get path=unknown/route")) << log.text();
  EXPECT_FALSE(log.contains("hook-secret")) << log.text();
  EXPECT_FALSE(log.contains(token)) << log.text();
}

TEST_F(RequestCore, ARequestOutlivesTheClientThatStartedIt) {
  auto client = std::make_unique<DiscordREST>();
  client->setToken(Secret(token));
  auto task = client->getReq<User>("users/@me");
  // The client is destroyed while its task is still held here. The task must therefore keep what
  // it needs alive by itself, and awaiting it still yields the user.
  client.reset();
  EXPECT_EQ(await(std::move(task)).id, "555721791897731073");
}

}  // namespace
