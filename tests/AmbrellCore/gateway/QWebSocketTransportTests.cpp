/*
 * Runs a WebSocket transport against real servers on the loopback interface and checks what the
 * ends saw. A Connection hands the transport listeners that write into its Reports, while a Server
 * records the peer's messages and the way its connection ended. Results come asynchronously, so
 * each test waits with waitUntil for a state on one or both ends before it checks values. A
 * connection ends with a close code or with an error text, which is empty when the drop was the
 * transport's own doing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>

#include "AmbrellCore/gateway/QWebSocketTransport.h"
#include "tests/support/EventLoop.h"

using namespace ambrell;
using tarnwick::test::waitUntil;

namespace {

// What a transport reported, in order.
struct Reports {
  bool opened = false;
  std::vector<QByteArray> binary;
  std::vector<QString> text;
  std::optional<int> closedWith;
  std::optional<QString> failedWith;
  // Tests whether a report came, not what it holds: an abort reports an empty error text and still
  // counts as ended.
  bool ended() const { return closedWith || failedWith; }
};

struct Connection {
  Reports reports;
  // Declared after the reports, so it is destroyed first, while the object its listeners write to
  // still exists.
  std::unique_ptr<SocketTransport> transport;

  explicit Connection(const QUrl& url, qint64 maxMessageSize = 1 << 20) {
    transport = QWebSocketTransport::factory()(SocketTransport::Listener{
        [this] { reports.opened = true; },
        [this](const QByteArray& message) { reports.binary.push_back(message); },
        [this](const QString& message) { reports.text.push_back(message); },
        [this](int code) { reports.closedWith = code; },
        [this](const QString& error) { reports.failedWith = error; },
    });
    transport->open(QNetworkRequest(url), maxMessageSize);
  }
};

// A WebSocket server on the loopback interface that keeps its latest connection.
struct Server {
  QWebSocketServer server{QStringLiteral("test"), QWebSocketServer::NonSecureMode};
  QWebSocket* peer = nullptr;
  bool peerDisconnected = false;
  std::optional<int> peerSawCloseCode;
  std::vector<QByteArray> received;

  Server() {
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QWebSocketServer::newConnection, [this] {
      peer = server.nextPendingConnection();
      // QWebSocketServer gives up ownership of a socket it hands out, so the parent is what
      // deletes it.
      peer->setParent(&server);
      QObject::connect(peer, &QWebSocket::binaryMessageReceived, [this](const QByteArray& m) { received.push_back(m); });
      QObject::connect(peer, &QWebSocket::disconnected, [this] {
        peerDisconnected = true;
        // A close frame from the client leaves its code; a dropped connection leaves an error.
        if (peer->error() == QAbstractSocket::UnknownSocketError) peerSawCloseCode = static_cast<int>(peer->closeCode());
      });
    });
  }
  QUrl url() const { return QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server.serverPort())); }
};

Connection connectedTo(Server& server) {
  Connection connection(server.url());
  // The two ends open in no fixed order, so both are awaited. ASSERT_TRUE needs a function
  // returning void, hence EXPECT_TRUE here.
  EXPECT_TRUE(waitUntil([&] { return connection.reports.opened && server.peer; }));
  return connection;
}

TEST(QWebSocketTransport, CarriesMessagesBothWaysAndReportsThePeersCloseCode) {
  Server server;
  Connection connection(server.url());
  ASSERT_TRUE(waitUntil([&] { return connection.reports.opened && server.peer; }));
  EXPECT_TRUE(connection.transport->isRunning());

  EXPECT_EQ(connection.transport->sendBinary("{\"op\":1}"), std::nullopt);
  ASSERT_TRUE(waitUntil([&] { return !server.received.empty(); }));
  // 0x9C cannot follow 0x78 in valid UTF-8, so this payload shows that raw bytes are carried
  // unchanged.
  server.peer->sendBinaryMessage(QByteArray("\x78\x9C", 2));
  server.peer->sendTextMessage(QStringLiteral("{\"op\":11}"));
  server.peer->close(static_cast<QWebSocketProtocol::CloseCode>(4004));
  // The close frame follows both messages on the same stream, so once the end is reported they
  // must have been reported too.
  ASSERT_TRUE(waitUntil([&] { return connection.reports.ended(); }));

  EXPECT_EQ(server.received, std::vector<QByteArray>{"{\"op\":1}"});
  EXPECT_EQ(connection.reports.binary, std::vector<QByteArray>{QByteArray("\x78\x9C", 2)});
  EXPECT_EQ(connection.reports.text, std::vector<QString>{QStringLiteral("{\"op\":11}")});
  EXPECT_EQ(connection.reports.closedWith, 4004);
  EXPECT_FALSE(connection.transport->isRunning());
  // After the end the send is refused with a text, where the open connection answered nullopt.
  EXPECT_EQ(connection.transport->sendBinary("late"), QStringLiteral("the connection is not open"));
}

TEST(QWebSocketTransport, ConnectionsThatNeverOpenFailWithADescription) {
  // A port that refuses (bound but not listening, so that no other process is given it while the test
  // runs), and a server that answers the upgrade with 404.
  QTcpSocket refusing;
  ASSERT_TRUE(refusing.bind(QHostAddress::LocalHost, 0));
  const QUrl refusedURL(QStringLiteral("ws://127.0.0.1:%1/").arg(refusing.localPort()));

  QTcpServer rejecting;
  rejecting.listen(QHostAddress::LocalHost, 0);
  QObject::connect(&rejecting, &QTcpServer::newConnection, [&] {
    QTcpSocket* client = rejecting.nextPendingConnection();
    QObject::connect(client, &QTcpSocket::readyRead, [client] {
      client->readAll();
      client->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    });
  });
  const QUrl rejectedURL(QStringLiteral("ws://127.0.0.1:%1/").arg(rejecting.serverPort()));

  for (const QUrl& url : {refusedURL, rejectedURL}) {
    SCOPED_TRACE(url.toString().toStdString());
    Connection connection(url);
    ASSERT_TRUE(waitUntil([&] { return connection.reports.ended(); }));
    EXPECT_FALSE(connection.reports.opened);
    ASSERT_TRUE(connection.reports.failedWith);
    EXPECT_FALSE(connection.reports.failedWith->isEmpty());
    EXPECT_FALSE(connection.transport->isRunning());
  }
}

TEST(QWebSocketTransport, OwnClosesAreReportedLaterWithWhatThePeerSaw) {
  // 1006 is reserved by the WebSocket protocol and must not be sent in a close frame, so asking
  // for it drops the connection like an abort: the peer sees no code and the local report is an
  // empty error.
  const struct {
    const char* name;
    std::optional<int> closeCode;  // none: abort
    std::optional<int> peerSees;   // the close code in the peer's close frame; none: a dropped connection
  } cases[] = {
      {"close with 1000", 1000, 1000},
      {"close with 4000", 4000, 4000},
      {"close with 1006 drops", 1006, std::nullopt},
      {"abort", std::nullopt, std::nullopt},
  };
  for (const auto& [name, closeCode, peerSees] : cases) {
    SCOPED_TRACE(name);
    Server server;
    Connection connection = connectedTo(server);
    if (closeCode) connection.transport->close(*closeCode);
    else connection.transport->abort();
    EXPECT_FALSE(connection.transport->isRunning());
    // The call stops the transport at once, but its report must come later, so that no listener
    // runs in the middle of the caller's own code.
    EXPECT_FALSE(connection.reports.ended()) << "reported from inside the call";

    ASSERT_TRUE(waitUntil([&] { return connection.reports.ended() && server.peerDisconnected; }));
    EXPECT_EQ(server.peerSawCloseCode, peerSees);
    if (peerSees) {
      EXPECT_EQ(connection.reports.closedWith, peerSees);
    } else {
      EXPECT_EQ(connection.reports.failedWith, QString());
    }
  }
}

TEST(QWebSocketTransport, AMessageOverTheMaximumSizeEndsTheConnectionWith1009) {
  Server server;
  Connection connection(server.url(), 1000);
  ASSERT_TRUE(waitUntil([&] { return connection.reports.opened && server.peer; }));
  // 1001 bytes against a limit of 1000 is the smallest message that breaks it; it must be withheld
  // from the listener.
  server.peer->sendBinaryMessage(QByteArray(1001, 'x'));
  ASSERT_TRUE(waitUntil([&] { return connection.reports.ended(); }));
  EXPECT_TRUE(connection.reports.binary.empty());
  EXPECT_EQ(connection.reports.closedWith, 1009);
}

TEST(QWebSocketTransport, DestroyingItNeverSaysGoingAwayAndLetsACloseFinish) {
  {
    Server server;
    // Held by pointer so that the test chooses the moment of destruction; the reports go with it,
    // which leaves the server's record as the evidence.
    auto connection = std::make_unique<Connection>(connectedTo(server));
    connection.reset();
    ASSERT_TRUE(waitUntil([&] { return server.peerDisconnected; }));
    EXPECT_EQ(server.peerSawCloseCode, std::nullopt) << "closed with 1001 instead of dropping";
  }
  {
    Server server;
    auto connection = std::make_unique<Connection>(connectedTo(server));
    connection->transport->close(1000);
    // Destroyed right after close(), without waiting for the closing handshake; the peer must
    // still get the frame with 1000.
    connection.reset();
    ASSERT_TRUE(waitUntil([&] { return server.peerDisconnected; }));
    EXPECT_EQ(server.peerSawCloseCode, 1000);
  }
}

}  // namespace
