// How each dispatch event changes the session's state, and how it is then handed on.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "AmbrellCore/util/Base64.h"
#include "tests/Ambrell/gateway/GatewayHarness.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/MessageJSON.h"

using namespace ambrell;
using namespace tarnwick::test;

namespace {

using Deliveries = std::vector<std::string>;

// These ids are tied to the READY fixture: the first is its account, the second its first direct
// message, and the third must not be one of its direct messages. A changed fixture needs them
// changed too.
constexpr const char* kReadyAccount = "562607161344000001";
constexpr const char* kFirstDM = "816641055129600047";
constexpr const char* kGuildChannel = "1015591993344000007";

// What an event yields when it touches neither presences, read markers nor folders. The cache is
// announced first, so a handler of the event already finds the updated cache.
const Deliveries kCacheThenEvent = {"cache", "event"};

// A read marker's last message id as it is held: text, or a number shown with a leading "#".
std::optional<std::string> lastMessage(const ReadStateEntry& entry) {
  // An entry without a message id gives nullopt. A held number 5 gives "#5" and a held text "5"
  // gives "5", so a test notices when the form changes.
  if (!entry.last_message_id) return std::nullopt;
  return (entry.last_message_id->isNumber() ? "#" : "") + entry.last_message_id->stringValue();
}

std::string readyFixture() { return readFixture("gateway/ready-user.json"); }

// The READY fixture's payload with a change made to it.
std::string changedReady(const std::function<void(boost::json::object&)>& change) {
  // The fixture is a whole frame, but only its "d" object is changed and returned. The result
  // therefore belongs in dispatch("READY", ...), while the unchanged fixture goes to receive().
  boost::json::object frame = boost::json::parse(readyFixture()).as_object();
  change(frame.at("d").as_object());
  return boost::json::serialize(frame.at("d"));
}

std::string messageIn(const std::string& channelID, const std::string& id) {
  return messageJSON({{"id", "\"" + id + "\""}, {"channel_id", "\"" + channelID + "\""}});
}

Discord::UserSettings settingsWithStatus(const std::string& status, const std::string& customText) {
  Discord::UserSettings settings;
  settings.mutable_status()->mutable_status()->set_value(status);
  settings.mutable_status()->mutable_custom_status()->set_text(customText);
  return settings;
}

// A session that has received the READY fixture, with the deliveries so far forgotten.
struct ReadySession : GatewayHarness {
  // Connecting and READY record deliveries of their own; clearing them here keeps them out of what
  // a test compares. The events list is not cleared, so it already holds READY when a test begins.
  ReadySession() {
    connectAndHello();
    receive(readyFixture());
    deliveries.clear();
  }
  // The deliveries of one event.
  Deliveries deliver(const std::string& event, const std::string& data) {
    // Cleared before the event, so the result lists only what this one caused, in order. Calling
    // dispatch() directly instead lets deliveries add up.
    deliveries.clear();
    dispatch(event, data);
    return deliveries;
  }
  Deliveries deliver(const std::string& event, const boost::json::object& data) {
    return deliver(event, boost::json::serialize(data));
  }
};

TEST(DiscordGatewayEvents, ReadyFillsTheCacheReadStateOwnPresenceAndFolders) {
  GatewayHarness harness;
  harness.connectAndHello();
  harness.deliveries.clear();
  harness.receive(readyFixture());
  // The order matters to handlers: presences, read markers and folders are announced before the
  // cache, and the event comes last, when all of them can be read.
  EXPECT_EQ(harness.deliveries, (Deliveries{"connected", "presences", "readState", "guildFolders", "cache", "event"}));
  ASSERT_EQ(harness.events.size(), 1u);
  const auto& ready = std::get<GatewayIncoming::UserReady>(harness.events[0]).value;

  const DiscordGateway& gateway = *harness.gateway;
  const CachedState& cache = gateway.cache();
  ASSERT_TRUE(cache.user.has_value());
  EXPECT_EQ(cache.user->id, kReadyAccount);
  EXPECT_EQ(cache.guilds.size(), ready.guilds.size());
  for (const auto& guild : ready.guilds) EXPECT_TRUE(cache.guilds.contains(guild.id)) << guild.id;
  EXPECT_EQ(cache.members.size(), ready.guilds.size());
  EXPECT_EQ(cache.members.at(ready.guilds[0].id).nick, "mira (physics)");
  for (const auto& [guildID, member] : cache.members) EXPECT_EQ(member.user_id, kReadyAccount) << guildID;
  ASSERT_EQ(cache.dms.size(), 3u);
  EXPECT_EQ(cache.dms[0].id, kFirstDM);
  EXPECT_EQ(cache.users.size(), 4u);
  EXPECT_TRUE(cache.users.contains("341912951193600005"));

  ASSERT_EQ(gateway.readState().size(), 5u);
  const ReadStateEntry& marker = gateway.readState().at("1015591993344000010");
  EXPECT_EQ(lastMessage(marker), "1173593102745600053");
  EXPECT_EQ(marker.mention_count, 2);

  ASSERT_EQ(gateway.presences().size(), 1u) << "only the account's own, from its settings";
  const Presence& own = gateway.presences().at(kReadyAccount);
  // The own presence is built from the settings in READY. Their status serves both as the overall
  // status and as the desktop client's, and the custom status text becomes the state of a single
  // activity.
  EXPECT_EQ(own.status, PresenceStatus::dnd);
  EXPECT_EQ(own.client_status, (PresenceClientStatus{.desktop = PresenceStatus::dnd}));
  ASSERT_EQ(own.activities.size(), 1u);
  EXPECT_EQ(own.activities[0].state, "exam week, back on friday");

  // Only the first item has an id, a name and a color; the other two leave them unset and hold one
  // guild each. The order of the items counts in the comparison.
  const std::vector<GuildFolderItem> folders = {
      {.id = "2815619223", .name = "Study", .guild_ids = {"1015060230222131221", "1026534353167208489"}, .color = 5793266},
      {.guild_ids = {"1042287413612585010"}},
      {.guild_ids = {"1100873225463455764"}},
  };
  EXPECT_EQ(gateway.guildFolders(), folders);

  // The same values through the property system, as views read them.
  EXPECT_EQ(gateway.property("cache").value<CachedState>().guilds.size(), cache.guilds.size());
  EXPECT_EQ(gateway.property("guildFolders").value<std::vector<GuildFolderItem>>(), folders);
  EXPECT_EQ(gateway.property("presences").value<IDMap<Presence>>(), gateway.presences());
  EXPECT_TRUE(gateway.property("connected").toBool());
}

TEST(DiscordGatewayEvents, ReadyTakesOnlyAMemberNamedByItsUserIDAsTheAccountsOwn) {
  // The first guild's record names the account only through its nested user.
  const std::string data = changedReady([](boost::json::object& ready) {
    // This is the first record in the first guild's list. Without its user_id that guild gets no
    // entry, although the nested user has the account's id, so the cache ends with one entry fewer
    // than there are guilds.
    boost::json::object& member = ready.at("merged_members").as_array()[0].as_array()[0].as_object();
    member.erase("user_id");
    member["user"] = {{"id", kReadyAccount}, {"username", "mira.k"}, {"discriminator", "0"}};
  });
  GatewayHarness harness;
  harness.connectAndHello();
  harness.dispatch("READY", data);
  const CachedState& cache = harness.gateway->cache();
  const auto& ready = std::get<GatewayIncoming::UserReady>(harness.events.at(0)).value;
  EXPECT_FALSE(cache.members.contains(ready.guilds[0].id));
  EXPECT_EQ(cache.members.size(), ready.guilds.size() - 1);
}

TEST(DiscordGatewayEvents, MessagesInCachedDirectMessagesBecomeTheirLastMessage) {
  ReadySession session;
  EXPECT_EQ(session.deliver("MESSAGE_CREATE", messageIn(kFirstDM, "1180000000000000001")), kCacheThenEvent);
  const CachedState& cache = session.gateway->cache();
  EXPECT_EQ(cache.dms[0].last_message_id, "1180000000000000001");
  EXPECT_EQ(cache.dms[1].last_message_id, "1168519672627200051");

  // The guild channel is not a cached direct message: the first one keeps the id from the step
  // before, but the cache is still announced and the event still handed on.
  EXPECT_EQ(session.deliver("MESSAGE_CREATE", messageIn(kGuildChannel, "1180000000000000002")), kCacheThenEvent);
  EXPECT_EQ(cache.dms[0].last_message_id, "1180000000000000001");
  ASSERT_TRUE(std::holds_alternative<GatewayIncoming::MessageCreate>(session.events.back()));
  EXPECT_EQ(std::get<GatewayIncoming::MessageCreate>(session.events.back()).value->id(), "1180000000000000002");
}

TEST(DiscordGatewayEvents, AnAcknowledgementMovesTheReadMarkerAndKeepsTheRest) {
  ReadySession session;
  // A copy, not a reference: the acknowledgement changes this very entry, and a reference would
  // compare it with itself.
  const ReadStateEntry before = session.gateway->readState().at("1015591993344000010");
  EXPECT_EQ(session.deliver("MESSAGE_ACK", R"({"message_id":"1180000000000000003","channel_id":"1015591993344000010","version":9})"),
            (Deliveries{"readState", "cache", "event"}));
  const ReadStateEntry& after = session.gateway->readState().at("1015591993344000010");
  EXPECT_EQ(lastMessage(after), "1180000000000000003");
  // The acknowledgement carries neither a mention count nor a pin time, so both must keep READY's
  // values; only the message id moves.
  EXPECT_EQ(after.mention_count, 2);
  EXPECT_EQ(after.last_pin_timestamp, before.last_pin_timestamp);

  // A marker the service sent as a number holds the acknowledged id as text.
  session.dispatch("MESSAGE_ACK", R"({"message_id":"1180000000000000004","channel_id":"1040959143936000032","version":10})");
  EXPECT_EQ(lastMessage(session.gateway->readState().at("1040959143936000032")), "1180000000000000004");

  session.dispatch("MESSAGE_ACK", R"({"message_id":"77","channel_id":"999","version":11})");
  // There was no marker for channel 999, so one is created from the acknowledgement alone, with
  // the channel's id as its own and the other fields left unset.
  const ReadStateEntry& fresh = session.gateway->readState().at("999");
  EXPECT_EQ(fresh.id, "999");
  EXPECT_EQ(lastMessage(fresh), "77");
  EXPECT_FALSE(fresh.mention_count.has_value());
  EXPECT_FALSE(fresh.last_pin_timestamp.has_value());
}

TEST(DiscordGatewayEvents, PresencesComeFromTheSupplementWithFriendsWinningThenFromUpdates) {
  CapturedLog log(Logger::Level::debug);
  ReadySession session;
  // User 7 appears twice, as idle in a guild's list and as dnd among the friends, and must end as
  // dnd. User 8 appears only in the second guild's list and is taken from there. With the
  // account's own presence that makes three.
  EXPECT_EQ(session.deliver("READY_SUPPLEMENTAL", R"({"merged_presences":{
      "guilds":[[{"user_id":"7","status":"idle","client_status":{"web":"idle"},"activities":[]}],
                [{"user_id":"8","status":"online","client_status":{},"activities":[]}]],
      "friends":[{"user_id":"7","status":"dnd","client_status":{"mobile":"dnd"},"activities":[]}]}})"),
            (Deliveries{"presences", "cache", "event"}));
  // A reference to the session's live presences, so the checks after each later PRESENCE_UPDATE
  // see the new state through it.
  const auto& presences = session.gateway->presences();
  EXPECT_EQ(presences.size(), 3u) << "the account's own presence stays";
  EXPECT_EQ(presences.at("7").status, PresenceStatus::dnd);
  EXPECT_EQ(presences.at("8").status, PresenceStatus::online);

  session.dispatch("PRESENCE_UPDATE", R"({"user":{"id":"8"},"guild_id":"1","status":"idle",
      "activities":[{"name":"Chess","type":0,"created_at":5}],"client_status":{"desktop":"idle"}})");
  EXPECT_EQ(presences.at("8").status, PresenceStatus::idle);
  ASSERT_EQ(presences.at("8").activities.size(), 1u);
  EXPECT_TRUE(log.contains("Updating presence user.id=8")) << log.text();
  session.dispatch("PRESENCE_UPDATE", R"({"user":{"id":"8"},"status":"idle","activities":[],"client_status":{}})");
  EXPECT_TRUE(presences.at("8").activities.empty()) << "an empty list clears the activities";
}

