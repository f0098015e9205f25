// The session seam of the view models against the service double: each event they react to comes out
// of the relay as its own signal with the record they read, no other event does, and the session
// reader says what the session holds now.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Ambrell/gateway/DiscordGateway.h"
#include "app/core/GatewayEventRelay.h"
#include "app/core/SessionReader.h"
#include "tests/app/shell/ServiceDoubleInUse.h"
#include "tests/support/AppTestServices.h"
#include "tests/support/EventLoop.h"

namespace tarnwick {
namespace {

// The demo world's "backend" and "frontend" channels of one guild, two of its users, and another guild.
constexpr const char* kBackend = "838748224880771087";
constexpr const char* kFrontend = "838748476539011088";
constexpr const char* kMira = "452441250201731074";
constexpr const char* kJonas = "382138004275331075";
constexpr const char* kWeekendHikers = "734379009638531093";
constexpr const char* kToken = "relay-token-Vn41";

// Turns each relayed event into one line of text, in order of arrival, so that comparing a list of
// strings checks the kind of event, its fields and its order at once. The service double is a base
// class and therefore exists before `services` is built and outlives it.
class SessionSeam : public ::testing::Test, protected test::ServiceDoubleInUse {
 protected:
  void SetUp() override {
    ASSERT_TRUE(started) << service.errorString().toStdString();
    GatewayEventRelay& relay = services.relay;
    // Each connection below keeps its own copy of this lambda, because the local one is gone when
    // SetUp returns. The copies hold only the fixture's pointer.
    const auto add = [this](std::string line) { relayed.push_back(std::move(line)); };
    QObject::connect(&relay, &GatewayEventRelay::messageCreated, [add](const auto& message) {
      add("created " + message->channel_id() + " " + message->author().id + " " + message->content());
    });
    // An update without content is written as "-", which keeps it apart from an update to an empty
    // text.
    QObject::connect(&relay, &GatewayEventRelay::messageUpdated, [add](const ambrell::PartialMessage& partial) {
      add("updated " + partial.channel_id + " " + partial.id + " " + partial.content.value_or("-"));
    });
    QObject::connect(&relay, &GatewayEventRelay::messageDeleted, [add](const ambrell::MessageDelete& deletion) {
      add("deleted " + deletion.channel_id + " " + deletion.id);
    });
    QObject::connect(&relay, &GatewayEventRelay::messagesBulkDeleted, [add](const ambrell::MessageDeleteBulk& deletion) {
      std::string line = "bulk " + deletion.channel_id;
      for (const std::string& id : deletion.id) line += " " + id;
      add(line);
    });
    // The time differs from run to run, so only whether one is set goes into the line.
    QObject::connect(&relay, &GatewayEventRelay::typingStarted, [add](const ambrell::TypingStart& notice) {
      add("typing " + notice.channel_id + " " + notice.user_id + (notice.timestamp > 0 ? " at" : " never"));
    });
    QObject::connect(&relay, &GatewayEventRelay::userReady, [add](const ambrell::CurrentUser& user) {
      add("ready " + user.id);
    });
    QObject::connect(&relay, &GatewayEventRelay::resumed, [add] { add("resumed"); });
    // An absent `unavailable` counts as false, so the guild is then taken as left for good.
    QObject::connect(&relay, &GatewayEventRelay::guildDeleted, [add](const ambrell::GuildUnavailable& guild) {
      add("guild gone " + guild.id + (guild.unavailable.value_or(false) ? " for now" : " for good"));
    });
  }

  // Connecting finishes while the event loop runs, so this waits for it; false means that the wait
  // ran out.
  bool signIn() {
    services.gateway.connect(ambrell::Secret(kToken));
    return test::waitUntil([&] { return services.gateway.connected(); });
  }

  // Runs `act`, then has a marker message posted in "frontend" and waits for it: everything `act`
  // caused has been relayed by then. Returns what was relayed before the marker.
  std::vector<std::string> relayedBy(const std::function<void()>& act) {
    // Drops what came before, such as the "ready" line of the test's first sign-in, so that only
    // lines arriving from here on are returned.
    relayed.clear();
    act();
    service.world().postMessage({.channel_id = kFrontend, .author_id = kMira, .content = "marker"});
    const std::string marker = std::string("created ") + kFrontend + " " + kMira + " marker";
    // Relies on events arriving in the order in which the service sent them. If the marker does
    // not come, the returned text matches no expected list, so even a row that expects nothing
    // fails.
    if (!test::waitUntil([&] { return !relayed.empty() && relayed.back() == marker; })) return {"no marker"};
    relayed.pop_back();
    return relayed;
  }

