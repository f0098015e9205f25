// The double's accounts and sign-ins: the demo world's second account beside its own, the login
// page's fresh tokens, and tokens that stay refused once logged out.
#include <gtest/gtest.h>

#include <string>

#include <QWebSocket>

#include <boost/json.hpp>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/fakeservice/model/JsonAccess.h"
#include "tests/fakeservice/selftests/RawHttp.h"
#include "tests/support/EventLoop.h"

using namespace fakeservice;
using namespace fakeservice::selftest;
using tarnwick::test::waitUntil;
namespace json = boost::json;

namespace {

constexpr const char* kAdaToken = "ada.quill.demo";
constexpr const char* kAdaID = "990417263518400512";

// Writes the request out by hand, so a test decides which headers are sent. An empty token leaves
// out the Authorization header altogether, as the login page's requests need.
Response call(FakeService& service, const QByteArray& method, const QByteArray& target, const std::string& token,
              const QByteArray& body = {}) {
  QByteArray request = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  if (!token.empty()) request += "Authorization: " + QByteArray::fromStdString(token) + "\r\n";
  if (!body.isEmpty()) request += "Content-Type: application/json\r\n";
  // The length is sent even for an empty body, as 0, and the blank line after it ends the headers.
  request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
  return exchange(service.rest().port(), request);
}

json::value bodyOf(const Response& response) { return json::parse(response.body.toStdString()); }

// A bare client on the uncompressed gateway: identifies with a token and keeps what comes back.
struct GatewayClient {
  QWebSocket socket;
  std::vector<json::object> received;
  // Empty while the connection stands, which lets a wait tell "not closed yet" from any real code.
  std::optional<int> closeCode;

  // The handlers are connected before the socket opens, so no early frame is missed. They capture
  // this, which ties the client to its place in memory.
  GatewayClient(const QUrl& address, const std::string& token) {
    QObject::connect(&socket, &QWebSocket::textMessageReceived,
                     [this](const QString& message) { received.push_back(json::parse(message.toStdString()).as_object()); });
    QObject::connect(&socket, &QWebSocket::disconnected, [this] { closeCode = int(socket.closeCode()); });
    QUrl url = address;
    url.setQuery(QStringLiteral("v=9&encoding=json"));
    socket.open(url);
    // The socket opens asynchronously, and a message sent before it is connected would not go out.
    waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; });
    socket.sendTextMessage(QString::fromStdString(
        json::serialize(json::object{{"op", opcode::identify}, {"d", {{"token", token}, {"properties", json::object()}}}})));
  }
  // Gives null when the gateway closes the connection instead of answering. Watching for the close
  // as well ends the wait early for a refused token.
  const json::object* ready() {
    waitUntil([&] { return readyFrame() != nullptr || closeCode.has_value(); });
    return readyFrame();
  }
  // The result points into received, so it must not outlive the client.
  const json::object* readyFrame() const {
    for (const auto& frame : received)
      if (frame.at("op").as_int64() == opcode::dispatch && frame.at("t") == "READY") return &frame.at("d").as_object();
    return nullptr;
  }
};

std::vector<std::string> guildIDs(const json::object& ready) {
  std::vector<std::string> ids;
  for (const auto& guild : ready.at("guilds").as_array()) ids.push_back(textAt(guild.as_object(), "id"));
  return ids;
}

TEST(DemoAccounts, TheSecondAccountsTokenSignsItInAndAnyOtherTokenTheWorldsOwn) {
  FakeService service;
  ASSERT_TRUE(service.start());
  // The checks below take the world to have exactly one account beside its own.
  ASSERT_EQ(service.model().furtherAccounts().size(), 1u);

  GatewayClient ada(service.gatewayURL(), kAdaToken);
  const json::object* ready = ada.ready();
  ASSERT_NE(ready, nullptr);
  EXPECT_EQ(textAt(ready->at("user").as_object(), "id"), kAdaID);
  EXPECT_EQ(textAt(ready->at("user").as_object(), "email"), "ada@example.org");
  // Her guilds only, her own member record in each, and none of the world's own direct messages.
  EXPECT_EQ(guildIDs(*ready), (std::vector<std::string>{"734379009638531093", "1025738853580931099"}));
  // The outer array has one list per guild, and the account's own record is expected first in
  // each.
  for (const auto& members : ready->at("merged_members").as_array())
    EXPECT_EQ(textAt(members.as_array().at(0).as_object(), "user_id"), kAdaID);
  EXPECT_TRUE(ready->at("private_channels").as_array().empty());
  // The user list must leave out the account that signed in yet hold the world's own, so both are
  // looked for in one pass.
  bool knowsTheWorldsAccount = false;
  for (const auto& user : ready->at("users").as_array()) {
    EXPECT_NE(textAt(user.as_object(), "id"), kAdaID) << "she is not among the others";
    knowsTheWorldsAccount = knowsTheWorldsAccount || textAt(user.as_object(), "id") == service.model().currentUserID();
  }
  EXPECT_TRUE(knowsTheWorldsAccount);

  // The same token must lead to the same account over REST as over the gateway.
  EXPECT_EQ(textAt(bodyOf(call(service, "GET", "/api/v9/users/@me", kAdaToken)).as_object(), "id"), kAdaID);
  EXPECT_EQ(textAt(bodyOf(call(service, "GET", "/api/v9/users/@me", "any-other-token")).as_object(), "id"),
            service.model().currentUserID());
  // What she writes is hers.
  const Response sent = call(service, "POST", "/api/v9/channels/734379512955011095/messages", kAdaToken,
                             R"({"content":"hello from Ada"})");
  ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
  EXPECT_EQ(textAt(bodyOf(sent).at("author").as_object(), "id"), kAdaID);

  // The counterpart to the first client: an unlisted token sees the world's own account and three
  // guilds, where the second account saw two.
  GatewayClient robin(service.gatewayURL(), "any-other-token");
  ASSERT_NE(robin.ready(), nullptr);
  EXPECT_EQ(textAt(robin.ready()->at("user").as_object(), "id"), service.model().currentUserID());
  EXPECT_EQ(robin.ready()->at("guilds").as_array().size(), 3u);
}

