/*
 * Drives a ServerViewModel against a signed-in demo session and a fake gateway, and checks what it
 * leaves in the session's ServerContext, its channel list and the recorded analytics events.
 * Setting a guild and calling appear() fills in guild, roles, member and permissions; the channel
 * follows once the loading state is gatewayConn, so tests that look at the channel set that state
 * by hand. ServerViewTest works on the demo world as it comes, while the ServerViewWorld tests
 * change a world first and then move it into their own session. Gateway messages arrive through
 * the event loop, hence the waits and drains before results are read.
 */
#include <boost/json.hpp>

#include <gtest/gtest.h>

#include "app/core/ServerContext.h"
#include "app/navigation/AllPermissions.h"
#include "app/navigation/ChannelOrder.h"
#include "app/navigation/ServerViewModel.h"
#include "tests/app/navigation/DemoSession.h"
#include "tests/fakeservice/gateway/Opcodes.h"
#include "tests/support/CheckedModel.h"

namespace tarnwick {
namespace {

using LoadingState = UIState::LoadingState;

// The members depend on each other in the order they are declared: the view is built on the
// session's services and the checker on the view's channel list. They all exist before SetUp runs,
// so here the view is older than the sign-in; the ServerViewWorld tests build theirs after it.
class ServerViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.signIn()); }

  ServerContext& context() { return *session.state.serverCtx(); }
  std::optional<std::string> channelName() {
    return context().channel() ? context().channel()->name : std::optional<std::string>("<none>");
  }
  QString guildID(const std::string& name) { return QString::fromStdString(session.guildNamed(name).id); }
  // Counts the subscribe frames the fake gateway has received since the session began, so expected
  // numbers are running totals. A frame still on its way is not counted; wait for it first.
  std::size_t subscriptions() { return session.service.gateway().framesWithOp(fakeservice::opcode::subscribeGuildEvents).size(); }

  test::DemoSession session;
  ServerViewModel view{session.services};
  test::CheckedModel checked{*view.channelList()};
};

TEST_F(ServerViewTest, ABootstrapDuringStartUpChoosesTheChannelOnlyOnceTheSessionIsReady) {
  view.setGuildID(guildID("Tarnwick Developers"));
  view.appear();
  const auto& guild = session.guildNamed("Tarnwick Developers");
  ASSERT_TRUE(context().guild());
  EXPECT_EQ(context().guild()->id, guild.id);
  EXPECT_EQ(context().roles().size(), 3u);
  ASSERT_TRUE(context().member());
  // The guild has three roles, but the member carries one of them, so the full permissions below
  // cannot be put down to a member who holds them all.
  EXPECT_EQ(context().member()->roles, std::vector<std::string>{"838761814425731091"});
  EXPECT_EQ(context().basePermissions(), allPermissions) << "the signed-in user owns this guild";
  // The guild is complete at this point and only the channel is held back, because the loading
  // state has not been set to gatewayConn yet.
  EXPECT_FALSE(context().channel());

  const auto events = session.events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].first, "guild_viewed");
  EXPECT_EQ(events[0].second, (QVariantMap{{"guild_id", guildID("Tarnwick Developers")},
                                                   {"guild_is_boosted", true},
                                                   {"guild_num_channels", qlonglong(9)}}));

  // Nothing is called on the view here: the change of state alone has to make it choose the
  // channel it held back.
  session.state.setLoadingState(LoadingState::gatewayConn);
  // The first channel of the channel order that is not a category.
  EXPECT_EQ(channelName(), "announcements");
  // The automatic choice is stored too, under "lastCh." and the guild's id, just as a choice made
  // by hand would be.
  EXPECT_EQ(session.preferences.value("lastCh." + guildID("Tarnwick Developers")).toString(),
            QString::fromStdString(context().channel()->id));
  EXPECT_EQ(session.state.loadingState(), LoadingState::gatewayConn) << "the history's first fetch ends the start-up";
  EXPECT_TRUE(view.showsHistory());

  // In a guild of someone else's: the @everyone role's permissions, no boosts.
  view.setGuildID(guildID("Weekend Hikers"));
  EXPECT_EQ(context().basePermissions().rawValue, uint64_t{1071698660929});
  EXPECT_EQ(session.events().back().second.value("guild_is_boosted"), false);
}

