// Sending against the service double: the bodies the service receives, failures and their retry,
// and the typing notices.
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/history/MessagesViewModel.h"
#include "tests/app/history/HistoryWorld.h"
#include "tests/fakeservice/rest/MultipartForm.h"

namespace tarnwick {
namespace {

using test::HistoryWorld;
using test::waitUntil;
namespace json = boost::json;

// The demo world: "general" of the developers' guild, "backend" beside it, and a direct message.
constexpr const char* general = "838747973222531086";
constexpr const char* backend = "838748224880771087";
constexpr const char* directMessage = "806131807027331102";
constexpr const char* developersGuild = "838746714931331081";

// Each test gets its own service double and signed-in session. A test usually calls show(), acts
// on the view model and then reads what the service recorded.
class MessageSendingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    viewModel.attach(world.state, *world.relay, world.services);
    viewModel.appear();
  }

  // Waits until the first page has loaded, then forgets the requests made so far, so later counts
  // start from zero at the latest show(). A failed assertion in here leaves just this helper, not
  // the test that called it.
  void show(const char* channelID) {
    world.selectChannel(channelID);
    ASSERT_TRUE(waitUntil([&] { return !viewModel.fetching(); }));
    world.service.rest().clearRequests();
  }

  // The requests of one kind the service received, in order.
  std::vector<const fakeservice::RecordedRequest*> received(const QByteArray& method, const QString& pathEnd) {
    // The pointers lead into the service's own record, so use them before the next show() clears
    // it.
    std::vector<const fakeservice::RecordedRequest*> matching;
    for (const auto& request : world.service.rest().requests()) {
      if (request.method == method && request.decodedApiPath().endsWith(pathEnd)) matching.push_back(&request);
    }
    return matching;
  }
  const fakeservice::RecordedRequest* waitForPost(const std::string& channelID, std::size_t nth = 1) {
    const QString path = QString::fromStdString("channels/" + channelID + "/messages");
    // The result of the wait is not needed: after a timeout the count below is still too small and
    // the caller gets null. `nth` counts from 1 and includes posts the service answered with an
    // error.
    waitUntil([&] { return received("POST", path).size() >= nth; });
    const auto posts = received("POST", path);
    return posts.size() >= nth ? posts[nth - 1] : nullptr;
  }

  // The form of the message the info bar's retry posts to `channelID`.
  std::optional<fakeservice::MultipartForm> retriedForm(const std::string& channelID) {
    // Takes the first post since the last show(), so it suits sends that failed before reaching
    // the service. The result is empty when no post arrives or the body does not parse as a form.
    viewModel.runInfoBarAction();
    const auto* post = waitForPost(channelID);
    if (!post) return std::nullopt;
    return fakeservice::MultipartForm::parse(post->header("Content-Type").value_or(""), post->body);
  }

  // Needs a shown channel with at least one loaded message, because the reply target is
  // dereferenced directly. The returned copy stays usable after a send has consumed the target.
  ReplyRef replyToFirstLoaded() {
    viewModel.replyTo(QString::fromStdString(viewModel.messageList().at(0)->id()));
    return *viewModel.replying();
  }

  // Declared before the view model and so destroyed after it: the state, relay and services it is
  // attached to outlive it.
  HistoryWorld world;
  MessagesViewModel viewModel;
};