TEST(DemoAccounts, EachSignInOnTheLoginPageGetsATokenOfItsOwnAndALoggedOutTokenStaysRefused) {
  FakeService service;
  ASSERT_TRUE(service.start());
  const auto signIn = [&](const char* email) {
    // The pieces join to {"login":"name"}. The email goes in unescaped, so it must contain no
    // quotes or backslashes.
    const Response answer = call(service, "POST", "/login", {}, QByteArray(R"({"login":")") + email + R"("})");
    EXPECT_EQ(answer.status, 200) << answer.body.toStdString();
    return bodyOf(answer).as_object();
  };
  // Signing in twice with one email must give two tokens; the end of the test relies on that to
  // log out one and keep the other.
  const json::object first = signIn("robin@example.org");
  const json::object second = signIn("robin@example.org");
  const std::string firstToken = textAt(first, "token");
  const std::string secondToken = textAt(second, "token");
  EXPECT_NE(firstToken, secondToken);
  EXPECT_EQ(textAt(first, "user_id"), service.model().currentUserID());
  EXPECT_EQ(textAt(signIn("ada@example.org"), "user_id"), kAdaID) << "her email signs her in";
  EXPECT_EQ(call(service, "POST", "/login", {}, R"({"login":""})").status, 400);

  // The session is opened before the log-out, so that there is one for it to end.
  GatewayClient session(service.gatewayURL(), firstToken);
  ASSERT_NE(session.ready(), nullptr);
  EXPECT_EQ(call(service, "POST", "/api/v9/auth/logout", firstToken, R"({"provider":null,"voip_provider":null})").status, 204);
  // The close arrives through the event loop, apart from the HTTP answer, so it has to be waited
  // for. An empty closeCode compares unequal to 4004 and keeps the wait going.
  EXPECT_TRUE(waitUntil([&] { return session.closeCode == 4004; }));

  // Logged out: refused by both halves, for good; the other sign-in's token still works.
  EXPECT_EQ(call(service, "GET", "/api/v9/users/@me", firstToken).status, 401);
  // A fresh connection shows that the token itself is refused, not just that its old session was
  // ended.
  GatewayClient again(service.gatewayURL(), firstToken);
  EXPECT_EQ(again.ready(), nullptr);
  EXPECT_EQ(again.closeCode, 4004);
  // Revoking goes by token, not by account: both sign-ins were for the same account.
  EXPECT_EQ(call(service, "GET", "/api/v9/users/@me", secondToken).status, 200);
}

TEST(DemoAccounts, TheLoginPageSignsInByItselfOnlyOnceOrStoresItsFixedTokenEveryTime) {
  FakeService service;
  ASSERT_TRUE(service.start());
  // Each call loads the page anew, which matters because a load can use up the start that was set.
  const auto page = [&] { return call(service, "GET", "/login", {}).body; };
  EXPECT_TRUE(page().contains("const start = {};"));

  service.rest().setLoginPageStart(RestServer::LoginPageStart::signsInOnce);
  EXPECT_TRUE(page().contains(R"(const start = {"signIn":"demo"};)"));
  EXPECT_TRUE(page().contains("const start = {};")) << "a later page waits for a person";

  // Once any session has opened, a later log-out's page waits too.
  service.rest().setLoginPageStart(RestServer::LoginPageStart::signsInOnce);
  // The start was set again just above because the earlier load had used it up. Otherwise the page
  // would wait for that reason, and the check would say nothing about the open session.
  GatewayClient signedIn(service.gatewayURL(), "a-stored-token");
  ASSERT_NE(signedIn.ready(), nullptr);
  EXPECT_TRUE(page().contains("const start = {};"));

  service.rest().setLoginPageStart(RestServer::LoginPageStart::storesFixedToken, "tok</script>");
  // Two loads show that this start isn't used up. The slash is escaped because a literal
  // "</script>" would end the script element, while "<\/" still reads as "</" inside the string.
  for (int load = 0; load < 2; ++load) EXPECT_TRUE(page().contains(R"(const start = {"token":"tok<\/script>"};)"));

  // The address holds both characters that matter inside a quoted attribute: the ampersand must
  // come out as "&amp;", and the quotes as %22 so that they don't end the attribute.
  service.rest().setLoginPageFrames({QUrl(QStringLiteral("https://frame.example/a?b=1&c=\"2\""))});
  EXPECT_TRUE(page().contains(R"(src="https://frame.example/a?b=1&amp;c=%222%22")"));
}

}  // namespace
