// Paging through a channel's history against the service double, with the real REST client.
#include <chrono>
#include <string>
#include <vector>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/history/MessagesViewModel.h"
#include "tests/app/history/HistoryWorld.h"
#include "tests/support/CapturedLog.h"

namespace tarnwick {
namespace {

using test::HistoryWorld;
using test::waitUntil;
using LoadingState = UIState::LoadingState;

// The demo world's "frontend" channel (two messages) and "backend" channel.
constexpr const char* frontend = "838748476539011088";
constexpr const char* backend = "838748224880771087";

// Newest first, as the rows are.
std::vector<std::string> loadedIDs(const MessagesViewModel& viewModel) {
  std::vector<std::string> ids;
  for (const auto& message : viewModel.messageList().messages()) ids.push_back(message->id());
  return ids;
}

// The page requests the service received, as "limit=..&before=.." query texts.
std::vector<std::string> pageQueries(HistoryWorld& world, const std::string& channelID) {
  // The queries are kept in order of arrival and as they were sent, so a test can check the number
  // of pages and the cursor of each.
  std::vector<std::string> queries;
  for (const auto& request : world.service.rest().requests()) {
    // Other requests to the same service, and pages of other channels, are left out of the count.
    if (request.method == "GET" && request.decodedApiPath() == QString::fromStdString("channels/" + channelID + "/messages"))
      queries.push_back(request.rawQuery().toStdString());
  }
  return queries;
}

class HistoryLoadingTest : public ::testing::Test {
 protected:
  // The view is not made to appear here: the channel selection alone starts the first fetch in
  // these tests.
  void SetUp() override { viewModel.attach(world.state, *world.relay, world.services); }

  // Returns at once when nothing is being fetched. This works because a fetch is marked as running
  // before the call that starts it returns; otherwise a test could go on before its page had come.
  // The result is false when ten seconds pass without an end.
  bool idle() {
    return waitUntil([&] { return !viewModel.fetching(); }, std::chrono::seconds(10));
  }

