/*
 * Runs the client's channel-message calls against a fake service and checks both ends: the request
 * that went out and the value or error that came back. A test adds records to the service's model
 * or scripts a reply, awaits a call on rest, then reads the recorded request. Where nothing is
 * scripted, the answers come from the model's own records. Tests that send more than one request
 * either clear the record in between or look at the last one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/fakeservice/rest/MultipartForm.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/RestFixture.h"

using namespace ambrell;
using fakeservice::HttpReply;
using tarnwick::test::CapturedLog;
using Items = std::vector<std::pair<QString, QString>>;

namespace {

// A text channel of the demo world and its newest message.
constexpr const char* kChannel = "838747973222531086";

class ChannelMessageEndpoints : public tarnwick::test::RestFixture {
 protected:
  // The model keeps messages oldest first, so the last one is the newest. The channel must hold at
  // least one message for back() to be valid; the id is returned as a copy.
  std::string newestMessageID() { return service.model().messages(kChannel).back().at("id").as_string().c_str(); }
};

// Query items are compared as an ordered list, so a limit in second place fails just as a wrong
// cursor does. The rows fix the precedence around, before, after: given around 10 and before 20,
// only limit=50 and around=10 may go out.
TEST_F(ChannelMessageEndpoints, AHistoryPageSendsTheLimitFirstAndOneCursor) {
  const std::optional<std::string> none;
  const struct {
    const char* name;
    std::optional<std::string> around, before, after;
    Items query;
  } cases[] = {
      {"no cursor", none, none, none, {{"limit", "50"}}},
      {"around wins over before", "10", "20", none, {{"limit", "50"}, {"around", "10"}}},
      {"before wins over after", none, "20", "30", {{"limit", "50"}, {"before", "20"}}},
      {"after alone", none, none, "30", {{"limit", "50"}, {"after", "30"}}},
  };
  for (const auto& each : cases) {
    // Drops the previous row's request, so that onlyRequest() sees this row's alone.
    service.rest().clearRequests();
    await(rest.getChannelMsgs(kChannel, 50, each.around, each.before, each.after));
    EXPECT_EQ(onlyRequest().queryItems(), each.query) << each.name;
    EXPECT_EQ(onlyRequest().path(), QByteArray("/api/v9/channels/") + kChannel + "/messages") << each.name;
  }
}

// The limit equals the 50 messages added, so older demo messages stay off the page and both of its
// ends are known ids.
TEST_F(ChannelMessageEndpoints, AMessageThatDoesNotDecodeIsLeftOutOfItsPage) {
  const std::string self = service.model().currentUserID();
  for (int index = 0; index < 50; ++index) {
    boost::json::object message{{"id", std::to_string(1300000000000000000 + index)},
                                {"channel_id", kChannel},
                                {"author_id", self},
                                {"content", "message " + std::to_string(index)}};
    // Counted from the newest, this message stands at 49 - 32 = 17.
    if (index == 32) message["type"] = "0";  // a kind written as text, which no message reads
    service.model().addMessage(std::move(message));
  }

  // Has to exist before the call, because the warning is written while the page is being read.
  CapturedLog log(Logger::Level::info);
  const auto page = await(rest.getChannelMsgs(kChannel, 50));
  ASSERT_EQ(page.size(), 49u);
  EXPECT_EQ(page.front()->id(), "1300000000000000049");
  EXPECT_EQ(page.back()->id(), "1300000000000000000");
  EXPECT_TRUE(std::none_of(page.begin(), page.end(), [](const auto& message) { return message->id() == "1300000000000000032"; }));
  // Newest first, so the broken one stood at index 17 of the page.
  EXPECT_TRUE(log.contains("warning DiscordREST: Leaving out a message that does not decode error=typeMismatch "
                           "codingPath=17/type path=channels/838747973222531086/messages"))
      << log.text();
}

// The id travels as the around cursor with limit=1, and the one message of that page is the
// result.
TEST_F(ChannelMessageEndpoints, AUserAccountReadsOneMessageAsThePageAroundIt) {
  const std::string newest = newestMessageID();
  const auto message = await(rest.getChannelMsg(kChannel, newest));
  EXPECT_EQ(message->id(), newest);
  EXPECT_EQ(onlyRequest().path(), QByteArray("/api/v9/channels/") + kChannel + "/messages");
  EXPECT_EQ(onlyRequest().queryItems(), (Items{{"limit", "1"}, {"around", QString::fromStdString(newest)}}));

  // An empty list decodes without trouble, so the failure is a genericError with its own reason
  // and not a decoding error.
  service.rest().script("GET", "channels/*/messages", HttpReply::json(200, boost::json::array{}));
  const RequestError empty = requestError(rest.getChannelMsg(kChannel, newest));
  ASSERT_EQ(empty.kind(), RequestError::Kind::genericError);
  EXPECT_EQ(*empty.reason(), "Messages endpoint did not return any messages");
}

