/*
 * Tests how CachedState takes in READY events and created messages, with records built in memory
 * and no socket. Small builder functions make guilds, members, channels and users; ready() joins
 * them into one event, which configure() applies, and appendOrReplace() then takes single
 * messages. The tests read the cache's public containers afterwards. Some call configure() twice
 * on one cache, because what a second READY keeps and what it replaces differs from container to
 * container.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ambrell/gateway/CachedState.h"
#include "AmbrellCore/coding/JSONDecoder.h"
#include "tests/support/MessageJSON.h"

using namespace ambrell;

namespace {

constexpr const char* kAccount = "100";

PreloadedGuild guild(const std::string& id, const std::string& name = "guild") {
  PreloadedGuild preloaded;
  preloaded.id = id;
  preloaded.properties.id = id;
  preloaded.properties.name = name;
  return preloaded;
}

Member member(std::optional<std::string> userID, std::string nick = {}) {
  Member record;
  record.user_id = std::move(userID);
  record.nick = std::move(nick);
  return record;
}

Channel dm(const std::string& id) { return Channel{.id = id, .type = ChannelType::dm}; }

User user(const std::string& id, const std::string& username) {
  return User{.id = id, .username = username, .discriminator = "0"};
}

// The two lists are parallel: mergedMembers[i] holds the members of guilds[i], and their lengths
// may differ. The event is value-initialized, so what a test does not set stays at its default.
ReadyEvt ready(std::vector<PreloadedGuild> guilds, std::vector<std::vector<Member>> mergedMembers) {
  ReadyEvt event{};
  event.user.id = kAccount;
  event.guilds = std::move(guilds);
  event.merged_members = std::move(mergedMembers);
  return event;
}

// The overrides are raw JSON text, so the ids need quotation marks of their own to be decoded as
// strings.
std::shared_ptr<Message> message(const std::string& id, const std::string& channelID) {
  return JSONDecoder().decode<std::shared_ptr<Message>>(
      tarnwick::test::messageJSON({{"id", "\"" + id + "\""}, {"channel_id", "\"" + channelID + "\""}}));
}

TEST(CachedState, ANewCacheIsEmpty) {
  const CachedState cache;
  EXPECT_TRUE(cache.guilds.empty());
  EXPECT_TRUE(cache.members.empty());
  EXPECT_TRUE(cache.dms.empty());
  EXPECT_TRUE(cache.users.empty());
  EXPECT_FALSE(cache.user.has_value());
}

TEST(CachedState, ReadyFindsTheAccountsOwnMemberInTheListAtItsGuildsPosition) {
  // The account is only in the second list; in the third, a member whose nested user is the account
  // but who carries no user id is not taken for it, while the later one with the id is.
  Member nestedOnly = member(std::nullopt, "nested");
  nestedOnly.user = user(kAccount, "me");
  ReadyEvt event = ready({guild("1"), guild("2"), guild("3")},
                         {{member("7")}, {member("8"), member(kAccount, "in two")}, {nestedOnly, member(kAccount, "in three")}});
  CachedState cache;
  cache.configure(event);

  // Guild 1 has a list, but it holds only member 7, so no entry is made for it. That leaves the
  // entries of guilds 2 and 3, while all three guilds are cached.
  ASSERT_EQ(cache.members.size(), 2u);
  EXPECT_FALSE(cache.members.contains("1"));
  EXPECT_EQ(cache.members.at("2").nick, "in two");
  EXPECT_EQ(cache.members.at("3").nick, "in three");
  EXPECT_EQ(cache.user->id, kAccount);
  EXPECT_EQ(cache.guilds.size(), 3u);
}

TEST(CachedState, MemberListsThatDoNotMatchTheGuildsAreHandledByPosition) {
  struct Case {
    const char* name;
    std::vector<std::vector<Member>> lists;
    std::vector<std::string> expectedMemberGuilds;
  };
  const std::vector<Case> cases = {
      // The trailing guild has no list: its entry from the first READY stays.
      {"shorter than the guilds", {{member(kAccount)}}, {"1", "2"}},
      // A list beyond the last guild belongs to none and is skipped.
      {"longer than the guilds", {{member(kAccount)}, {member(kAccount)}, {member(kAccount)}}, {"1", "2"}},
      // The account left the second guild's member list: its entry goes.
      {"account no longer listed", {{member(kAccount)}, {member("7")}}, {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CachedState cache;
    // The first READY gives both guilds an entry, so each case shows what the second one does to
    // entries that already exist.
    cache.configure(ready({guild("1"), guild("2")}, {{member(kAccount)}, {member(kAccount)}}));
    cache.configure(ready({guild("1"), guild("2")}, c.lists));
    std::vector<std::string> memberGuilds;
    for (const auto& [id, record] : cache.members) memberGuilds.push_back(id);
    // The comparison is ordered, so it also needs members to iterate with guild 1 before guild 2.
    EXPECT_EQ(memberGuilds, c.expectedMemberGuilds);
  }
}

TEST(CachedState, ASecondReadyMergesGuildsAndUsersButReplacesDirectMessagesAndTheAccount) {
  CachedState cache;
  ReadyEvt first = ready({guild("1", "old name"), guild("2")}, {});
  first.private_channels = {dm("50"), dm("51")};
  first.users = {user("7", "first"), user("8", "eight"), user("7", "later")};
  first.user.username = "before";
  cache.configure(first);
  EXPECT_EQ(cache.users.at("7").username, "later") << "a later duplicate replaces an earlier one";

  // Guild 2 and user 8 are missing here and must survive, while channels 50 and 51 are missing too
  // and must go.
  ReadyEvt second = ready({guild("1", "new name")}, {});
  second.private_channels = {dm("52")};
  second.users = {user("7", "again")};
  second.user.username = "after";
  cache.configure(second);

  EXPECT_EQ(cache.guilds.size(), 2u) << "a guild the new READY does not list stays";
  EXPECT_EQ(cache.guilds.at("1").properties.name, "new name");
  ASSERT_EQ(cache.dms.size(), 1u);
  EXPECT_EQ(cache.dms[0].id, "52");
  EXPECT_EQ(cache.user->username, "after");
  EXPECT_EQ(cache.users.size(), 2u);
  EXPECT_EQ(cache.users.at("7").username, "again");
}

TEST(CachedState, ACreatedMessageBecomesTheLastMessageOfItsCachedDirectMessageOnly) {
  CachedState cache;
  ReadyEvt event = ready({}, {});
  Channel first = dm("50");
  first.last_message_id = "1";
  first.name = "first";
  // Two channels share id 51, so the test can tell an update of the first match from an update of
  // every match.
  event.private_channels = {first, dm("51"), dm("51")};
  cache.configure(event);

  cache.appendOrReplace(*message("900", "51"));
  ASSERT_EQ(cache.dms.size(), 3u);
  EXPECT_EQ(cache.dms[0].last_message_id, "1");
  EXPECT_EQ(cache.dms[0].name, "first");
  EXPECT_EQ(cache.dms[1].last_message_id, "900");
  EXPECT_EQ(cache.dms[2].last_message_id, std::nullopt) << "only the first channel with the id";

  // A guild channel's message changes nothing, and neither does one on an empty list.
  const std::vector<Channel> before = cache.dms;
  // Channel 77 is not among the cached direct messages, so the three last message ids must equal
  // the snapshot taken just before.
  cache.appendOrReplace(*message("901", "77"));
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(cache.dms[i].last_message_id, before[i].last_message_id);
  CachedState empty;
  empty.appendOrReplace(*message("902", "51"));
  EXPECT_TRUE(empty.dms.empty());
}

}  // namespace