TEST_F(MessageSendingTest, ATextGoesAsTypedAndTheComposerEmptiesAtOnce) {
  EXPECT_EQ(MessagesViewModel().newMessage(), " ") << "not empty until the composer first shows";
  show(general);
  viewModel.setNewMessage(QStringLiteral("  two spaces  "));
  viewModel.sendMessage(QStringLiteral("  two spaces  "), {});
  // Checked before waiting for the post, so the composer must empty without an answer from the
  // service.
  EXPECT_EQ(viewModel.newMessage(), "");
  // Going back to the epoch makes the last typing notice look long past, so the next character
  // typed can send one at once.
  EXPECT_EQ(viewModel.lastSentTyping(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
  const auto* post = waitForPost(general);
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->json(), json::value(json::object{{"content", "  two spaces  "}, {"tts", false}}))
      << "no mentions, reference or file descriptions without a reply or files";
  // The message enters the history when the gateway announces it, not when it is sent.
  ASSERT_TRUE(waitUntil([&] { return viewModel.messageList().at(0)->content() == "  two spaces  "; }));
}

TEST_F(MessageSendingTest, AReplyCarriesItsReferenceAndMentionRulesAndIsConsumed) {
  struct Case {
    const char* channel;
    bool ping;
    std::optional<std::string> guildID;
  } const cases[] = {{general, true, developersGuild}, {general, false, developersGuild}, {directMessage, true, std::nullopt}};
  for (const Case& c : cases) {
    // Clears the record in each round, which matters because general comes twice: waitForPost then
    // finds this round's reply and not the one before.
    show(c.channel);
    ReplyRef reply = replyToFirstLoaded();
    EXPECT_TRUE(reply.ping) << "a reply starts with the author notified";
    // togglingPing leaves `reply` itself unchanged, so its message ID can still be compared below.
    if (!c.ping) viewModel.setReplying(reply.togglingPing());
    viewModel.sendMessage(QStringLiteral("re"), {});
    EXPECT_FALSE(viewModel.replying()) << "sending consumes the reply target";
    const auto* post = waitForPost(c.channel);
    ASSERT_NE(post, nullptr);
    json::object reference{{"message_id", reply.messageID.toStdString()}};
    // A direct message belongs to no guild, so its reference carries the message ID alone.
    if (c.guildID) reference["guild_id"] = *c.guildID;
    EXPECT_EQ(post->json(), json::value(json::object{
                                {"content", "re"},
                                {"tts", false},
                                {"allowed_mentions", {{"parse", {"users", "roles", "everyone"}}, {"replied_user", c.ping}}},
                                {"message_reference", reference}}))
        << c.channel << " ping " << c.ping;
  }
}

TEST_F(MessageSendingTest, TwoFilesGoAsAFormThatTheServiceReceivesByteForByte) {
  show(general);
  QTemporaryDir folder;
  // Line breaks and quotes also occur in the syntax of a form, so they show whether the content is
  // kept apart from it.
  const QByteArray text = "plain text\r\nwith a line break and \"quotes\"";
  QByteArray image(3000, '\0');
  // 7 and 256 share no factor, so the bytes run through all 256 values before they repeat, among
  // them zero, carriage return and line feed.
  for (int i = 0; i < image.size(); ++i) image[i] = char(i * 7);
  const std::vector<std::pair<QString, QByteArray>> files{{QStringLiteral("notes.txt"), text},
                                                          {QStringLiteral("picture.png"), image}};
  QList<QUrl> urls;
  for (const auto& [name, bytes] : files) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed at the end of each round, which writes out its buffer before sendMessage
    // reads the file by its URL.
    file.write(bytes);
    urls.append(QUrl::fromLocalFile(file.fileName()));
  }
  viewModel.sendMessage(QStringLiteral("files"), urls);
  const auto* post = waitForPost(general);
  ASSERT_NE(post, nullptr);
  const auto form = fakeservice::MultipartForm::parse(post->header("Content-Type").value_or(""), post->body);
  ASSERT_TRUE(form);
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The number in the part's name is the same as the ID in the payload's attachment list, which
    // is how a description finds its file: files[1] belongs to ID 1, picture.png.
    const auto* part = form->part("files[" + QByteArray::number(qulonglong(i)) + "]");
    ASSERT_NE(part, nullptr) << i;
    EXPECT_EQ(part->data, files[i].second) << i;
    EXPECT_EQ(part->filename, files[i].first.toUtf8()) << i;
  }
  const auto* payload = form->part("payload_json");
  ASSERT_NE(payload, nullptr);
  EXPECT_EQ(fakeservice::parseJSON(payload->data),
            json::value(json::object{{"content", "files"},
                                     {"tts", false},
                                     {"attachments", {{{"id", "0"}, {"filename", "notes.txt"}},
                                                      {{"id", "1"}, {"filename", "picture.png"}}}}}));
  ASSERT_TRUE(waitUntil([&] { return viewModel.messageList().at(0)->content() == "files"; }));
  const auto& attachments = viewModel.messageList().at(0)->attachments();
  ASSERT_EQ(attachments.size(), 2u);
  // This size has gone through the service and come back with the announced message: 3000 bytes.
  EXPECT_EQ(attachments[1].size, image.size());
}

