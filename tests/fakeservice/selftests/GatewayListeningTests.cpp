#include <gtest/gtest.h>

#include <cerrno>

#include <QTcpSocket>
#include <QWebSocket>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/fakeservice/FakeService.h"
#include "tests/support/EventLoop.h"

using namespace fakeservice;
using tarnwick::test::waitUntil;

namespace {

// Whether a socket that shares no address can take the loopback port: what a server asking the system
// for a free port could be given.
bool portIsFree(quint16 port) {
  const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
  if (descriptor < 0) ADD_FAILURE() << "no socket: errno " << errno;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(descriptor);
  return bound;
}

}  // namespace

TEST(GatewayListening, AServiceThatIsDownRefusesConnectionsButKeepsItsPortUntilItListensAgain) {
  FakeService service;
  ASSERT_TRUE(service.start());
  const quint16 port = service.gateway().port();

  service.gateway().stopListening();
  QTcpSocket probe;
  probe.connectToHost(QHostAddress::LocalHost, port);
  ASSERT_TRUE(waitUntil([&] { return probe.error() != QAbstractSocket::UnknownSocketError; }));
  EXPECT_EQ(probe.error(), QAbstractSocket::ConnectionRefusedError);
  // Tests run side by side: had the port been let go, another test's double could be listening on it
  // by the time this one's client retries.
  EXPECT_FALSE(portIsFree(port));

  ASSERT_TRUE(service.gateway().resumeListening());
  QWebSocket client;
  client.open(service.gatewayURL());
  EXPECT_TRUE(service.gateway().waitForConnections(1));
  EXPECT_FALSE(portIsFree(port));
}
