// Walks through the whole program, signed in to the demo world of the service double: the steps a
// person takes, each checked on what the views show (their models' rows), on what the keyring holds
// and on what the double received, and at the end on the whole log.
#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/history/MessagesViewModel.h"
#include "app/navigation/ChannelListModel.h"
#include "app/navigation/ServerViewModel.h"
#include "app/profiles/UserAvatarViewModel.h"
#include "tests/app/walks/SignedInProcess.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/fakeservice/rest/MultipartForm.h"
#include "tests/fakeservice/rest/RecordedRequest.h"
#include "tests/support/CheckedModel.h"

namespace tarnwick {
namespace {

using namespace std::chrono_literals;
using test::SignedInProcess;
using test::waitUntil;
namespace json = boost::json;

// The demo world's developers' guild, its "backend" channel, and two people who write there.
constexpr const char* developers = "838746714931331081";
constexpr const char* backend = "838748224880771087";
constexpr const char* mira = "452441250201731074";
constexpr const char* jonas = "382138004275331075";

std::vector<QString> channelTitles(const ChannelListModel& list) {
  std::vector<QString> titles;
  for (int row = 0; row < list.rowCount(); ++row) titles.push_back(list.data(list.index(row), ChannelListModel::TitleRole).toString());
  return titles;
}

std::vector<std::string> shownIDs(const MessagesViewModel& history) {
  std::vector<std::string> ids;
  for (const auto& message : history.messageList().messages()) ids.push_back(message->id());
  return ids;
}

bool holdsEachOnce(const std::vector<std::string>& ids) { return std::set(ids.begin(), ids.end()).size() == ids.size(); }

// The requests of one method whose path ends so, in the order the double received them.
std::vector<const fakeservice::RecordedRequest*> received(SignedInProcess& app, const QByteArray& method,
                                                          const QString& pathEnd) {
  std::vector<const fakeservice::RecordedRequest*> matching;
  for (const auto& request : app.service.rest().requests()) {
    if (request.method == method && request.decodedApiPath().endsWith(pathEnd)) matching.push_back(&request);
  }
  return matching;
}

// Waits until the history shows the message with this id.
void waitForMessage(const MessagesViewModel& history, const std::string& id) {
  ASSERT_TRUE(waitUntil([&] {
    const auto ids = shownIDs(history);
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  })) << "message " << id << " never showed";
}

class SignedInWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    // History written before this launch: three pages' worth in "backend" besides the demo's own.
    earlier = app.fileHistory(backend, jonas, 2 * MessagesViewModel::pageSize + 20);
    app.storeSignedInAccount();
    ASSERT_TRUE(app.launch()) << "the stored account did not bring the session up";
    EXPECT_EQ(app.gateway.cache().user->id, app.userID());
  }

  // The guild pane on the developers' guild with "backend" picked, and the history beside it.
  void openBackend() {
    pane.setGuildID(QString::fromLatin1(developers));
    pane.appear();
    ASSERT_NE(pane.channelList(), nullptr);
    pane.channelList()->select(QString::fromLatin1(backend));
    ASSERT_TRUE(app.state.serverCtx()->channel());
    ASSERT_EQ(app.state.serverCtx()->channel()->id, backend);
    history.attach(app.state, app.relay, app.historyServices);
    history.appear();
    ASSERT_TRUE(waitUntil([&] { return !history.fetching() && !history.messageList().empty(); }));
  }

  // Pages back until the start of the channel; the number of pages it took.
  int pageToTheTop() {
    int pages = 1;
    while (!history.reachedTop() && pages < 10) {
      history.fetchMoreMessages();
      if (!waitUntil([&] { return !history.fetching(); })) break;
      ++pages;
    }
    return pages;
  }

  // No log line of the whole walk holds the account's token.
  void TearDown() override {
    EXPECT_FALSE(app.log.text().empty());
    EXPECT_FALSE(app.log.contains(SignedInProcess::token)) << "a log line holds the token";
  }

  SignedInProcess app;
  std::vector<std::string> earlier;
  ServerViewModel pane{app.navigation};
  test::CheckedModel checkedChannels{*pane.channelList()};
  MessagesViewModel history;
  test::CheckedModel checkedHistory{*history.messages()};
};