TEST_F(MessageSendingTest, AFailedSendOffersARetryWithTheSameTextAndFilesWithoutTheUsedReply) {
  show(general);
  // Fails a single post, so the retry gets the service's normal answer.
  world.service.rest().script("POST", QStringLiteral("channels/*/messages"), fakeservice::HttpReply::error(500, 0, "500"), 1);
  replyToFirstLoaded();
  const QList<QUrl> files;
  viewModel.sendMessage(QStringLiteral("hello"), files);
  ASSERT_TRUE(waitUntil([&] { return viewModel.showingInfoBar(); }));
  ASSERT_TRUE(viewModel.infoBarData());
  EXPECT_EQ(viewModel.infoBarData()->message, "Could not send message");
  EXPECT_EQ(viewModel.infoBarData()->buttonLabel, "Try again");
  EXPECT_EQ(viewModel.newMessage(), "") << "the text is not put back";
  EXPECT_FALSE(viewModel.replying()) << "nor the reply target";

  viewModel.runInfoBarAction();
  EXPECT_FALSE(viewModel.showingInfoBar());
  // The failed post is on record as well, so the retry is the second one.
  const auto* retry = waitForPost(general, 2);
  ASSERT_NE(retry, nullptr);
  // The whole body is compared, so a message_reference left over from the consumed reply would
  // fail here.
  EXPECT_EQ(retry->json(), json::value(json::object{{"content", "hello"}, {"tts", false}}));
}

// A reply answers a message of its own channel: sent from another one it would go out as a reply
// there, to a message that is not in it.
TEST_F(MessageSendingTest, AReplyTargetWaitsInItsChannelWhileAnotherIsShown) {
  show(general);
  const ReplyRef reply = replyToFirstLoaded();
  EXPECT_EQ(reply.channelID, general);
  show(backend);
  // The target is held back and not dropped: it names its channel, and the send to backend below
  // must neither use nor consume it.
  EXPECT_FALSE(viewModel.replying()) << "no reply bar in another channel";
  EXPECT_FALSE(viewModel.replyingValue().isValid());
  viewModel.sendMessage(QStringLiteral("for backend"), {});
  const auto* plain = waitForPost(backend);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->json(), json::value(json::object{{"content", "for backend"}, {"tts", false}}));

  show(general);
  EXPECT_EQ(viewModel.replying(), reply) << "back in its channel the reply is there again";
  viewModel.sendMessage(QStringLiteral("re"), {});
  const auto* answer = waitForPost(general);
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->json().value().at("message_reference"),
            json::value(json::object{{"message_id", reply.messageID.toStdString()}, {"guild_id", developersGuild}}));
  EXPECT_FALSE(viewModel.replying());
}