TEST_F(ServerViewTest, TheRememberedChannelComesBackEvenWhenItIsACategory) {
  session.state.setLoadingState(LoadingState::gatewayConn);
  const auto& guild = session.guildNamed("Tarnwick Developers");
  // Must be written before the guild is set, since the stored id is read when the guild is opened.
  // The automatic choice would pass over a category such as "Voice"; the remembered one does not.
  session.preferences.setValue("lastCh." + QString::fromStdString(guild.id),
                               QString::fromStdString(test::DemoSession::channelNamed(guild, "Voice").id));
  view.setGuildID(guildID("Tarnwick Developers"));
  view.appear();
  EXPECT_EQ(channelName(), "Voice");

  // Picking another one remembers it; a remembered id that is gone falls back to the first channel.
  view.channelList()->select(QString::fromStdString(test::DemoSession::channelNamed(guild, "backend").id));
  // Going to another guild and back opens the first one afresh. Setting the id it already has
  // would not show whether the choice was remembered.
  view.setGuildID(guildID("Weekend Hikers"));
  EXPECT_EQ(channelName(), "general");
  view.setGuildID(guildID("Tarnwick Developers"));
  EXPECT_EQ(channelName(), "backend");
  // No channel has the id 404. It replaces the stored "backend", so getting "announcements" below
  // proves the fallback and not a leftover choice.
  session.preferences.setValue("lastCh." + QString::fromStdString(guild.id), QStringLiteral("404"));
  view.setGuildID(guildID("Weekend Hikers"));
  view.setGuildID(guildID("Tarnwick Developers"));
  EXPECT_EQ(channelName(), "announcements");
}

TEST(ServerViewWorld, AGuildWithNothingToSelectEndsTheStartUpItself) {
  auto world = fakeservice::ServiceModel::demo();
  for (auto& guild : world.guilds()) {
    if (guild.properties.at("name") != "Board Game Night") continue;
    // Every channel of this one guild becomes type 4, which leaves the automatic choice without a
    // candidate. The other guilds keep their channels.
    for (auto& channel : guild.channels) channel["type"] = 4;
  }
  test::DemoSession session(std::move(world));
  ASSERT_TRUE(session.signIn());
  ServerViewModel view(session.services);
  test::CheckedModel checked(*view.channelList());
  session.state.setLoadingState(LoadingState::gatewayConn);
  view.setGuildID(QString::fromStdString(session.guildNamed("Board Game Night").id));
  view.appear();
  EXPECT_FALSE(session.state.serverCtx()->channel());
  // With a channel, the state stays at gatewayConn until the history's first fetch. Without one
  // there is no history to do that, so the view has to move the state on itself or the start-up
  // would never end.
  EXPECT_EQ(session.state.loadingState(), LoadingState::messageLoad);
  EXPECT_FALSE(view.showsHistory());
  EXPECT_FALSE(view.emptyStateIsDirectMessages());
  EXPECT_EQ(view.channelTitle(), "No Channel");
}

