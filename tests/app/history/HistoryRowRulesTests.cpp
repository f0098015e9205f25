/*
 * Checks the rules that lay out history rows without a view or a service: when a row is compact,
 * which dividers and gaps it gets, which local day it belongs to and how much room the composer
 * needs. Several tests run a table of cases, and each case carries a name or its inputs, which are
 * printed when it fails. Messages come from makeMessage with just the fields a case cares about,
 * and times are counted from historyNoon. The day tests pass their time zone in, so the result
 * does not depend on the machine's own zone.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "app/history/HistoryRowRules.h"
#include "tests/app/history/TestMessages.h"

namespace tarnwick {
namespace {

using ambrell::MessageType;
using std::chrono::milliseconds;
using test::historyNoon;
using test::makeMessage;

// The earlier message keeps makeMessage's default time, which is noon, and the later one is placed
// at noon plus `after`. A negative `after` therefore puts the second message before the first.
struct ShrunkCase {
  const char* name;
  std::string prevAuthor;
  MessageType prevType;
  std::string author;
  MessageType type;
  milliseconds after;
  bool shrunk;
};

// The limit is exclusive: 399,900 ms still continues the group, 400,000 ms does not. A message
// dated 5 s before its predecessor continues it too, so a slightly wrong order of timestamps does
// not split a group. The type rule is not symmetric: a row may continue a reply, but a reply
// itself gets a full row.
TEST(HistoryRowRules, ACompactRowContinuesAnOrdinaryMessageOfItsAuthorWithin400Seconds) {
  const ShrunkCase cases[] = {
      {"399.9 s later", "10", MessageType::defaultMsg, "10", MessageType::defaultMsg, milliseconds(399'900), true},
      {"exactly 400 s later", "10", MessageType::defaultMsg, "10", MessageType::defaultMsg, milliseconds(400'000), false},
      {"earlier than prev", "10", MessageType::defaultMsg, "10", MessageType::defaultMsg, milliseconds(-5'000), true},
      {"another author", "10", MessageType::defaultMsg, "11", MessageType::defaultMsg, milliseconds(1'000), false},
      {"after a reply", "10", MessageType::reply, "10", MessageType::defaultMsg, milliseconds(1'000), true},
      {"a reply itself", "10", MessageType::defaultMsg, "10", MessageType::reply, milliseconds(1'000), false},
      {"after a system message", "10", MessageType::guildMemberJoin, "10", MessageType::defaultMsg, milliseconds(1'000), false},
      {"a system message", "10", MessageType::defaultMsg, "10", MessageType::chPinnedMsg, milliseconds(1'000), false},
      {"after an unknown kind", "10", MessageType(99), "10", MessageType::defaultMsg, milliseconds(1'000), false},
  };
  for (const ShrunkCase& c : cases) {
    const auto prev = makeMessage({.id = "1", .author = c.prevAuthor, .type = c.prevType});
    const auto later = makeMessage({.id = "2", .author = c.author, .type = c.type, .timestamp = historyNoon() + c.after});
    // The argument order matters: the row being judged comes first, the message above it second.
    EXPECT_EQ(messageIsShrunk(*later, *prev), c.shrunk) << c.name;
  }
}

struct FlagCase {
  const char* name;
  bool hasOlder;
  bool sameGroup;       // the older message is by the same author a second earlier
  bool otherDay;        // the older message lies on another local day
  HistoryRowContext context;
  // Compared as a whole, so a case also fails when a flag it does not name is set.
  HistoryRowFlags flags;
};

// The unread divider replaces the 14 point gap above a new group, while a continuation under it
// stays compact. Without a channel both the gap and the unread divider are dropped, but a change
// of day is still marked. A row with nothing older gets its day divider once reachedTop is set,
// since until then an older message of the same day may still be loaded.
TEST(HistoryRowRules, FlagsPlaceTheDividersAndGapsAboveEachRow) {
  const HistoryRowContext channel{.hasChannel = true};
  // The older message has ID 1, so reading up to it makes message 2 the first unread one. With 7,
  // neither row matches.
  const HistoryRowContext readUpToOlder{.hasChannel = true, .lastReadID = "1"};
  const HistoryRowContext readUpToOther{.hasChannel = true, .lastReadID = "7"};
  const FlagCase cases[] = {
      {"oldest row before the start is reached", false, false, false, channel, {}},
      {"oldest row once the start is reached", false, false, false, {.hasChannel = true, .reachedTop = true},
       {.dayDivider = true}},
      {"a new group", true, false, false, channel, {.gap = 14}},
      {"a continuation", true, true, false, channel, {.shrunk = true}},
      {"first unread after a new group", true, false, false, readUpToOlder, {.unreadDivider = true}},
      {"first unread continuation", true, true, false, readUpToOlder, {.shrunk = true, .unreadDivider = true}},
      {"read up to another message", true, false, false, readUpToOther, {.gap = 14}},
      {"no channel: no separators", true, false, false, {.lastReadID = "1"}, {}},
      {"no channel keeps the day divider", true, false, true, {}, {.dayDivider = true}},
      {"another day", true, false, true, channel, {.gap = 14, .dayDivider = true}},
  };
  for (const FlagCase& c : cases) {
    const auto older = makeMessage({.id = "1", .author = c.sameGroup ? "10" : "11"});
    const auto message = makeMessage({.id = "2", .author = "10", .timestamp = historyNoon() + std::chrono::seconds(1)});
    // The rule gets day numbers beside the messages, and here it matters just whether the two
    // differ. In the cases with another day the timestamps are still one second apart, so the
    // divider must come from the day numbers.
    const qint64 day = 2460432;
    EXPECT_EQ(historyRowFlags(*message, day, c.hasOlder ? older.get() : nullptr, c.otherDay ? day - 1 : day, c.context),
              c.flags)
        << c.name;
  }
}

TEST(HistoryRowRules, OnlyAMentionOfTheSignedInUserTintsTheRow) {
  const auto mentioning = makeMessage({.mentions = {"42"}});
  const auto other = makeMessage({.mentions = {"43"}});
  EXPECT_TRUE(historyRowFlags(*mentioning, 0, nullptr, 0, {.currentUserID = "42"}).mentioned);
  EXPECT_FALSE(historyRowFlags(*other, 0, nullptr, 0, {.currentUserID = "42"}).mentioned);
  EXPECT_FALSE(historyRowFlags(*mentioning, 0, nullptr, 0, {}).mentioned) << "no signed-in user yet";
}

TEST(HistoryRowRules, DaysFollowTheLocalMidnightOfTheZone) {
  const QTimeZone berlin("Europe/Berlin");
  ASSERT_TRUE(berlin.isValid());
  // 2024-05-01 21:59:59 and 22:00:00 UTC lie on either side of midnight in Berlin (UTC+2 in summer),
  // on the same day in UTC.
  const ambrell::Date beforeMidnight(std::chrono::seconds(1'714'600'799));
  const ambrell::Date afterMidnight(std::chrono::seconds(1'714'600'800));
  // Compares two results of localDay with each other, so the test does not depend on where the
  // count of days begins.
  EXPECT_EQ(localDay(afterMidnight, berlin), localDay(beforeMidnight, berlin) + 1);
  EXPECT_EQ(localDay(afterMidnight, QTimeZone::utc()), localDay(beforeMidnight, QTimeZone::utc()));
  // In winter Berlin is UTC+1: 2024-01-15 22:59:59 and 23:00:00 UTC.
  EXPECT_EQ(localDay(ambrell::Date(std::chrono::seconds(1'705'359'600)), berlin),
            localDay(ambrell::Date(std::chrono::seconds(1'705'359'599)), berlin) + 1);
}

TEST(HistoryRowRules, RememberedDayBoundsGiveTheSameDaysAcrossMidnightsAndClockChanges) {
  // Every 20 minutes from 2024-03-29 to 2024-04-02 UTC, back and forth: Berlin moves its clocks on
  // 2024-03-31, so one of these days is 23 hours long.
  const QTimeZone berlin("Europe/Berlin");
  // One object serves the whole loop, so the bounds it remembers from one moment are put to use on
  // the next. A new one for each step would have nothing remembered to get wrong.
  LocalDays days(berlin);
  const ambrell::Date start(std::chrono::seconds(1'711'670'400));
  for (int step = 0; step < 4 * 72; ++step) {
    // The first 144 steps take the even multiples 0, 2 to 286 going forward, the rest the odd ones
    // 287, 285 down to 1 going back. Each midnight is thus crossed in both directions, in strides
    // of 40 minutes.
    const int forthAndBack = step < 144 ? step * 2 : (4 * 72 - step) * 2 - 1;
    const ambrell::Date moment = start + std::chrono::minutes(20 * forthAndBack);
    ASSERT_EQ(days.dayOf(moment), localDay(moment, berlin)) << step;
  }
}

TEST(HistoryRowRules, TheBottomSpacerClearsATallComposerAndTheInfoBar) {
  struct Case {
    double inputHeight;
    bool infoBar;
    // The cases fit the height above 51 plus 24 for the info bar: 80 with the bar gives 29 + 24 =
    // 53, and 40 with the bar gives 0 + 24.
    double spacer;
  } const cases[] = {{0, false, 0}, {40, false, 0}, {51, false, 0}, {52, false, 1}, {80, true, 53}, {40, true, 24}};
  for (const Case& c : cases) {
    EXPECT_EQ(historyBottomSpacer(c.inputHeight, c.infoBar), c.spacer) << c.inputHeight << " " << c.infoBar;
    // Under the list's own 31 points, the newest message clears a composer's panel of any height.
    EXPECT_GE(31 + historyBottomClearance(c.inputHeight, c.infoBar), 24 + c.inputHeight);
  }
}

}  // namespace
}  // namespace tarnwick