  // Outlives the view model, which is attached to its state and services.
  HistoryWorld world;
  MessagesViewModel viewModel;
};

TEST_F(HistoryLoadingTest, PagesOfFiftyGoBackUntilAShortPageReachesTheTop) {
  // With the two demo messages there are 112: two full pages of 50 and a last one of 12. The short
  // page is what shows that the top is reached.
  world.fileMessages(frontend, "452441250201731074", 110);
  std::vector<std::string> newestFirst;
  // The service lists its messages oldest first, so each is put in front to get the order of the
  // rows.
  for (const auto& message : world.service.model().messages(frontend))
    newestFirst.insert(newestFirst.begin(), std::string(message.at("id").as_string()));
  ASSERT_EQ(newestFirst.size(), 112u);

  world.selectChannel(frontend);
  EXPECT_TRUE(viewModel.fetching()) << "a change of channel fetches the first page";
  ASSERT_TRUE(idle());
  EXPECT_EQ(viewModel.messageList().size(), 50u);
  EXPECT_FALSE(viewModel.reachedTop());
  EXPECT_EQ(world.state.loadingState(), LoadingState::messageLoad);

  viewModel.fetchMoreMessages();
  ASSERT_TRUE(idle());
  EXPECT_EQ(viewModel.messageList().size(), 100u);
  EXPECT_FALSE(viewModel.reachedTop());

  viewModel.fetchMoreMessages();
  ASSERT_TRUE(idle());
  EXPECT_TRUE(viewModel.reachedTop());
  EXPECT_EQ(loadedIDs(viewModel), newestFirst);
  // The first request has no cursor. The later ones ask for what lies before the oldest loaded
  // message, at index 49 and then 99.
  EXPECT_EQ(pageQueries(world, frontend),
            (std::vector<std::string>{"limit=50", "limit=50&before=" + newestFirst[49], "limit=50&before=" + newestFirst[99]}));
  EXPECT_TRUE(viewModel.messageList().flagsAt(111).dayDivider) << "the oldest row shows its day once at the top";
}

TEST_F(HistoryLoadingTest, ANewFetchDropsTheRunningOnesPageButItsArrivalStillEndsTheStartUp) {
  world.fileMessages(frontend, "452441250201731074", 3);
  world.selectChannel(frontend);
  ASSERT_TRUE(idle());
  const std::vector<std::string> firstPage = loadedIDs(viewModel);

  // The next fetch is answered late, with a page the history must never show.
  world.service.rest().script("GET", QStringLiteral("channels/*/messages"),
                              fakeservice::HttpReply{.body = QByteArray::fromStdString(boost::json::serialize(
                                                         world.renderedPage(frontend, {firstPage[0]}))),
                                                     .delay = std::chrono::milliseconds(400)},
                              1);
  // Put back by hand, so that the arrival of a page can be seen as a change of phase.
  world.state.setLoadingState(LoadingState::initial);
  world.service.rest().clearRequests();
  // With no rows left the next fetch has no cursor and asks for the newest page again, which makes
  // the result comparable with firstPage.
  viewModel.messages()->clear();
  viewModel.fetchMoreMessages();
  // The delayed reply is given once, to the first matching request. The second fetch must not
  // start before that request has arrived, or it could take the delayed reply itself.
  ASSERT_TRUE(world.service.rest().waitForRequests(1)) << "the late one is the first to arrive";
  viewModel.fetchMoreMessages();
  ASSERT_TRUE(idle());
  EXPECT_EQ(loadedIDs(viewModel), firstPage);
  // The second page has already moved the phase on. After this reset only the late page can do so,
  // and that is how the test knows it has arrived.
  world.state.setLoadingState(LoadingState::initial);

  ASSERT_TRUE(waitUntil([&] { return world.state.loadingState() == LoadingState::messageLoad; }))
      << "the late page still ends the start-up phase";
  EXPECT_EQ(loadedIDs(viewModel), firstPage) << "the late page is dropped";
  EXPECT_FALSE(viewModel.fetching());
}

// There are 62 messages, so 50 rows are loaded and 12 are left for one more page.
TEST_F(HistoryLoadingTest, PlaceholderRowsAskForAPageAndLeavingTheViewCancelsIt) {
  world.fileMessages(frontend, "452441250201731074", 60);
  world.selectChannel(frontend);
  ASSERT_TRUE(idle());
  world.service.rest().clearRequests();
  world.state.setLoadingState(LoadingState::initial);

  viewModel.setPlaceholderInView(true);
  EXPECT_TRUE(viewModel.fetching());
  viewModel.setPlaceholderInView(false);
  EXPECT_FALSE(viewModel.fetching()) << "leaving cancels";
  // The view model ignores the page it cancelled, but its arrival still moves the phase on. That
  // makes the phase a sign that the reply has been handled, and the row count can be checked.
  ASSERT_TRUE(waitUntil([&] { return world.state.loadingState() == LoadingState::messageLoad; }));
  EXPECT_EQ(viewModel.messageList().size(), 50u) << "the cancelled page is dropped";

  // Still in view while a fetch runs: nothing more; the placeholder standing above new rows asks again.
  viewModel.setPlaceholderInView(true);
  ASSERT_TRUE(idle());
  EXPECT_EQ(viewModel.messageList().size(), 62u);
  EXPECT_TRUE(viewModel.reachedTop());
  // The placeholder is still marked as in view, so the reached top is what stops another fetch.
  viewModel.placeholderStillInView();
  EXPECT_FALSE(viewModel.fetching()) << "no paging past the top";
  // The cancelled fetch and the one that brought the last 12 messages. The first page is not
  // counted, since the requests were cleared after it.
  EXPECT_EQ(pageQueries(world, frontend).size(), 2u);
}

TEST_F(HistoryLoadingTest, ALoneSurrogateOrAStickerOfAFormatItDoesNotNameCostsNoMessageOfThePage) {
  const std::vector<std::string> filed = world.fileMessages(frontend, "452441250201731074", 3);
  boost::json::array page = world.renderedPage(frontend, {filed[2], filed[1], filed[0]});
  // The @lone@ and @high@ marks stand in for single halves of a surrogate pair, which cannot be
  // put into a UTF-8 string here. They are swapped for the JSON escapes after the page is
  // serialized.
  page[0].as_object()["content"] = "@lone@ after an emoji \xF0\x9F\x98\x80@high@, swapped @lone@@high@";
  page[1].as_object()["sticker_items"] = boost::json::array{{{"id", "749054660769218631"}, {"name", "gif"}, {"format_type", 4}}};
  // The escapes as the service writes a text cut inside a pair of UTF-16 units.
  QByteArray body = QByteArray::fromStdString(boost::json::serialize(page));
  body.replace("@lone@", "\\udc00").replace("@high@", "\\ud800");
  world.service.rest().script("GET", QStringLiteral("channels/*/messages"), fakeservice::HttpReply{.body = body}, 1);

  test::CapturedLog log;
  world.selectChannel(frontend);
  ASSERT_TRUE(idle());
  EXPECT_FALSE(viewModel.loadError()) << log.text();
  ASSERT_EQ(loadedIDs(viewModel), (std::vector<std::string>{filed[2], filed[1], filed[0]}));
  const auto messages = viewModel.messageList().messages();
  // The UTF-8 form of the replacement character U+FFFD.
  const std::string r = "\xEF\xBF\xBD";
  // Each half becomes one replacement character. The last two stand low before high, which is not
  // a valid pair, so they give two characters and not one. The whole emoji before them is
  // untouched.
  EXPECT_EQ(messages[0]->content(), r + " after an emoji \xF0\x9F\x98\x80" + r + ", swapped " + r + r);
  ASSERT_TRUE(messages[1]->sticker_items().has_value());
  ASSERT_EQ(messages[1]->sticker_items()->size(), 1u);
  EXPECT_EQ(messages[1]->sticker_items()->front().format_type, ambrell::StickerFormat::unknown);
  // The format is reported as unknown, but the number from the service is kept.
  EXPECT_EQ(messages[1]->sticker_items()->front().format_type.rawValue(), 4);
  EXPECT_FALSE(log.contains("failed")) << log.text();
}

TEST_F(HistoryLoadingTest, AFailedPageShowsTheBarWhoseRetryHidesItAtOnce) {
  // The failure is scripted for one request, so the retry below gets the service's real page.
  world.service.rest().script("GET", QStringLiteral("channels/*/messages"), fakeservice::HttpReply::error(500, 0, "500: Internal"), 1);
  world.selectChannel(frontend);
  ASSERT_TRUE(idle());
  EXPECT_TRUE(viewModel.loadError());
  EXPECT_TRUE(viewModel.showingInfoBar());
  ASSERT_TRUE(viewModel.infoBarData());
  EXPECT_EQ(viewModel.infoBarData()->message, "**Messages failed to load**");
  EXPECT_EQ(viewModel.infoBarData()->buttonLabel, "Try again");
  EXPECT_EQ(viewModel.infoBarData()->buttonIcon, "arrow.clockwise");
  EXPECT_EQ(viewModel.infoBarData()->colorRole, "danger");
  // A failed page ends the start-up phase just as a loaded one does, so the app does not stay in
  // it.
  EXPECT_EQ(world.state.loadingState(), LoadingState::messageLoad);
  EXPECT_TRUE(viewModel.messageList().empty());

  viewModel.runInfoBarAction();
  // Checked before events are processed again, so the bar must go when the retry starts and not
  // when its page arrives.
  EXPECT_FALSE(viewModel.showingInfoBar()) << "a retry hides a load failure's bar at once";
  EXPECT_FALSE(viewModel.loadError());
  ASSERT_TRUE(idle());
  EXPECT_EQ(viewModel.messageList().size(), 2u);
  EXPECT_FALSE(viewModel.showingInfoBar());
}

TEST_F(HistoryLoadingTest, ACancelledFailureChangesNothing) {
  world.selectChannel(frontend);
  ASSERT_TRUE(idle());
  // The delay leaves time to cancel while the reply is still on its way.
  world.service.rest().script("GET", QStringLiteral("channels/*/messages"),
                              fakeservice::HttpReply{.status = 500, .delay = std::chrono::milliseconds(100)}, 1);
  world.state.setLoadingState(LoadingState::initial);
  test::CapturedLog log;
  viewModel.fetchMoreMessages();
  viewModel.cancelFetch();
  // The cancelled failure changes no state that could be waited for, so the log line is the sign
  // that it has come back. Draining the events then lets anything still queued run before the
  // checks.
  ASSERT_TRUE(waitUntil([&] { return log.contains("Response status code not 2xx"); })) << "the failure came back";
  test::drainEvents();
  EXPECT_FALSE(viewModel.loadError());
  EXPECT_FALSE(viewModel.showingInfoBar());
  // Unlike a cancelled page that loads, a cancelled failure leaves the phase alone.
  EXPECT_EQ(world.state.loadingState(), LoadingState::initial);
}

TEST_F(HistoryLoadingTest, WithoutAChannelAFetchChangesNothing) {
  world.service.rest().clearRequests();
  viewModel.fetchMoreMessages();
  EXPECT_FALSE(viewModel.fetching());
  // A request sent by mistake would arrive later, so pending events are run before the service is
  // asked.
  test::drainEvents();
  EXPECT_TRUE(world.service.rest().requests().empty());
}

TEST_F(HistoryLoadingTest, AChangeOfChannelRefetchesButKeepsTheComposersState) {
  world.selectChannel(frontend);
  ASSERT_TRUE(idle());
  // A draft, a file and a reply target are set up in the first channel to see which of them follow
  // the move.
  viewModel.setNewMessage(QStringLiteral("draft"));
  viewModel.setAttachments({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  viewModel.replyTo(QString::fromStdString(viewModel.messageList().at(0)->id()));
  ASSERT_TRUE(viewModel.replying());

  // Created after the first selection, so that one is not in the count.
  QSignalSpy shown(&viewModel, &MessagesViewModel::channelShown);
  world.selectChannel(backend);
  EXPECT_EQ(shown.count(), 1);
  // The old rows go as soon as the channel changes, before the new page is there, so they are
  // never shown under the other channel.
  EXPECT_TRUE(viewModel.messageList().empty());
  EXPECT_FALSE(viewModel.reachedTop());
  EXPECT_EQ(viewModel.lastSentTyping(), QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
  ASSERT_TRUE(idle());
  EXPECT_EQ(viewModel.messageList().size(), 4u);
  EXPECT_EQ(viewModel.newMessage(), "draft");
  EXPECT_EQ(viewModel.attachments().size(), 1);
  // The reply target belongs to the channel it was made in: it waits there.
  EXPECT_FALSE(viewModel.replying());

  // The same channel again, or one that only got a new topic, is no change.
  const std::size_t requests = pageQueries(world, backend).size();
  ambrell::Channel sameChannel = *world.state.serverCtx()->channel();
  sameChannel.topic = "a new topic";
  // The same id and name with another topic: neither a fetch nor a signal may follow.
  world.state.serverCtx()->setChannel(sameChannel);
  EXPECT_FALSE(viewModel.fetching());
  // A rename is a change.
  sameChannel.name = "backend-renamed";
  world.state.serverCtx()->setChannel(sameChannel);
  EXPECT_TRUE(viewModel.fetching());
  ASSERT_TRUE(idle());
  // One request more for both calls together, so the new topic did not send one.
  EXPECT_EQ(pageQueries(world, backend).size(), requests + 1);

  // No channel: the rows stay, without their separators.
  world.state.serverCtx()->setChannel(std::nullopt);
  EXPECT_EQ(viewModel.messageList().size(), 4u);
  EXPECT_EQ(viewModel.messageList().flagsAt(0).gap, 0);
  EXPECT_EQ(shown.count(), 2) << "only the move to backend and its rename";

  // Each move reports the channel it opened: the demo channels carry no nsfw field.
  std::vector<std::pair<QString, AnalyticsProperties>> opened;
  for (const auto& event : world.analyticsClient.events()) {
    if (event.name == "channel_opened") opened.emplace_back(std::get<QString>(event.properties.at("channel_id")), event.properties);
  }
  // The first selection, the move to backend and the rename. The new topic and the missing channel
  // report nothing.
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0].first, frontend);
  EXPECT_EQ(opened[1].first, backend);
  // The missing field is reported as the text "false", not left out. The type is sent as text too.
  EXPECT_EQ(opened[1].second.at("channel_is_nsfw"), AnalyticsValue(QStringLiteral("false")));
  EXPECT_EQ(opened[1].second.at("channel_type"), AnalyticsValue(QStringLiteral("0")));
}

TEST_F(HistoryLoadingTest, TheStartUpPhaseReturningToTheGatewayRefetchesOnlyWhenIdle) {
  world.selectChannel(frontend);
  ASSERT_TRUE(idle());
  const std::size_t requests = pageQueries(world, frontend).size();
  // The return to this phase empties the rows and starts a fetch within the call.
  world.state.setLoadingState(LoadingState::gatewayConn);
  EXPECT_TRUE(viewModel.messageList().empty());
  EXPECT_TRUE(viewModel.fetching());
  // The phase has to leave gatewayConn to be able to return to it. That return finds the fetch
  // still running, and the repeated call after it is no change, so neither adds a request.
  world.state.setLoadingState(LoadingState::initial);
  world.state.setLoadingState(LoadingState::gatewayConn);
  world.state.setLoadingState(LoadingState::gatewayConn);
  ASSERT_TRUE(idle());
  // Gives a second request time to show up before the requests are counted.
  test::drainEvents();
  EXPECT_EQ(pageQueries(world, frontend).size(), requests + 1) << "not while a fetch runs, nor for the same phase again";
  EXPECT_EQ(viewModel.messageList().size(), 2u);
}

}  // namespace
}  // namespace tarnwick