TEST_F(ServerViewTest, TheDirectMessageListIsThePseudoGuildWithEveryPermission) {
  session.state.setLoadingState(LoadingState::gatewayConn);
  view.setGuildID(guildID("Tarnwick Developers"));
  view.appear();
  // Taken before the switch, to be compared afterwards: the pseudo-guild replaces guild, roles and
  // permissions but leaves the member alone.
  const auto member = context().member();

  view.setGuildID(QStringLiteral("@me"));
  ASSERT_TRUE(context().guild());
  EXPECT_EQ(context().guild()->id, "@me");
  EXPECT_EQ(context().guild()->properties.name, "DMs");
  // The pseudo-guild's channels are the session's cached conversations, so both counts must agree.
  EXPECT_EQ(context().guild()->channels.size(), session.gateway.cache().dms.size());
  EXPECT_TRUE(context().roles().empty());
  EXPECT_EQ(context().basePermissions(), allPermissions);
  EXPECT_EQ(context().member()->debugDescription(), member->debugDescription()) << "the previous guild's member stays";
  EXPECT_TRUE(view.emptyStateIsDirectMessages());
  EXPECT_EQ(view.paneTitle(), session.localizer.text("dm"));

  // The newest conversation is chosen; the event names it.
  const auto newest = discordSorted(session.gateway.cache().dms).front();
  ASSERT_TRUE(context().channel());
  EXPECT_EQ(context().channel()->id, newest.id);
  const auto events = session.events();
  // The first event is the guild_viewed of the guild opened before, so the direct messages' event
  // is at index 1.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].first, "dm_list_viewed");
  EXPECT_EQ(events[1].second, (QVariantMap{{"channel_id", QString::fromStdString(newest.id)},
                                                   {"channel_type", qlonglong(newest.type.rawValue())}}));
  // Its title is made of the recipients the session knows.
  EXPECT_FALSE(view.channelTitle().isEmpty());
  EXPECT_NE(view.channelTitle(), "No Channel");
}

// A server may be named "DMs": it shows its own channels and name, not the direct messages.
TEST(ServerViewWorld, AServerNamedDMsIsAServer) {
  auto world = fakeservice::ServiceModel::demo();
  for (auto& guild : world.guilds()) {
    // Renamed before the session takes the world, so the name is there from the first bootstrap
    // on. Direct messages have to be recognised by the id "@me", since the name "DMs" no longer
    // tells them apart.
    if (guild.properties.at("name") == "Weekend Hikers") guild.properties["name"] = "DMs";
  }
  test::DemoSession session(std::move(world));
  ASSERT_TRUE(session.signIn());
  ServerViewModel view(session.services);
  test::CheckedModel checked(*view.channelList());
  session.state.setLoadingState(LoadingState::gatewayConn);
  const auto& guild = session.guildNamed("DMs");
  view.setGuildID(QString::fromStdString(guild.id));
  view.appear();
  EXPECT_EQ(view.paneTitle(), "DMs");
  EXPECT_FALSE(view.emptyStateIsDirectMessages());
  ASSERT_TRUE(session.state.serverCtx()->channel());
  EXPECT_EQ(session.state.serverCtx()->channel()->id, test::DemoSession::channelNamed(guild, "general").id);
  EXPECT_EQ(session.events().back().first, "guild_viewed");
  int conversations = 0;
  for (int row = 0; row < view.channelList()->rowCount(); ++row) {
    const QString id = view.channelList()->index(row).data(ChannelListModel::ChannelIDRole).toString();
    // Each comparison adds 0 or 1, so the total is the number of rows that show a direct
    // conversation.
    for (const auto& dm : session.gateway.cache().dms) conversations += id == QString::fromStdString(dm.id);
  }
  // Guards the next check: an empty list would also contain no conversations.
  EXPECT_GT(view.channelList()->rowCount(), 0);
  EXPECT_EQ(conversations, 0);
}

TEST(ServerViewWorld, AnEmptyDirectMessageListShowsItsEmptyStateAndReportsNoChannel) {
  auto world = fakeservice::ServiceModel::demo();
  world.privateChannels().clear();
  test::DemoSession session(std::move(world));
  ASSERT_TRUE(session.signIn());
  ServerViewModel view(session.services);
  test::CheckedModel checked(*view.channelList());
  session.state.setLoadingState(LoadingState::gatewayConn);
  view.setGuildID(QStringLiteral("@me"));
  view.appear();
  EXPECT_EQ(session.state.loadingState(), LoadingState::messageLoad);
  EXPECT_FALSE(view.showsHistory());
  EXPECT_TRUE(view.emptyStateIsDirectMessages());
  const auto events = session.events();
  ASSERT_EQ(events.size(), 1u);
  // The event is sent even without a conversation and keeps both keys, with an empty id and the
  // type 1.
  EXPECT_EQ(events[0].second, (QVariantMap{{"channel_id", QString()}, {"channel_type", qlonglong(1)}}));
}

