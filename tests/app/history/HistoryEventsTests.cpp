// Live message events from the service double's gateway, through the session and the relay.
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/history/MessagesViewModel.h"
#include "tests/support/CheckedModel.h"
#include "tests/app/history/HistoryWorld.h"
#include "tests/app/history/TestMessages.h"

namespace tarnwick {
namespace {

using test::HistoryWorld;
using test::waitUntil;
namespace json = boost::json;

// The demo world's "backend" channel (four messages), "frontend" beside it, and two of its users.
constexpr const char* backend = "838748224880771087";
constexpr const char* frontend = "838748476539011088";
constexpr const char* mira = "452441250201731074";
constexpr const char* jonas = "382138004275331075";

// Newest first, in row order. The ids are copied, so a list taken before an event can still be
// compared after the rows have changed.
std::vector<std::string> loadedIDs(const MessagesViewModel& viewModel) {
  std::vector<std::string> ids;
  for (const auto& message : viewModel.messageList().messages()) ids.push_back(message->id());
  return ids;
}

// Each test starts with the backend channel shown and its four messages loaded. Events reach the
// view model asynchronously, so a test changes the service's world, waits with post or flush, and
// only then looks at the rows.
class HistoryEventsTest : public ::testing::Test {
 protected:
  // The view model has to be attached before the channel is selected, because the change of
  // channel is what makes it fetch the first page. Waiting for that fetch keeps the page from
  // mixing with the live events of the test.
  void SetUp() override {
    viewModel.attach(world.state, *world.relay, world.services);
    world.selectChannel(backend);
    viewModel.appear();
    ASSERT_TRUE(waitUntil([&] { return !viewModel.fetching(); }));
    ASSERT_EQ(viewModel.messageList().size(), 4u);
  }

  // Posts in `channel` and waits until the session has handed the message on.
  std::string post(const char* channel, const char* author, const std::string& content) {
    const auto posted = world.service.world().postMessage({.channel_id = channel, .author_id = author, .content = content});
    const std::string id(posted.at("id").as_string());
    seen(id);
    return id;
  }
  // A marker message in another channel: once it has arrived, so has everything sent before it.
  void seen(const std::string& id) {
    // Waits for one message to pass through the relay. The id is compared because other messages,
    // such as earlier markers, may come through the same signal first.
    bool arrived = false;
    const auto connection = QObject::connect(world.relay.get(), &GatewayEventRelay::messageCreated,
                                             [&](const auto& message) { arrived = arrived || message->id() == id; });
    if (!arrived) waitUntil([&] { return arrived; });
    // The slot holds a reference to the local flag, so it must be gone before this function
    // returns.
    QObject::disconnect(connection);
  }
  // Used after edits and deletions, which seen cannot wait for by itself. The marker goes to
  // frontend, so it adds no row while backend is shown; with frontend shown it would become a row
  // of its own.
  void flush() {
    const auto marker = world.service.world().postMessage({.channel_id = frontend, .author_id = mira, .content = "marker"});
    seen(std::string(marker.at("id").as_string()));
  }