TEST_F(MessageSendingTest, TryAgainLeavesTheDraftAloneAndWhatWasNotSentShowsUntilItIsSentOrDismissed) {
  show(general);
  // Two failures, one each for the first and the second message. The retries after them are
  // answered normally.
  world.service.rest().script("POST", QStringLiteral("channels/*/messages"), fakeservice::HttpReply::error(500, 0, "500"), 2);
  viewModel.sendMessage(QStringLiteral("first\nline"), {});
  ASSERT_TRUE(waitUntil([&] { return viewModel.showingInfoBar(); }));
  ASSERT_TRUE(viewModel.infoBarData());
  // The bar shows the line break as a space; the retried text checked further down still has the
  // break.
  EXPECT_EQ(viewModel.infoBarData()->detail, "first line");
  EXPECT_TRUE(viewModel.infoBarData()->dismissible);

  // Another message sent meanwhile leaves the bar up; failing too, it joins the first.
  viewModel.setNewMessage(QStringLiteral("second"));
  // Sends what the composer holds, and its failure is added to the messages already waiting
  // instead of replacing them.
  EXPECT_TRUE(viewModel.composerSend());
  EXPECT_TRUE(viewModel.showingInfoBar()) << "what was not sent is still shown";
  ASSERT_TRUE(waitUntil([&] { return viewModel.unsentMessages().size() == 2; }));
  EXPECT_EQ(viewModel.infoBarData()->detail, "first line \u00b7 second");

  // A history page that fails to load takes the bar for a while; the next load gives it back.
  world.service.rest().script("GET", QStringLiteral("channels/*/messages"), fakeservice::HttpReply::error(500, 0, "500"), 1);
  viewModel.fetchMoreMessages();
  ASSERT_TRUE(waitUntil([&] { return viewModel.loadError(); }));
  EXPECT_EQ(viewModel.infoBarData()->message, "**Messages failed to load**");
  // The button acts on what the bar shows at that moment. Here that is the failed load, so the
  // page is fetched again and the unsent messages stay put. Their notice is back at once, before
  // the load has ended.
  viewModel.runInfoBarAction();
  EXPECT_TRUE(viewModel.showingInfoBar());
  EXPECT_EQ(viewModel.infoBarData()->detail, "first line \u00b7 second");
  ASSERT_TRUE(waitUntil([&] { return !viewModel.fetching(); }));

  viewModel.setNewMessage(QStringLiteral("a draft since"));
  // One press retries both messages. The bar and the list empty straight away, before any answer
  // has come.
  viewModel.runInfoBarAction();
  EXPECT_EQ(viewModel.newMessage(), "a draft since") << "the retry leaves the composer alone";
  EXPECT_FALSE(viewModel.showingInfoBar());
  EXPECT_TRUE(viewModel.unsentMessages().empty());
  // Counted since show(): two failed posts and two retries.
  ASSERT_NE(waitForPost(general, 4), nullptr);
  // A multiset counts how often each text was posted without fixing the order in which the retries
  // arrive.
  std::multiset<std::string> retried;
  for (const auto* post : received("POST", QStringLiteral("channels/") + general + "/messages"))
    retried.insert(std::string(post->json().value().at("content").as_string()));
  EXPECT_EQ(retried, (std::multiset<std::string>{"first\nline", "first\nline", "second", "second"}))
      << "each was posted once more, as typed";
  // Lets late answers come in, since a retry that failed now would bring the bar back.
  test::drainEvents();
  EXPECT_FALSE(viewModel.showingInfoBar());

  // Dismissed, the message is given up.
  world.service.rest().script("POST", QStringLiteral("channels/*/messages"), fakeservice::HttpReply::error(500, 0, "500"), 1);
  viewModel.sendMessage(QStringLiteral("given up"), {});
  ASSERT_TRUE(waitUntil([&] { return viewModel.showingInfoBar(); }));
  viewModel.dismissInfoBar();
  EXPECT_FALSE(viewModel.showingInfoBar());
  EXPECT_TRUE(viewModel.unsentMessages().empty());
  // The draft from above is already gone: sendMessage empties the composer even though its text
  // came as an argument, so the empty text is what dismissing must leave alone.
  EXPECT_EQ(viewModel.newMessage(), "") << "the composer keeps what it held";
}

TEST_F(MessageSendingTest, ARetryAfterTheUserMovedOnPostsWhereTheTextWasWritten) {
  show(general);
  world.service.rest().script("POST", QStringLiteral("channels/*/messages"), fakeservice::HttpReply::error(500, 0, "500"), 1);
  viewModel.sendMessage(QStringLiteral("for general"), {});
  ASSERT_TRUE(waitUntil([&] { return viewModel.showingInfoBar(); }));

  // Also clears the failed post from the record, so the first post to general found below is the
  // retry.
  show(backend);
  // Set to show that the retry neither takes this target along nor consumes it.
  const ReplyRef backendReply = replyToFirstLoaded();
  viewModel.runInfoBarAction();
  const auto* retry = waitForPost(general);
  ASSERT_NE(retry, nullptr);
  EXPECT_EQ(retry->json(), json::value(json::object{{"content", "for general"}, {"tts", false}}))
      << "no reference to a message of another channel";
  EXPECT_EQ(viewModel.replying(), backendReply) << "the reply target of the shown channel stays for its own message";
  EXPECT_TRUE(received("POST", QStringLiteral("channels/") + backend + "/messages").empty());
}