TEST(DiscordGatewayEvents, AUserUpdateReplacesTheAccount) {
  ReadySession session;
  EXPECT_EQ(session.deliver("USER_UPDATE", R"({"id":"562607161344000001","username":"mira.renamed","discriminator":"0",
      "mfa_enabled":true,"email":null})"),
            kCacheThenEvent);
  EXPECT_EQ(session.gateway->cache().user->username, "mira.renamed");
  EXPECT_FALSE(session.gateway->cache().user->bio.has_value()) << "the whole record is replaced";
}

TEST(DiscordGatewayEvents, AWholeUserSettingsMessageSetsTheOwnPresenceAndTheFolders) {
  ReadySession session;
  Discord::UserSettings settings = settingsWithStatus("dnd", "brb");
  GuildFolder& folder = *settings.mutable_guildfolders()->add_folders();
  // Numbers in the settings become text in the folder item: folder id -5 reads "-5" and guild id 7
  // reads "7". The name and color are not given and stay unset.
  folder.mutable_id()->set_value(-5);
  folder.add_guild_ids(7);
  EXPECT_EQ(session.deliver("USER_SETTINGS_PROTO_UPDATE", settingsUpdate(settings)),
            (Deliveries{"presences", "guildFolders", "cache", "event"}));

  const Presence& own = session.gateway->presences().at(kReadyAccount);
  EXPECT_EQ(own.status, PresenceStatus::dnd);
  ASSERT_EQ(own.activities.size(), 1u);
  EXPECT_EQ(own.activities[0].name, "Custom Status");
  EXPECT_EQ(own.activities[0].state, "brb");
  EXPECT_EQ(session.gateway->guildFolders(), (std::vector<GuildFolderItem>{{.id = "-5", .guild_ids = {"7"}}}));
}