TEST_F(SignedInWalk, FromTheGuildPaneThroughAChannelsHistoryToAProfileAndOut) {
  // The guild pane lists the guild's channels under their categories.
  pane.setGuildID(QString::fromLatin1(developers));
  pane.appear();
  EXPECT_EQ(pane.paneTitle(), "Tarnwick Developers");
  EXPECT_EQ(channelTitles(*pane.channelList()),
            (std::vector<QString>{"Information", "announcements", "rules", "Development", "general", "backend",
                                  "frontend", "Voice", "Lounge"}));
  EXPECT_FALSE(pane.bannerShown()) << "connected and reachable";

  // A channel opens with its newest page.
  openBackend();
  EXPECT_TRUE(pane.showsHistory());
  EXPECT_EQ(history.messageList().size(), std::size_t(MessagesViewModel::pageSize));

  // Paging back reaches the first message the channel ever had, every message shown once.
  EXPECT_EQ(pageToTheTop(), 3);
  EXPECT_TRUE(history.reachedTop());
  const auto loaded = shownIDs(history);
  const std::size_t demoMessages = 4;
  EXPECT_EQ(loaded.size(), earlier.size() + demoMessages);
  EXPECT_TRUE(holdsEachOnce(loaded));
  for (const std::string& id : earlier) EXPECT_NE(std::find(loaded.begin(), loaded.end(), id), loaded.end()) << id;

  // A reply with two files: the double receives the reference and both files byte for byte, and the
  // message it announces shows once, as the newest.
  QTemporaryDir files;
  const std::vector<std::pair<QString, QByteArray>> attached{{"notes.txt", "first line\nsecond line"},
                                                             {"diagram.png", QByteArray(2048, '\x5a')}};
  QList<QUrl> urls;
  for (const auto& [name, bytes] : attached) {
    QFile file(files.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    urls.append(QUrl::fromLocalFile(file.fileName()));
  }
  const std::string repliedTo = history.messageList().at(0)->id();
  history.replyTo(QString::fromStdString(repliedTo));
  history.attachChosenFiles(urls);
  ASSERT_EQ(history.attachments().size(), 2);
  history.setNewMessage(QStringLiteral("Here are the notes and the diagram."));
  app.service.rest().clearRequests();
  ASSERT_TRUE(history.composerSend());
  const QString posts = QStringLiteral("channels/%1/messages").arg(QString::fromLatin1(backend));
  ASSERT_TRUE(waitUntil([&] { return received(app, "POST", posts).size() == 1; }));
  const auto* post = received(app, "POST", posts).front();
  const auto form = fakeservice::MultipartForm::parse(post->header("Content-Type").value_or(""), post->body);
  ASSERT_TRUE(form);
  for (std::size_t i = 0; i < attached.size(); ++i) {
    const auto* part = form->part("files[" + QByteArray::number(qulonglong(i)) + "]");
    ASSERT_NE(part, nullptr) << i;
    EXPECT_EQ(part->data, attached[i].second) << i;
  }
  ASSERT_NE(form->part("payload_json"), nullptr);
  const auto payloadJSON = fakeservice::parseJSON(form->part("payload_json")->data);
  ASSERT_TRUE(payloadJSON && payloadJSON->is_object());
  const auto& payload = payloadJSON->as_object();
  EXPECT_EQ(payload.at("content"), "Here are the notes and the diagram.");
  EXPECT_EQ(payload.at("message_reference").at("message_id"), repliedTo.c_str());
  ASSERT_TRUE(waitUntil([&] { return history.messageList().at(0)->content() == "Here are the notes and the diagram."; }));
  EXPECT_EQ(history.messageList().at(0)->attachments().size(), 2u);
  EXPECT_TRUE(history.attachments().isEmpty() && history.newMessage().isEmpty() && !history.replying());
  EXPECT_TRUE(holdsEachOnce(shownIDs(history)));

  // Someone else writes, edits and deletes: the row comes (once, as the newest, theirs), changes and goes.
  const std::size_t beforeTheirs = history.messageList().size();
  const std::string theirs(
      app.service.world().postMessage({.channel_id = backend, .author_id = mira, .content = "Looks good"}).at("id").as_string());
  waitForMessage(history, theirs);
  EXPECT_EQ(history.messageList().at(0)->id(), theirs);
  EXPECT_EQ(history.messageList().at(0)->author().id, mira);
  EXPECT_EQ(history.messageList().size(), beforeTheirs + 1);
  EXPECT_TRUE(holdsEachOnce(shownIDs(history)));
  app.service.world().editMessage(backend, theirs, "Looks good to me");
  ASSERT_TRUE(waitUntil([&] { return history.messageList().at(0)->content() == "Looks good to me"; }));
  const std::size_t before = history.messageList().size();
  app.service.world().deleteMessage(backend, theirs);
  ASSERT_TRUE(waitUntil([&] { return history.messageList().size() == before - 1; }));
  EXPECT_NE(history.messageList().at(0)->id(), theirs);

  // A click on an author's avatar opens their profile, fetched from the service.
  UserAvatarViewModel avatar(app.profiles);
  avatar.setServerContext(app.state.serverCtx());
  avatar.setGuildID(QString::fromLatin1(developers));
  avatar.setUser(history.messageList().at(1)->author());
  const std::string author = history.messageList().at(1)->author().id;
  avatar.click();
  EXPECT_TRUE(avatar.infoPresenting());
  ASSERT_TRUE(waitUntil([&] { return avatar.profile().has_value(); })) << "the profile never came";
  EXPECT_EQ(avatar.profile()->user.id, author);
  EXPECT_EQ(received(app, "GET", QString::fromStdString("users/" + author + "/profile")).size(), 1u);

  // Logging out forgets the account here and ends its token at the service.
  app.service.rest().clearRequests();
  auto logOut = app.accounts().logOut(app.userID());
  ASSERT_TRUE(waitUntil([&] { return logOut.isReady(); }));
  const auto logOuts = received(app, "POST", QStringLiteral("auth/logout"));
  ASSERT_EQ(logOuts.size(), 1u);
  EXPECT_EQ(logOuts.front()->header("authorization"), QByteArray(SignedInProcess::token));
  EXPECT_TRUE(app.accounts().accounts().empty());
  EXPECT_TRUE(app.stored.storedRecordIDs().empty());
  const auto tokens = app.stored.storedTokens();
  EXPECT_TRUE(!tokens || !tokens->contains(app.userID())) << "the token stayed in the keyring";
}

TEST_F(SignedInWalk, AGatewayOutageShowsTheBannerAndTheSessionResumesWithEveryMessageOnce) {
  openBackend();
  const auto identifies = app.service.gateway().framesWithOp(fakeservice::opcode::identify).size();

  // The double goes away for ten seconds; the pane says so.
  app.service.gateway().stopListening();
  app.service.gateway().latest()->abort();
  ASSERT_TRUE(waitUntil([&] { return pane.bannerShown(); })) << "no banner while disconnected";
  // What is written meanwhile waits at the service for the session.
  const std::string whileAway(
      app.service.world().postMessage({.channel_id = backend, .author_id = mira, .content = "Anyone here?"}).at("id").as_string());
  app.advanceUntil(10s);
  EXPECT_TRUE(pane.bannerShown());
  EXPECT_FALSE(app.gateway.connected());
  ASSERT_TRUE(app.service.gateway().resumeListening());

  // Back: the session resumes (no new identify), the missed message shows once, the banner goes.
  const auto resumed = [&] { return !app.service.gateway().framesWithOp(fakeservice::opcode::resume).empty(); };
  ASSERT_TRUE(app.advanceUntil(120s, resumed)) << "the session did not resume";
  waitForMessage(history, whileAway);
  ASSERT_TRUE(waitUntil([&] { return !pane.bannerShown(); }));
  EXPECT_EQ(app.service.gateway().framesWithOp(fakeservice::opcode::identify).size(), identifies);
  EXPECT_TRUE(holdsEachOnce(shownIDs(history)));
  EXPECT_EQ(history.messageList().at(0)->id(), whileAway);

  // Live again: a new message arrives once.
  const std::string after(
      app.service.world().postMessage({.channel_id = backend, .author_id = jonas, .content = "Yes, back now"}).at("id").as_string());
  waitForMessage(history, after);
  EXPECT_TRUE(holdsEachOnce(shownIDs(history)));
}

}  // namespace
}  // namespace tarnwick