TEST_F(MessageSendingTest, WithoutAChannelNothingIsPostedAndTheRetryKeepsTextAndFiles) {
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("kept.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("kept");
  // Writes the buffered bytes to disk before the send reads the file.
  file.close();
  viewModel.sendMessage(QStringLiteral("no channel yet"), {QUrl::fromLocalFile(file.fileName())});
  // Not waited for: without a channel the send fails within the call itself.
  EXPECT_TRUE(viewModel.showingInfoBar());
  ASSERT_TRUE(viewModel.infoBarData());
  EXPECT_EQ(viewModel.infoBarData()->message, "Could not send message");
  // A request started by the send would show up while events are handled, so the check for none
  // comes after that.
  test::drainEvents();
  EXPECT_TRUE(world.service.rest().requests().empty());

  // The message was written without a channel, so its retry goes to the one shown when the button
  // is pressed. A message that had a channel keeps its own, as the test above shows.
  show(backend);
  const auto form = retriedForm(backend);
  ASSERT_TRUE(form);
  ASSERT_NE(form->part("files[0]"), nullptr);
  EXPECT_EQ(form->part("files[0]")->data, "kept");
  EXPECT_EQ(fakeservice::parseJSON(form->part("payload_json")->data).value().at("content"), "no channel yet");
}

// A file gone (or no longer readable) between attaching and sending would leave the form without
// its part while the message's JSON still lists it: the message would go without the file.
TEST_F(MessageSendingTest, AFileThatCanNoLongerBeReadStopsTheSendAndTheRetryGoesOnceItCanBe) {
  show(general);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("draft.txt"));
  const auto writeFile = [&] {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("draft");
  };
  writeFile();
  const ReplyRef reply = replyToFirstLoaded();
  const QList<QUrl> files{QUrl::fromLocalFile(path)};
  // The URL stays in the list while its file is gone, so the send comes upon it just as it tries
  // to read it.
  ASSERT_TRUE(QFile::remove(path));
  viewModel.sendMessage(QStringLiteral("with a file"), files);
  EXPECT_TRUE(viewModel.showingInfoBar());
  ASSERT_TRUE(viewModel.infoBarData());
  EXPECT_EQ(viewModel.infoBarData()->message, "Could not send message");
  // Unlike a send the service refused, this one stopped before anything was posted, so the reply
  // was not used up.
  EXPECT_EQ(viewModel.replying(), reply) << "the reply target stays for the retry";
  test::drainEvents();
  EXPECT_TRUE(received("POST", QStringLiteral("channels/") + general + "/messages").empty());

  // The same path is readable again, and the retry reads the file anew from there.
  writeFile();
  const auto form = retriedForm(general);
  ASSERT_TRUE(form);
  ASSERT_NE(form->part("files[0]"), nullptr);
  EXPECT_EQ(form->part("files[0]")->data, "draft");
  const auto payload = fakeservice::parseJSON(form->part("payload_json")->data);
  ASSERT_TRUE(payload && payload->is_object());
  EXPECT_EQ(payload->at("content"), "with a file");
  // The retry is still a reply, because the target was never consumed.
  EXPECT_TRUE(payload->as_object().contains("message_reference"));
}