TEST_F(ServerViewTest, GuildsAreSubscribedOnceAndRenamingBootstrapsAgain) {
  view.setGuildID(guildID("Tarnwick Developers"));
  view.appear();
  view.setGuildID(guildID("Weekend Hikers"));
  view.setGuildID(guildID("Tarnwick Developers"));
  // Three openings of two guilds must give two frames. Waiting for the second and then draining
  // gives a third, unwanted frame time to turn up before the count.
  ASSERT_TRUE(session.service.gateway().waitForFrame(fakeservice::opcode::subscribeGuildEvents, 2));
  test::drainEvents();
  EXPECT_EQ(subscriptions(), 2u);
  EXPECT_EQ(session.eventNames(), (std::vector<QString>{"guild_viewed", "guild_viewed", "guild_viewed"}));

  // News of the same guild (its channels, say) are no new guild; a new name is.
  auto* guild = session.service.model().guild(guildID("Tarnwick Developers").toStdString());
  // A copy, so the rename below changes what is dispatched and not the guild in the fake service's
  // model.
  auto properties = guild->properties;
  session.service.gateway().dispatch("GUILD_UPDATE", properties);
  properties["name"] = "Tarnwick Core";
  session.service.gateway().dispatch("GUILD_UPDATE", properties);
  // The unchanged update was dispatched first, so once the new name shows, that one has been
  // handled as well.
  ASSERT_TRUE(test::waitUntil([&] { return view.paneTitle() == "Tarnwick Core"; }));
  // Three openings and one rename make four. A fifth event would mean that the unchanged update
  // had bootstrapped the guild too.
  EXPECT_EQ(session.events().size(), 4u);
  EXPECT_EQ(context().guild()->properties.name, "Tarnwick Core");
  test::drainEvents();
  EXPECT_EQ(subscriptions(), 2u);
}

TEST_F(ServerViewTest, ConnectionBanner) {
  EXPECT_FALSE(view.bannerShown()) << "connected and reachable";
  int changes = 0;
  QObject::connect(&view, &ServerViewModel::connectionChanged, [&] { ++changes; });
  session.network->set(false);
  ASSERT_TRUE(test::waitUntil([&] { return view.bannerShown(); }));
  // Asks for at least one signal, not exactly one, because the number of notifications is not part
  // of what is promised.
  EXPECT_GT(changes, 0);
  EXPECT_EQ(view.bannerText(), "No network connectivity");
  EXPECT_EQ(view.bannerSymbol(), "bolt.horizontal.fill");
  EXPECT_FALSE(view.bannerReachable());
}

TEST_F(ServerViewTest, TypingNoticesAreKeptWhileThePaneIsOnScreen) {
  const auto& guild = session.guildNamed("Weekend Hikers");
  const std::string channel = test::DemoSession::channelNamed(guild, "general").id;
  const std::string other = "452441250201731074";
  // No guild is set: being on screen is enough for notices to be kept, whatever channel they
  // belong to.
  view.appear();
  session.service.world().startTyping(channel, other);
  ASSERT_TRUE(test::waitUntil([&] { return context().typingStarted().contains(channel); }));
  EXPECT_EQ(context().typingStarted().at(channel).size(), 1u);
  session.service.world().startTyping(channel, session.service.model().currentUserID());
  view.disappear();
  session.service.world().startTyping(channel, "616965341184131077");
  // The clock moves before the events are drained. The first notice reaches its nine seconds and
  // goes, while one wrongly accepted during the drain would start its own nine seconds then and
  // still be listed.
  session.typingTimers.advance(std::chrono::seconds(9));
  test::drainEvents();
  // at() throws for an unknown channel, so this also relies on the channel keeping its entry when
  // its last notice is removed.
  EXPECT_TRUE(context().typingStarted().at(channel).empty()) << "removed after the pane went; nothing new kept";
}

}  // namespace
}  // namespace tarnwick
