/*
 * Checks which ways of losing a connection leave a gateway session open to a resume, and which
 * address READY names for resuming. SessionClient gathers frames as they arrive, and its lookups
 * search everything gathered so far, so the tests wait for a frame to turn up instead of reading
 * frames in turn. A session id exists only after signIn has seen READY. The gateway must then
 * notice that the first connection has ended before an event is dispatched for the absent client
 * and a second client asks to resume.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QWebSocket>

#include <boost/json.hpp>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/EventLoop.h"

using namespace fakeservice;
using tarnwick::test::waitUntil;
namespace json = boost::json;

namespace {

// A bare client on the uncompressed gateway that reads every frame the gateway sends.
struct SessionClient {
  QWebSocket socket;
  std::vector<json::object> received;

  explicit SessionClient(const QUrl& address) {
    // Connected before the socket opens, so the gateway's first frame can't be missed. The handler
    // holds this object's address, so the client has to stay where it was built.
    QObject::connect(&socket, &QWebSocket::textMessageReceived,
                     [this](const QString& message) { received.push_back(json::parse(message.toStdString()).as_object()); });
    QUrl url = address;
    // Without a compress item the gateway sends text, the one kind of message this client listens
    // for.
    url.setQuery(QStringLiteral("v=9&encoding=json"));
    socket.open(url);
  }
  void send(const json::object& frame) { socket.sendTextMessage(QString::fromStdString(json::serialize(frame))); }
  // Finds the first such event, not the latest. The pointer leads into received and may dangle
  // once another frame is added, so it shouldn't be kept across a wait.
  const json::object* dispatch(const std::string& event) const {
    for (const auto& frame : received)
      if (frame.at("op").as_int64() == opcode::dispatch && frame.at("t") == event.c_str()) return &frame;
    return nullptr;
  }
  bool waitFor(const std::string& event) { return waitUntil([&] { return dispatch(event) != nullptr; }); }
  // Tells "no such frame" (nullopt) apart from a frame whose d is false.
  std::optional<bool> invalidSession() const {
    for (const auto& frame : received)
      if (frame.at("op").as_int64() == opcode::invalidSession) return frame.at("d").as_bool();
    return std::nullopt;
  }
};

// Signs in on a fresh connection and returns READY's payload.
json::object signIn(SessionClient& client) {
  // These are EXPECTs because a fatal assertion can't be used in a function that returns a value.
  // After a failure the caller gets an empty object, and its at() throws.
  EXPECT_TRUE(waitUntil([&] { return client.socket.state() == QAbstractSocket::ConnectedState; }));
  client.send({{"op", opcode::identify}, {"d", json::object{{"token", "token-1"}, {"properties", json::object()}}}});
  EXPECT_TRUE(client.waitFor("READY"));
  const json::object* ready = client.dispatch("READY");
  return ready ? ready->at("d").as_object() : json::object();
}

TEST(GatewaySessionEnd, AClientThatClosesWith1000Or1001EndsItsSessionAnyOtherEndKeepsIt) {
  const struct {
    const char* name;
    std::optional<int> closeCode;  // none: the client cuts the connection
    bool resumable;
  } cases[] = {
      {"1000", 1000, false},
      {"1001", 1001, false},
      {"4000", 4000, true},
      {"a cut connection", std::nullopt, true},
  };
  // Each case has its own service, so connections().front() is sure to be the first client's
  // connection.
  for (const auto& [name, closeCode, resumable] : cases) {
    SCOPED_TRACE(name);
    FakeService service;
    ASSERT_TRUE(service.start()) << service.errorString().toStdString();
    SessionClient first(service.gatewayURL());
    const json::object ready = signIn(first);
    const std::string sessionID(ready.at("session_id").as_string());
    if (closeCode) first.socket.close(QWebSocketProtocol::CloseCode(*closeCode));
    else first.socket.abort();
    // Without this wait the event below could be sent while the gateway still takes the old
    // connection to be open, and so not count as missed.
    ASSERT_TRUE(waitUntil([&] { return !service.gateway().connections().front()->isOpen(); }));
    // The session's events while the client is away are kept for a resume.
    service.gateway().dispatch("GUILD_INTEGRATIONS_UPDATE", json::object{{"guild_id", "9"}});

    SessionClient second(service.gatewayURL());
    ASSERT_TRUE(waitUntil([&] { return second.socket.state() == QAbstractSocket::ConnectedState; }));
    // Sequence 2 stands for READY and READY_SUPPLEMENTAL, the dispatches that follow identify,
    // which leaves the integrations update as the one to replay.
    second.send({{"op", opcode::resume}, {"d", json::object{{"token", "token-1"}, {"session_id", sessionID}, {"seq", 2}}}});
    if (resumable) {
      ASSERT_TRUE(second.waitFor("RESUMED"));
      // There is no second wait here, so the missed event has to arrive no later than RESUMED.
      EXPECT_TRUE(second.dispatch("GUILD_INTEGRATIONS_UPDATE"));
      // Tests that no frame came, whereas the comparison with false in the other branch needs a
      // frame and checks its value.
      EXPECT_FALSE(second.invalidSession());
    } else {
      ASSERT_TRUE(waitUntil([&] { return second.invalidSession().has_value(); }));
      EXPECT_EQ(second.invalidSession(), false);
      EXPECT_FALSE(second.dispatch("RESUMED"));
    }
  }
}

TEST(GatewaySessionEnd, READYNamesTheResumeAddressWhenTheGatewayHasOne) {
  FakeService service;
  ASSERT_TRUE(service.start()) << service.errorString().toStdString();
  {
    // The inner scope drops this client before the resume address exists, but its connection stays
    // in the gateway's list.
    SessionClient client(service.gatewayURL());
    EXPECT_EQ(signIn(client).at("resume_gateway_url").as_string(), service.gatewayURL().toString().toStdString());
  }
  ASSERT_TRUE(service.gateway().listenForResume());
  const QUrl resumeAddress = service.gateway().resumeUrl();
  EXPECT_NE(resumeAddress.port(), service.gatewayURL().port());
  SessionClient client(service.gatewayURL());
  EXPECT_EQ(signIn(client).at("resume_gateway_url").as_string(), resumeAddress.toString().toStdString());
  // Connections there are the same gateway's.
  SessionClient there(resumeAddress);
  signIn(there);
  // Index 0 is the client of the inner scope, 1 the one on the ordinary address and 2 the one on
  // the resume address.
  ASSERT_EQ(service.gateway().connections().size(), 3u);
  EXPECT_FALSE(service.gateway().connections()[1]->atResumeAddress());
  EXPECT_TRUE(service.gateway().connections()[2]->atResumeAddress());
}

}  // namespace