TEST_F(MessageSendingTest, TheComposerSendsOnlyWithContentAndEmptiesTheFilesAfter) {
  show(general);
  QTemporaryDir folder;
  QFile file(folder.filePath(QStringLiteral("one.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("1");
  file.close();

  viewModel.setNewMessage(QStringLiteral(" \n\t "));
  // Spaces, tabs and line breaks alone do not count as content, and a refused send leaves the text
  // as it was.
  EXPECT_FALSE(viewModel.composerSend());
  EXPECT_EQ(viewModel.newMessage(), " \n\t ");

  viewModel.setAttachments({QUrl::fromLocalFile(file.fileName())});
  viewModel.setNewMessage(QStringLiteral("   "));
  // A file is content enough. The blank text then goes along as typed, as the three spaces in the
  // payload show.
  EXPECT_TRUE(viewModel.composerSend());
  EXPECT_TRUE(viewModel.attachments().isEmpty());
  EXPECT_FALSE(viewModel.composerSend()) << "a second send finds nothing left";
  const auto* post = waitForPost(general);
  ASSERT_NE(post, nullptr);
  const auto form = fakeservice::MultipartForm::parse(post->header("Content-Type").value_or(""), post->body);
  ASSERT_TRUE(form);
  EXPECT_EQ(fakeservice::parseJSON(form->part("payload_json")->data).value().at("content"), "   ");
}

TEST_F(MessageSendingTest, TypingNoticesGoOutAtMostOnceInEightSecondsWhileTheTextGrows) {
  show(general);
  // A new view model starts with a single space. Going from that to "h" would replace one
  // character by another, which is no growth, so the text is emptied first.
  viewModel.setNewMessage(QString());
  const QString typingPath = QStringLiteral("channels/") + general + "/typing";
  const auto notices = [&] {
    // Handles waiting events before counting, so a notice already on its way is included when the
    // test expects none.
    test::drainEvents();
    return received("POST", typingPath).size();
  };
  const auto settle = [&](std::size_t expected) { return waitUntil([&] { return notices() >= expected; }); };

  viewModel.setNewMessage(QStringLiteral("h"));
  ASSERT_TRUE(settle(1)) << "the first character after a change of channel sends one at once";
  const QDateTime first = world.clock;
  EXPECT_EQ(viewModel.lastSentTyping(), first);

  // The text grows here, but the interval must be longer than 8000 ms, so no notice goes out.
  world.clock = first.addMSecs(8000);
  viewModel.setNewMessage(QStringLiteral("hi"));
  // One millisecond later time no longer holds a notice back, so the next three edits test growth
  // alone. The last adds a code unit but no visible character, which shows that length is not
  // counted in code units.
  world.clock = first.addMSecs(8001);
  viewModel.setNewMessage(QStringLiteral("h"));
  viewModel.setNewMessage(QStringLiteral("e"));
  viewModel.setNewMessage(QStringLiteral("e\u0301"));
  EXPECT_EQ(notices(), 1u) << "exactly 8.0 s is not enough; deleting, replacing or a combining mark is no growth";

  viewModel.setNewMessage(QStringLiteral("e\u0301 pasted text"));
  ASSERT_TRUE(settle(2));
  EXPECT_EQ(viewModel.lastSentTyping(), first.addMSecs(8001));

  world.service.rest().script("POST", QStringLiteral("channels/*/typing"), fakeservice::HttpReply::error(500, 0, "500"), 1);
  // This is 11,999 ms after the last notice, so the attempt is due.
  world.clock = first.addSecs(20);
  viewModel.setNewMessage(QStringLiteral("e\u0301 pasted text!"));
  ASSERT_TRUE(settle(3));
  // Because the attempt counts, a failing service is not asked again on the next key press.
  EXPECT_EQ(viewModel.lastSentTyping(), first.addSecs(20)) << "a failed notice keeps the time of the attempt";

  viewModel.sendMessage(viewModel.newMessage(), {});
  // The clock has not moved since the failed attempt, so this notice can go out just because the
  // send set the last time back to the epoch. It is the fourth on record, the failed one included.
  viewModel.setNewMessage(QStringLiteral("n"));
  EXPECT_TRUE(settle(4)) << "after a send the next character sends one at once";
}

}  // namespace
}  // namespace tarnwick