TEST_F(ChannelMessageEndpoints, ABotReadsTheSingleMessagePath) {
  // With intents set, the same getChannelMsg call goes to v10 and carries the id in the path
  // instead of in a cursor.
  configure([](AmbrellConfig& config) { config.intents = Intents::messages; });
  const std::string newest = newestMessageID();
  EXPECT_EQ(await(rest.getChannelMsg(kChannel, newest))->id(), newest);
  EXPECT_EQ(onlyRequest().target, QByteArray("/api/v10/channels/") + kChannel + "/messages/" + QByteArray::fromStdString(newest));
}

TEST_F(ChannelMessageEndpoints, SendingGoesAsJSONWithoutFilesAndAsAFormWithThem) {
  const auto plain = await(rest.createChannelMsg(NewMessage{.content = "hello", .tts = false}, {}, kChannel));
  EXPECT_EQ(plain->content(), "hello");
  EXPECT_EQ(service.rest().last()->header("content-type"), "application/json");
  EXPECT_EQ(service.rest().last()->body, R"({"content":"hello","tts":false})");

  QTemporaryDir folder;
  QFile file(folder.filePath("photo.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("png bytes");
  // QFile buffers writes, so the bytes must be flushed by closing before the client reads the
  // file. The folder has to outlive the send too, as its destructor deletes it.
  file.close();
  NewMessage withFile{.content = "look", .tts = false};
  // The attachment id "0" matches the index in the part name files[0].
  withFile.attachments = std::vector<NewAttachment>{{"0", "photo.png"}};
  const auto sent = await(rest.createChannelMsg(withFile, {QUrl::fromLocalFile(file.fileName())}, kChannel));
  ASSERT_EQ(sent->attachments().size(), 1u);
  EXPECT_EQ(sent->attachments().front().filename, "photo.png");

  const auto& request = *service.rest().last();
  // The multipart boundary is in the content-type header, so the body cannot be split without it.
  const auto form = fakeservice::MultipartForm::parse(request.header("content-type").value_or(""), request.body);
  ASSERT_TRUE(form);
  ASSERT_EQ(form->parts.size(), 2u);
  EXPECT_EQ(form->parts[0].name, "files[0]");
  EXPECT_EQ(form->parts[1].name, "payload_json");
  // The JSON part must equal what the encoder gives for the message alone, attachments entry
  // included.
  EXPECT_EQ(form->parts[1].data, QByteArray::fromStdString(DiscordREST::encoder.encode(withFile)));
}

TEST_F(ChannelMessageEndpoints, TheReadAcknowledgementSendsAnEmptyObjectAndReadsTheAnswer) {
  const std::string newest = newestMessageID();
  const MessageReadAck answer = await(rest.ackMessageRead(kChannel, newest));
  EXPECT_EQ(answer, MessageReadAck{});
  EXPECT_EQ(onlyRequest().method, "POST");
  EXPECT_EQ(onlyRequest().path(), QByteArray("/api/v9/channels/") + kChannel + "/messages/" +
                                      QByteArray::fromStdString(newest) + "/ack");
  EXPECT_EQ(onlyRequest().body, "{}");
  EXPECT_EQ(onlyRequest().header("content-type"), "application/json");
}

}  // namespace
