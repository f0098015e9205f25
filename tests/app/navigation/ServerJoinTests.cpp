/*
 * Tests the join dialog from the typed text to the lookup, the error and the analytics events,
 * using a demo session. join() sets the text, starts the lookup and waits until loading ends; the
 * tests then read the dialog's error key, the events in order and the invite requests that reached
 * the service. Text without a code ends with neither event nor request, while text with a code
 * gives three events whether or not the invite is found.
 */
#include <gtest/gtest.h>

#include "app/navigation/ServerJoinViewModel.h"
#include "tests/app/navigation/DemoSession.h"

namespace tarnwick {
namespace {

class ServerJoinTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
  // without being signed in.
  void SetUp() override { ASSERT_TRUE(session.signIn()); }

  // Types the text and presses the join button; waits for the lookup to end.
  void join(const QString& text) {
    dialog->setInvite(text);
    dialog->startJoin();
    // This also holds at once when startJoin had nothing to look up. A failed assertion leaves
    // just this helper, not the test that called it.
    ASSERT_TRUE(test::waitUntil([&] { return !dialog->loading(); }));
  }
  // Collects the invite lookups in the order received, leaving out the session's other requests.
  // The whole target is kept, with its escapes and query, so that tests can check how a code was
  // encoded.
  std::vector<QByteArray> inviteRequests() {
    std::vector<QByteArray> targets;
    for (const auto& request : session.service.rest().requests()) {
      if (request.apiPath().startsWith("invites/")) targets.push_back(request.target);
    }
    return targets;
  }
  const std::vector<QString> threeEvents{"invite_opened", "network_action_invite_resolve", "resolve_invite"};

  test::DemoSession session;
  // Held by pointer so that a test can destroy the dialog during a lookup. It is declared after
  // the session it uses and is therefore destroyed before it.
  std::unique_ptr<ServerJoinViewModel> dialog =
      std::make_unique<ServerJoinViewModel>(session.analytics, session.services.lookUpInvite());
};

TEST_F(ServerJoinTest, NothingToLookUpIsInvalidWithoutAnEventOrARequest) {
  for (const QString& text : {QString(), QStringLiteral("/"), QStringLiteral("///")}) {
    join(text);
    EXPECT_EQ(dialog->error(), "server.join.fieldHeader.invalid");
  }
  EXPECT_TRUE(session.events().empty());
  EXPECT_TRUE(inviteRequests().empty());
}

TEST_F(ServerJoinTest, AnUnknownCodeIsNotFoundAfterItsThreeEvents) {
  join(QStringLiteral("https://discord.gg/nope/"));
  EXPECT_EQ(dialog->error(), "server.join.fieldHeader.notFound");
  const auto events = session.events();
  // Asserted because the three events are indexed below.
  ASSERT_EQ(session.eventNames(), threeEvents);
  // The code has lost the link and the closing slash, while input_value in the later events keeps
  // the text exactly as typed.
  EXPECT_EQ(events[0].second, (QVariantMap{{"invite_code", "nope"}}));
  EXPECT_EQ(events[1].second, (QVariantMap{{"code", "nope"},
                                                   {"input_value", "https://discord.gg/nope/"},
                                                   {"location", "Join Guild"}}));
  EXPECT_EQ(events[2].second, (QVariantMap{{"code", "nope"},
                                                   {"input_value", "https://discord.gg/nope/"},
                                                   {"invite_type", "Server Invite"},
                                                   {"location", "Join Guild"},
                                                   {"resolved", false}}));
  EXPECT_EQ(inviteRequests(), std::vector<QByteArray>{"/api/v9/invites/nope?with_counts=true&with_expiration=true"});

  // Typing leaves the message as it is; spaces are a code of their own, sent as typed.
  dialog->setInvite(QStringLiteral("   "));
  EXPECT_EQ(dialog->error(), "server.join.fieldHeader.notFound");
  join(QStringLiteral("   "));
  EXPECT_EQ(inviteRequests().back(), "/api/v9/invites/%20%20%20?with_counts=true&with_expiration=true");
}

TEST_F(ServerJoinTest, AFoundInviteClearsTheErrorAndReportsItsInviterAndCounts) {
  // This failed lookup leaves an error behind, so the empty error after the next one shows that
  // success clears it.
  join(QStringLiteral("nope"));
  join(QStringLiteral("https://discord.com/invite/hikers2024"));
  EXPECT_EQ(dialog->error(), "");
  const auto events = session.events();
  // Three events per lookup: 0 to 2 belong to the failed one, 3 to 5 to the one that found the
  // invite.
  ASSERT_EQ(events.size(), 6u);
  const auto names = session.eventNames();
  EXPECT_EQ(std::vector<QString>(names.begin() + 3, names.end()), threeEvents);
  const QVariantMap resolved = events[5].second;
  EXPECT_EQ(resolved.value("resolved"), true);
  EXPECT_EQ(resolved.value("inviter_id"), "452441250201731074");
  EXPECT_EQ(resolved.value("code"), "hikers2024");
  // The type is checked apart from the value, because toLongLong would also convert an int or a
  // numeric string.
  EXPECT_EQ(resolved.value("size_total").metaType(), QMetaType::fromType<qint64>());
  EXPECT_GT(resolved.value("size_total").toLongLong(), 0);
  EXPECT_TRUE(resolved.contains("size_online"));
}

TEST_F(ServerJoinTest, TheCodeIsOnePathSegment) {
  // The typed ? and # become %3F and %23, so they stay inside the code's path segment and cannot
  // begin a query or fragment of their own.
  join(QStringLiteral("tarnwick-dev?with_counts=false#top"));
  EXPECT_EQ(inviteRequests(),
            std::vector<QByteArray>{"/api/v9/invites/tarnwick-dev%3Fwith_counts=false%23top?with_counts=true&with_expiration=true"});
  EXPECT_EQ(dialog->error(), "server.join.fieldHeader.notFound");

  // A dot segment would name another resource: not found, with no request.
  join(QStringLiteral("https://discord.gg/.."));
  EXPECT_EQ(dialog->error(), "server.join.fieldHeader.notFound");
  // The refused code still reports its three events, 3 + 3 = 6, but the request count stays at the
  // one from the first lookup.
  EXPECT_EQ(session.eventNames().size(), 6u);
  EXPECT_EQ(inviteRequests().size(), 1u);
}

TEST_F(ServerJoinTest, ALookupEndsAndReportsAfterTheDialogHasClosed) {
  dialog->setInvite(QStringLiteral("tarnwick-dev"));
  dialog->startJoin();
  // The lookup has to be still running here, or closing the dialog below would test nothing.
  EXPECT_TRUE(dialog->loading());
  dialog.reset();
  // With the dialog gone there is no loading flag to wait for, so the session's events tell when
  // the lookup has ended.
  ASSERT_TRUE(test::waitUntil([&] { return session.events().size() == 3; }));
  EXPECT_EQ(session.events()[2].second.value("resolved"), true);
  EXPECT_EQ(session.events()[2].second.value("input_value"), "tarnwick-dev");
}

}  // namespace
}  // namespace tarnwick