  // Declared before the view model and so destroyed after it: the view model is attached to the
  // state, relay and services that live in here.
  HistoryWorld world;
  MessagesViewModel viewModel;
};

TEST_F(HistoryEventsTest, AMessageOfTheShownChannelBecomesTheNewestOthersAreLeftOut) {
  test::CheckedModel checked(*viewModel.messages());
  const std::vector<std::string> before = loadedIDs(viewModel);
  const std::string created = world.service.world()
                                  .postMessage({.channel_id = backend, .author_id = mira, .content = "new"})
                                  .at("id")
                                  .as_string()
                                  .c_str();
  flush();
  std::vector<std::string> expected = before;
  // Rows run from newest to oldest, so the new id belongs at the front. The marker that flush
  // posted must not show up in the list.
  expected.insert(expected.begin(), created);
  EXPECT_EQ(loadedIDs(viewModel), expected);
  EXPECT_EQ(viewModel.messageList().at(0)->content(), "new");
}

TEST_F(HistoryEventsTest, EditsMergeIntoTheNewestCopyAndKeepWhatTheyDoNotCarry) {
  test::CheckedModel checked(*viewModel.messages());
  const std::string id = viewModel.messageList().at(1)->id();
  // Keeps the stored message alive, so that it can be compared with its replacement after the
  // edit.
  const auto stored = viewModel.messageList().at(1);

  // A link preview: only the embeds come.
  world.service.world().amendMessage(backend, id, {{"embeds", json::array{json::object{{"type", "link"}, {"url", "https://example.org"}}}}});
  flush();
  const auto previewed = viewModel.messageList().at(1);
  ASSERT_NE(previewed, stored);
  EXPECT_EQ(previewed->embeds().size(), 1u);
  EXPECT_EQ(previewed->content(), stored->content());
  EXPECT_EQ(previewed->timestamp(), stored->timestamp());
  EXPECT_EQ(stored->embeds().size(), 0u) << "the stored message is left as it was";
  // Row 1 is announced with an empty role list, which in Qt means that any role may have changed.
  EXPECT_EQ(checked.takeChanges(), (std::vector<test::CheckedModel::Change>{{1, {}}}));

  world.service.world().amendMessage(backend, id, {{"pinned", true}});
  flush();
  EXPECT_TRUE(viewModel.messageList().at(1)->pinned());
  world.service.world().amendMessage(backend, id, {{"pinned", false}});
  flush();
  EXPECT_FALSE(viewModel.messageList().at(1)->pinned()) << "a present false unpins";
  EXPECT_EQ(viewModel.messageList().at(1)->embeds().size(), 1u) << "an edit without embeds keeps them";

  world.service.world().editMessage(backend, id, "edited");
  flush();
  EXPECT_EQ(viewModel.messageList().at(1)->content(), "edited");
  EXPECT_TRUE(viewModel.messageList().at(1)->edited_timestamp());
  // Three edits since the last look: pinned, unpinned and the new text.
  EXPECT_EQ(checked.takeChanges().size(), 3u) << "each edit redraws its row";

  world.service.world().editMessage(frontend, world.service.model().messages(frontend).front().at("id").as_string().c_str(), "x");
  flush();
  EXPECT_TRUE(checked.takeChanges().empty()) << "an edit in another channel changes nothing here";
}

TEST_F(HistoryEventsTest, DeletionsRemoveEveryCopyAndBulkDeletionsEachId) {
  const std::vector<std::string> before = loadedIDs(viewModel);
  // A second copy of a loaded message: five rows for four ids. The deletion below must take both
  // copies, not just the first one found.
  viewModel.addMessage(viewModel.messageList().at(2));
  ASSERT_EQ(viewModel.messageList().size(), 5u);

  world.service.world().deleteMessage(backend, before[2]);
  flush();
  EXPECT_EQ(loadedIDs(viewModel), (std::vector<std::string>{before[0], before[1], before[3]}));

  // The ids are not in row order and "1" is not loaded. Both must be tolerated, and the empty
  // deletion after it must remove nothing.
  world.service.world().deleteMessages(backend, {before[3], "1", before[0]});
  world.service.world().deleteMessages(backend, {});
  flush();
  EXPECT_EQ(loadedIDs(viewModel), (std::vector<std::string>{before[1]}));

  // The id is that of the row still shown, but the event names frontend, so the row has to stay.
  world.service.world().deleteMessages(frontend, {before[1]});
  flush();
  EXPECT_EQ(loadedIDs(viewModel), (std::vector<std::string>{before[1]})) << "a deletion names its channel";
}

TEST_F(HistoryEventsTest, AMessageThatCannotBeReadIsLeftOutAloneAndOneOfAnUnknownKindIsKept) {
  fakeservice::ServiceModel& model = world.service.model();
  // Builds a message in the service's stored form. The type is any JSON value, so that one of them
  // can be text where a number belongs.
  const auto stored = [&](const char* id, json::value type) {
    return json::object{{"id", id}, {"channel_id", frontend}, {"author_id", mira}, {"content", id}, {"type", type}};
  };
  model.addMessage(stored("1900000000000000001", 0));
  model.addMessage(stored("1900000000000000002", "not a kind"));
  model.addMessage(stored("1900000000000000003", 0));
  // The count before the three additions. With the two demo messages, five are stored and four can
  // be shown, as the one with a text for its type drops out.
  const std::size_t earlier = model.messages(frontend).size() - 3;
  world.selectChannel(frontend);
  ASSERT_TRUE(waitUntil([&] { return !viewModel.fetching(); }));
  const std::vector<std::string> ids = loadedIDs(viewModel);
  ASSERT_EQ(ids.size(), earlier + 2) << "the rest of the page is shown";
  EXPECT_EQ(ids[0], "1900000000000000003");
  EXPECT_EQ(ids[1], "1900000000000000001");

  // A kind this client does not know yet arrives live: shown (its row draws a fallback), not dropped.
  json::object unknown = stored("1900000000000000004", 99);
  model.addMessage(unknown);
  // Adding to the stored model is followed by an explicit dispatch, which sends the message as a
  // live event instead of as part of a page.
  world.service.gateway().dispatch("MESSAGE_CREATE", fakeservice::renderMessage(model, unknown));
  ASSERT_TRUE(waitUntil([&] { return viewModel.messageList().at(0)->id() == "1900000000000000004"; }));
  EXPECT_EQ(viewModel.messageList().at(0)->type(), ambrell::MessageType(99));
  // The row below is by the same author, so the unknown kind is what keeps this one from being
  // compact.
  EXPECT_FALSE(viewModel.messageList().flagsAt(0).shrunk) << "a message of an unknown kind stands on its own";
}

TEST_F(HistoryEventsTest, AUsersMessageEndsTheirTypingInItsChannelWhicheverIsShown) {
  ServerContext& ctx = *world.state.serverCtx();
  const auto notice = [](const char* user, const char* channel) {
    return ambrell::TypingStart{.user_id = user, .channel_id = channel, .timestamp = 1};
  };
  // Mira is listed twice. Her message must clear both notices and leave the one for jonas,
  // although backend is the channel on screen.
  ctx.setTypingStarted(frontend, {notice(mira, frontend), notice(jonas, frontend), notice(mira, frontend)});
  post(frontend, mira, "done typing");
  ASSERT_EQ(ctx.typingStarted().at(frontend).size(), 1u);
  EXPECT_EQ(ctx.typingStarted().at(frontend)[0].user_id, jonas);

  // A webhook's message is nobody's typing.
  auto hooked = std::make_shared<ambrell::Message>(ambrell::Message::Fields{
      .id = "5", .channel_id = frontend, .author = {.id = jonas}, .webhook_id = std::string("77")});
  // The message carries the id of jonas as its author, so without a look at webhook_id his notice
  // would be cleared too. It is emitted straight from the relay, so the result can be checked at
  // once.
  Q_EMIT world.relay->messageCreated(hooked);
  EXPECT_EQ(ctx.typingStarted().at(frontend).size(), 1u);
}

TEST_F(HistoryEventsTest, EventsAreFollowedOnlyWhileTheViewIsShown) {
  viewModel.disappear();
  post(backend, mira, "unseen");
  // The relay has already handed the message on when post returns, so the unchanged count means
  // the view model did not take it.
  EXPECT_EQ(viewModel.messageList().size(), 4u);
  viewModel.appear();
  ASSERT_TRUE(waitUntil([&] { return !viewModel.fetching(); }));
  post(backend, mira, "seen");
  EXPECT_EQ(viewModel.messageList().at(0)->content(), "seen");
}

TEST_F(HistoryEventsTest, TheUnreadDividerFollowsTheSessionsReadState) {
  const std::vector<std::string> ids = loadedIDs(viewModel);
  // The divider stands on the oldest unread row. With row 2 read last it is on row 1; once row 1
  // is read too, it moves to row 0.
  world.service.world().ackMessage(backend, ids[2]);
  ASSERT_TRUE(waitUntil([&] { return viewModel.messageList().flagsAt(1).unreadDivider; }));
  world.service.world().ackMessage(backend, ids[1]);
  ASSERT_TRUE(waitUntil([&] { return viewModel.messageList().flagsAt(0).unreadDivider; }));
  EXPECT_FALSE(viewModel.messageList().flagsAt(1).unreadDivider);
}

TEST_F(HistoryEventsTest, AMentionOfTheSignedInUserTintsItsRow) {
  const std::string me = world.service.model().currentUserID();
  post(backend, mira, "<@" + me + "> look");
  post(backend, mira, "<@" + std::string(jonas) + "> look");
  // The later post is row 0 and mentions jonas; the mention of the signed-in user has moved down
  // to row 1.
  EXPECT_FALSE(viewModel.messageList().flagsAt(0).mentioned);
  EXPECT_TRUE(viewModel.messageList().flagsAt(1).mentioned);
  EXPECT_EQ(viewModel.currentUserID(), QString::fromStdString(me));
}

TEST_F(HistoryEventsTest, AClickOnAQuoteHighlightsForHalfASecondUnlessAnotherClickFollows) {
  viewModel.highlightQuoted(QStringLiteral("1"));
  EXPECT_EQ(viewModel.highlightMsg(), "1");
  // The first highlight is due to clear at about 500 ms. The second starts at 300 ms or later, so
  // it is due at 800 ms or later. At 600 ms the first clearing has passed and the second is still
  // to come, which is why "2" must still be there.
  QElapsedTimer clock;
  clock.start();
  waitUntil([&] { return clock.elapsed() >= 300; });
  viewModel.highlightQuoted(QStringLiteral("2"));
  waitUntil([&] { return clock.elapsed() >= 600; });
  EXPECT_EQ(viewModel.highlightMsg(), "2") << "the first click's clearing leaves the second highlight";
  ASSERT_TRUE(waitUntil([&] { return viewModel.highlightMsg().isEmpty(); }));
  EXPECT_GE(clock.elapsed(), 800);
}

}  // namespace
}  // namespace tarnwick