// Each case stops at a different step of reading an update: the partial flag, the settings type,
// the Base64 text or the message inside it. Whichever it is, the presence and the folders stay as
// READY left them.
TEST(DiscordGatewayEvents, SettingsThatCannotBeAppliedChangeNothingAndAreLogged) {
  struct Case {
    const char* name;
    boost::json::object update;
    const char* logged;
  };
  const Discord::UserSettings online = settingsWithStatus("online", "");
  boost::json::object invalidBase64 = settingsUpdate(online);
  invalidBase64["settings"].as_object()["proto"] = "not*base64";
  boost::json::object notAMessage = settingsUpdate(online);
  // These three bytes are encoded properly, so the Base64 step passes and it is the parsing of the
  // message that fails.
  notAMessage["settings"].as_object()["proto"] = encodeBase64(std::string("\x0a\x05\x08", 3));
  const std::vector<Case> cases = {
      {"partial", settingsUpdate(online, 1, true), "warning DiscordGateway: Cannot handle partial proto update yet"},
      {"another settings type", settingsUpdate(online, 2), "warning DiscordGateway: Parsing of proto type other than 1 not supported"},
      {"invalid Base64", invalidBase64, "error DiscordGateway: Proto decode error! Settings text of 10 characters is not valid Base64"},
      {"not a settings message", notAMessage, "error DiscordGateway: Proto decode error! Cannot read Discord.UserSettings from 3 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CapturedLog log;
    ReadySession session;
    const auto presences = session.gateway->presences();
    const auto folders = session.gateway->guildFolders();
    // An update that is not applied still announces the cache and hands the event on; the missing
    // "presences" and "guildFolders" show that neither was set.
    EXPECT_EQ(session.deliver("USER_SETTINGS_PROTO_UPDATE", c.update), kCacheThenEvent);
    EXPECT_EQ(session.gateway->presences(), presences);
    EXPECT_EQ(session.gateway->guildFolders(), folders);
    EXPECT_TRUE(log.contains(c.logged)) << log.text();
  }
}

TEST(DiscordGatewayEvents, SettingsBeforeAnyReadySetTheFoldersButNoPresence) {
  CapturedLog log;
  GatewayHarness harness;
  harness.connectAndHello();
  Discord::UserSettings settings = settingsWithStatus("idle", "");
  settings.mutable_guildfolders()->add_folders()->add_guild_ids(3);
  // No READY came, so the cache has no account whose id the presence could be stored under. That
  // part is logged and dropped, but the folders need no account and are set.
  harness.dispatch("USER_SETTINGS_PROTO_UPDATE", settingsUpdate(settings));
  EXPECT_TRUE(log.contains("error DiscordGateway: User ID is unset in cache!")) << log.text();
  EXPECT_TRUE(harness.gateway->presences().empty());
  EXPECT_EQ(harness.gateway->guildFolders(), (std::vector<GuildFolderItem>{{.guild_ids = {"3"}}}));
}

TEST(DiscordGatewayEvents, AGuildLeavesTheListWhenRemovedButNotDuringAnOutage) {
  ReadySession session;
  // A copy, because the guild is removed further down and a reference to its key would then
  // dangle.
  const std::string guildID = session.gateway->cache().guilds.begin()->first;
  const auto guildCount = session.gateway->cache().guilds.size();
  // With unavailable set to true the guild is only out of reach and stays in the list; the same
  // event without the flag, at the end of this test, removes it.
  EXPECT_EQ(session.deliver("GUILD_DELETE", R"({"id":")" + guildID + R"(","unavailable":true})"), kCacheThenEvent);
  EXPECT_EQ(session.gateway->cache().guilds.size(), guildCount);

  // An update replaces the properties of a cached guild and keeps its channels. For guild 31337,
  // which is not cached, it adds nothing.
  session.dispatch("GUILD_UPDATE", R"({"id":")" + guildID + R"(","name":"Renamed","owner_id":"1"})");
  EXPECT_EQ(session.gateway->cache().guilds.at(guildID).properties.name, "Renamed");
  EXPECT_FALSE(session.gateway->cache().guilds.at(guildID).channels.empty()) << "READY's channels stay";
  session.dispatch("GUILD_UPDATE", R"({"id":"31337","name":"Not joined","owner_id":"1"})");
  EXPECT_FALSE(session.gateway->cache().guilds.contains("31337"));

  session.dispatch("GUILD_DELETE", R"({"id":")" + guildID + R"("})");
  EXPECT_FALSE(session.gateway->cache().guilds.contains(guildID));
  EXPECT_TRUE(session.gateway->cache().members.contains(guildID)) << "the member record is left alone";
  EXPECT_EQ(session.gateway->cache().guilds.size(), guildCount - 1);
}

TEST(DiscordGatewayEvents, EventsThatChangeNothingStillAnnounceTheCacheOnceAndAreHandedOn) {
  ReadySession session;
  const std::size_t dms = session.gateway->cache().dms.size();
  const std::size_t guilds = session.gateway->cache().guilds.size();
  // The first two events describe a new direct message and a new guild, yet neither is added: the
  // counts at the end must equal those taken before the loop.
  const std::vector<std::pair<std::string, std::string>> events = {
      {"CHANNEL_CREATE", R"({"id":"5","type":1,"recipient_ids":["7"]})"},
      {"GUILD_CREATE", R"({"id":"6","name":"Joined","owner_id":"1"})"},
      {"RESUMED", "{}"},
      {"GUILD_INTEGRATIONS_UPDATE", R"({"guild_id":"9"})"},
      {"TYPING_START", R"({"channel_id":"5","user_id":"7","timestamp":1})"},
  };
  for (const auto& [name, data] : events) {
    SCOPED_TRACE(name);
    const auto before = session.events.size();
    EXPECT_EQ(session.deliver(name, data), kCacheThenEvent);
    EXPECT_EQ(session.events.size(), before + 1);
  }
  EXPECT_EQ(session.gateway->cache().dms.size(), dms);
  EXPECT_EQ(session.gateway->cache().guilds.size(), guilds);
}

TEST(DiscordGatewayEvents, TheEventHandedOnIsTheSocketsOwnSharedCopy) {
  ReadySession session;
  using SharedEvent = EventDispatch<GatewayIncoming::Data>::SharedEvent;
  // The socket's event as it publishes it to the session and to this handler alike.
  const void* published = nullptr;
  // Both handlers keep only the address. Equal addresses mean that the event went from the socket
  // to the application without being copied.
  session.gateway->socket()->onEvent.addSharedHandler([&](const SharedEvent& event) { published = event.get(); });
  const void* handedOn = nullptr;
  std::optional<std::string> usernameWhenHandedOn;
  session.gateway->onEvent.addSharedHandler([&](const SharedEvent& event) {
    handedOn = event.get();
    // Read inside the handler, since a check after dispatch() would not show whether the cache was
    // changed before or after the hand-over.
    usernameWhenHandedOn = session.gateway->cache().user->username;
  });

  session.dispatch("USER_UPDATE", R"({"id":"562607161344000001","username":"mira.renamed","discriminator":"0"})");
  ASSERT_NE(published, nullptr);
  EXPECT_EQ(handedOn, published);
  EXPECT_EQ(usernameWhenHandedOn, "mira.renamed") << "handed on after the cache applied it";
}

TEST(DiscordGatewayEvents, ASecondReadyStartsPresencesAndReadMarkersAfresh) {
  ReadySession session;
  // Adds a presence for user 8 and, in the next step, a marker for channel 999. The second READY
  // contains neither, so leftovers would show.
  session.dispatch("PRESENCE_UPDATE", R"({"user":{"id":"8"},"status":"idle","activities":[],"client_status":{}})");
  session.dispatch("MESSAGE_ACK", R"({"message_id":"77","channel_id":"999","version":10})");

  // The new session's settings are empty: online, no folders.
  session.dispatch("READY", changedReady([](boost::json::object& ready) {
    ready["user_settings_proto"] = "";
    // Replaces the fixture's five markers with one, which must stand alone afterwards: unlike
    // guilds and users in the cache, markers and presences are not merged with those held before.
    ready.at("read_state").as_object()["entries"] = boost::json::array{
        {{"id", "1015591993344000007"}, {"last_message_id", "1"}, {"mention_count", 0}}};
  }));
  const auto& presences = session.gateway->presences();
  ASSERT_EQ(presences.size(), 1u);
  const Presence& own = presences.at(kReadyAccount);
  EXPECT_EQ(own.status, PresenceStatus::online);
  EXPECT_EQ(own.client_status, (PresenceClientStatus{.desktop = PresenceStatus::online}));
  EXPECT_TRUE(own.activities.empty());
  EXPECT_TRUE(session.gateway->guildFolders().empty());
  ASSERT_EQ(session.gateway->readState().size(), 1u);
  EXPECT_TRUE(session.gateway->readState().contains("1015591993344000007"));
}

}  // namespace
