/*
 * Checks how the gateway frames its messages: as one zlib stream per connection, whole or split
 * over several binary frames, or as plain text. RawClient stores binary and text messages apart in
 * order of arrival, compressedMessages joins the binary frames back into messages, and Inflater
 * unpacks these in turn. Since the stream runs through the whole connection, messages must go to a
 * single Inflater, in order and without gaps. The gateway's script can be changed while a client
 * is connected, which lets a test switch from text to compressed frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QWebSocket>

#include <boost/json.hpp>
#include <zlib.h>

#include "tests/fakeservice/FakeService.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/EventLoop.h"

using namespace fakeservice;
using tarnwick::test::waitUntil;
namespace json = boost::json;

namespace {

// The length is given because the bytes begin with NUL, which would otherwise end the string at
// once.
const QByteArray syncFlush("\x00\x00\xff\xff", 4);

// A bare WebSocket client that keeps every message the gateway sends.
struct RawClient {
  QWebSocket socket;
  std::vector<QByteArray> binary;
  std::vector<QString> text;

  // Both handlers are in place before the socket opens, so the hello message is caught too.
  explicit RawClient(const QUrl& url) {
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& message) { binary.push_back(message); });
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString& message) { text.push_back(message); });
    socket.open(url);
  }
  // What the client sends is uncompressed JSON even on a compressed connection; only the gateway's
  // side is a zlib stream.
  void send(const json::object& frame) { socket.sendBinaryMessage(QByteArray::fromStdString(json::serialize(frame))); }
  void identify() { send({{"op", opcode::identify}, {"d", json::object{{"token", "token-1"}, {"properties", json::object()}}}}); }
};

QUrl gatewayAddress(const FakeService& service, bool compressed) {
  QUrl url = service.gatewayURL();
  url.setQuery(compressed ? QStringLiteral("v=9&encoding=json&compress=zlib-stream") : QStringLiteral("v=9&encoding=json"));
  return url;
}

// One zlib stream for the whole connection, inflated message by message with sync flushes.
class Inflater {
 public:
  Inflater() { inflateInit(&stream_); }
  ~Inflater() { inflateEnd(&stream_); }

  // The message's text, or nothing when zlib reports an error.
  std::optional<std::string> inflate(const QByteArray& message) {
    std::string output;
    // zlib's input pointer isn't const by default, hence the cast; inflate only reads from it.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(message.constData()));
    stream_.avail_in = uInt(message.size());
    char chunk[4096];
    // A full chunk may mean that more output is waiting, so the loop ends only when the input is
    // used up and the chunk has room left. A message of 10000 bytes takes three passes, of 4096,
    // 4096 and 1808 bytes.
    do {
      stream_.next_out = reinterpret_cast<Bytef*>(chunk);
      stream_.avail_out = sizeof chunk;
      const int status = ::inflate(&stream_, Z_SYNC_FLUSH);
      // Z_BUF_ERROR only says that no progress was possible, as when the text exactly filled the
      // previous chunk. Any other status is a failure, even the end of the stream, which should
      // last as long as the connection.
      if (status != Z_OK && status != Z_BUF_ERROR) return std::nullopt;
      output.append(chunk, sizeof chunk - stream_.avail_out);
    } while (stream_.avail_in > 0 || stream_.avail_out == 0);
    return output;
  }

 private:
  // Zeroed, because inflateInit reads the allocator fields and takes null as a request for its
  // defaults.
  z_stream stream_{};
};

// The compressed messages in the binary frames, joined as a client joins them: a message ends with
// the frame that ends in the sync flush.
std::vector<QByteArray> compressedMessages(const std::vector<QByteArray>& frames) {
  std::vector<QByteArray> messages;
  QByteArray collected;
  for (const auto& frame : frames) {
    collected += frame;
    // The collected bytes are tested rather than the frame, so a flush marker divided between two
    // frames still ends the message. The exchange hands the message over and empties the collector
    // for the next one.
    if (collected.endsWith(syncFlush)) messages.push_back(std::exchange(collected, QByteArray()));
  }
  // Bytes after the last flush are left out, so a test polling this count sees only complete
  // messages.
  return messages;
}

json::object parsedFrame(const std::string& text) {
  return json::parse(text).as_object();
}

struct FramingCase {
  const char* name;
  GatewayScript::Frames frames;
  // The number of binary frames that carry one message.
  std::size_t framesPerMessage;
};

// GoogleTest finds this by its name and parameter type and prints the case's name in place of its
// raw bytes.
void PrintTo(const FramingCase& framing, std::ostream* out) {
  *out << framing.name;
}

class GatewayStream : public ::testing::TestWithParam<FramingCase> {};

TEST_P(GatewayStream, IsOneZlibStreamWithASyncFlushPerMessage) {
  FakeService service;
  ASSERT_TRUE(service.start()) << service.errorString().toStdString();
  // Set before the client connects, so that hello is already framed this way.
  service.gateway().script().frames = GetParam().frames;
  RawClient client(gatewayAddress(service, true));
  ASSERT_TRUE(waitUntil([&] { return client.binary.size() == GetParam().framesPerMessage; }));
  client.identify();
  // The three messages are hello, READY and READY_SUPPLEMENTAL.
  ASSERT_TRUE(waitUntil([&] { return compressedMessages(client.binary).size() == 3; }));

  // Only the last frame of a message may end in the flush: with three frames per message, those
  // are frames 2, 5 and 8.
  for (std::size_t frame = 0; frame < client.binary.size(); ++frame)
    EXPECT_EQ(client.binary[frame].endsWith(syncFlush), (frame + 1) % GetParam().framesPerMessage == 0) << "frame " << frame;
  const auto messages = compressedMessages(client.binary);
  // The zlib header stands only at the start of the stream, hence in the first message.
  EXPECT_TRUE(messages[0].startsWith("\x78\x9c"));

  Inflater inflater;
  std::vector<std::pair<int64_t, std::string>> received;
  for (const auto& message : messages) {
    const auto text = inflater.inflate(message);
    ASSERT_TRUE(text);
    const auto frame = parsedFrame(*text);
    received.emplace_back(frame.at("op").as_int64(), frame.at("t").is_null() ? "" : std::string(frame.at("t").as_string()));
  }
  const std::vector<std::pair<int64_t, std::string>> expected{{opcode::hello, ""}, {opcode::dispatch, "READY"},
                                                              {opcode::dispatch, "READY_SUPPLEMENTAL"}};
  EXPECT_EQ(received, expected);
  // A later message continues the stream: on its own it is no zlib stream at all.
  EXPECT_FALSE(Inflater().inflate(messages[1]));
}

INSTANTIATE_TEST_SUITE_P(Framings, GatewayStream,
                         ::testing::Values(FramingCase{"Whole", GatewayScript::Frames::whole, 1},
                                           FramingCase{"Split", GatewayScript::Frames::split, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GatewayStream, TextFramesBypassTheStreamAndACorruptedMessageFailsToInflate) {
  FakeService service;
  ASSERT_TRUE(service.start());
  service.gateway().script().frames = GatewayScript::Frames::text;
  RawClient client(gatewayAddress(service, true));
  ASSERT_TRUE(waitUntil([&] { return client.text.size() == 1; }));
  EXPECT_EQ(parsedFrame(client.text[0].toStdString()).at("op").as_int64(), opcode::hello);

  // Switched after hello and before identify, so the replies to identify are the first compressed
  // messages.
  service.gateway().script().frames = GatewayScript::Frames::whole;
  client.identify();
  ASSERT_TRUE(waitUntil([&] { return client.binary.size() == 2; }));
  ASSERT_TRUE(client.binary[0].startsWith("\x78\x9c"));  // the stream only starts now
  Inflater inflater;
  // The replies must be inflated first: the third message continues from the state they leave in
  // the inflater.
  for (const auto& message : client.binary) ASSERT_TRUE(inflater.inflate(message));

  // Has to come before the dispatch, since it applies to the next message sent.
  service.gateway().latest()->corruptNextMessage();
  service.gateway().dispatch("TYPING_START", json::object{{"channel_id", "1"}, {"user_id", "2"}, {"timestamp", 3}});
  ASSERT_TRUE(waitUntil([&] { return client.binary.size() == 3; }));
  // The damage leaves the flush marker whole, so a client still sees where the message ends and
  // only zlib can tell that it is bad.
  EXPECT_TRUE(client.binary[2].endsWith(syncFlush));
  EXPECT_FALSE(inflater.inflate(client.binary[2]));
}

TEST(GatewayStream, WithoutCompressionEveryMessageIsText) {
  FakeService service;
  ASSERT_TRUE(service.start());
  RawClient client(gatewayAddress(service, false));
  ASSERT_TRUE(waitUntil([&] { return client.text.size() == 1; }));
  client.identify();
  ASSERT_TRUE(waitUntil([&] { return client.text.size() == 3; }));
  EXPECT_TRUE(client.binary.empty());
  EXPECT_EQ(std::string(parsedFrame(client.text[1].toStdString()).at("t").as_string()), "READY");
}

}  // namespace