  // Returns the id the service gave the message. The id is copied into a string of its own, as the
  // reply it is read from is a temporary.
  std::string postedID(const char* channel, const char* author, const char* content) {
    return std::string(
        service.world().postMessage({.channel_id = channel, .author_id = author, .content = content}).at("id").as_string());
  }

  test::AppTestServices services;
  std::vector<std::string> relayed;
};

TEST_F(SessionSeam, EachEventTheViewsReactToHasItsSignalWithTheRecordTheyRead) {
  ASSERT_TRUE(signIn());
  const std::string first = postedID(kBackend, kJonas, "first");
  const std::string second = postedID(kBackend, kJonas, "second");
  const std::string third = postedID(kBackend, kJonas, "third");
  const std::string b = std::string(kBackend) + " ";
  // The three posts above were made without running the event loop, so their lines arrive during
  // this call, after its clear(). Taking them here keeps them out of the first row's result.
  ASSERT_EQ(relayedBy([] {}), (std::vector<std::string>{"created " + b + kJonas + " first", "created " + b + kJonas + " second",
                                                         "created " + b + kJonas + " third"}));

  struct Row {
    const char* name;
    std::function<void()> act;
    std::vector<std::string> relayed;
  };
  // The rows run in this order on one session and build on each other: `first` is edited before
  // the bulk deletion removes it, and `second` is deleted on its own beforehand. The lambdas refer
  // to the local ids and must not outlive this test.
  const std::vector<Row> rows = {
      {"a new message, whole", [&] { service.world().postMessage({.channel_id = kBackend, .author_id = kJonas, .content = "hi"}); },
       {"created " + b + kJonas + " hi"}},
      {"an edit, with its channel and id", [&] { service.world().editMessage(kBackend, first, "first, edited"); },
       {"updated " + b + first + " first, edited"}},
      {"a deletion", [&] { service.world().deleteMessage(kBackend, second); }, {"deleted " + b + second}},
      {"a bulk deletion, each id", [&] { service.world().deleteMessages(kBackend, {first, third}); },
       {"bulk " + b + first + " " + third}},
      {"a typing notice, with who and when", [&] { service.world().startTyping(kBackend, kMira); },
       {"typing " + b + kMira + " at"}},
      {"an outage of a guild", [&] { service.world().removeGuild(kWeekendHikers, true); },
       {std::string("guild gone ") + kWeekendHikers + " for now"}},
      {"a guild left", [&] { service.world().removeGuild(kWeekendHikers, false); },
       {std::string("guild gone ") + kWeekendHikers + " for good"}},
      {"a read marker: no signal", [&] { service.world().ackMessage(kBackend, third); }, {}},
      {"a presence: no signal", [&] { service.world().setPresence(kMira, "idle"); }, {}},
      {"a new session, for its user", [&] { ASSERT_TRUE(signIn()); }, {"ready " + service.model().accountOf(kToken)}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The whole lists are compared, so an extra line fails as much as a missing one; an empty list
    // demands silence up to the marker.
    EXPECT_EQ(relayedBy(row.act), row.relayed);
  }
}

TEST_F(SessionSeam, TheReaderSaysWhoIsSignedInAndWhatTheyLastReadAsTheSessionChanges) {
  // One reader is held through sign-in and sign-out, so its answers must come from the session's
  // present state and not from the moment it was obtained.
  const SessionReader& session = services.relay.session();
  int readStateChanges = 0;
  QObject::connect(&session, &SessionReader::readStateChanged, [&] { ++readStateChanges; });
  EXPECT_EQ(session.currentUserID(), std::nullopt);
  EXPECT_EQ(session.lastReadID(kBackend), std::nullopt);

  ASSERT_TRUE(signIn());
  EXPECT_EQ(session.currentUserID(), service.model().accountOf(kToken));
  EXPECT_TRUE(session.connected());
  EXPECT_FALSE(session.users().empty());

  const std::string read = postedID(kBackend, kJonas, "read me");
  // Signing in and posting may already have raised the signal, so the wait is for a rise above
  // this count, taken just before the read marker is sent.
  const int before = readStateChanges;
  service.world().ackMessage(kBackend, read);
  ASSERT_TRUE(test::waitUntil([&] { return readStateChanges > before; }));
  EXPECT_EQ(session.lastReadID(kBackend), read);
  // A channel that the session does not know has no value at all, rather than an empty id.
  EXPECT_EQ(session.lastReadID("no-such-channel"), std::nullopt);

  // Nothing is awaited after this call: the user and the read markers must be gone as soon as it
  // returns.
  services.gateway.disconnect();
  EXPECT_EQ(session.currentUserID(), std::nullopt);
  EXPECT_EQ(session.lastReadID(kBackend), std::nullopt);
}

}  // namespace
}  // namespace tarnwick
