/*
 * Covers guild, sticker, webhook and interaction calls whose answers need more than a
 * method-and-path check. Typed results are compared with the fake service's records or with
 * scripted JSON, and failures are checked by error kind and by the coding path that names the bad
 * element. The tests pin down how lists differ: channel lists keep a bad element as a failure in
 * its place, while roles and sticker packs fail as a whole. Further tests cover raw bytes, empty
 * successes, a call that sends nothing, and tokens kept out of the log.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>

#include "AmbrellCore/models/Sticker.h"
#include "AmbrellCore/rest/DiscordREST.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/EndpointRows.h"

using namespace ambrell;
using namespace tarnwick::test;
using fakeservice::HttpReply;
using ErrorKind = RequestError::Kind;

namespace {

// The type is a JSON value and not an int, so that a test can pass text such as "voice" and build
// a channel that does not decode.
boost::json::object channel(const char* id, boost::json::value type) {
  return {{"id", id}, {"type", std::move(type)}, {"name", std::string("channel ") + id}};
}

// The id is spliced into raw JSON text, so it must not contain quotes or backslashes. Apart from
// the id, packs are identical, which lets a test tell them apart by id alone.
boost::json::value pack(const char* id) {
  return boost::json::parse(std::string(R"({"id":")") + id +
                            R"(","stickers":[{"id":"7","name":"wave","format_type":1}],"name":"Greetings","sku_id":"8",)"
                            R"("description":"Hello there"})");
}

class GuildAndStickerEndpoints : public EndpointRowFixture {
 protected:
  // Refers into the service's model, which must hold at least one guild; copy what is to be
  // changed.
  const fakeservice::Guild& demoGuild() { return service.model().guilds().front(); }
  std::string demoGuildID() { return demoGuild().properties.at("id").as_string().c_str(); }
};

// Expected values are read from the model, so the test keeps working when the demo world changes.
// The decoded channel count must equal the stored count, which shows that no channel failed to
// decode. After the first call the requests pile up, hence last() in place of onlyRequest().
TEST_F(GuildAndStickerEndpoints, AGuildItsChannelsAndItsRolesReadTheServiceRecords) {
  const std::string id = demoGuildID();

  const Guild guild = await(rest.getGuild(id));
  EXPECT_EQ(guild.id, id);
  EXPECT_EQ(guild.name, demoGuild().properties.at("name").as_string().c_str());
  EXPECT_EQ(onlyRequest().target, QByteArray::fromStdString("/api/v9/guilds/" + id));

  const auto channels = await(rest.getGuildChannels(id));
  EXPECT_EQ(decodedElements(channels).size(), demoGuild().channels.size());
  EXPECT_EQ(service.rest().last()->target, QByteArray::fromStdString("/api/v9/guilds/" + id + "/channels"));

  const std::vector<Role> roles = await(rest.getGuildRoles(id));
  ASSERT_EQ(roles.size(), demoGuild().roles.size());
  EXPECT_EQ(roles.front().id, demoGuild().roles.front().at("id").as_string().c_str());
  EXPECT_EQ(service.rest().last()->target, QByteArray::fromStdString("/api/v9/guilds/" + id + "/roles"));

  const auto dms = await(rest.getDMs());
  EXPECT_EQ(decodedElements(dms).size(), service.model().privateChannels().size());
  EXPECT_EQ(service.rest().last()->method, "GET");
  EXPECT_EQ(service.rest().last()->target, "/api/v9/users/@me/channels");
}

TEST_F(GuildAndStickerEndpoints, AChannelThatDoesNotDecodeStaysInItsListAsAFailure) {
  // A kind given as text is a shape this client cannot read.
  const boost::json::array answer{channel("1", 0), channel("2", "voice"), channel("3", 2)};
  // Both calls return the same task type, so one loop can hold them to the same rules.
  const struct {
    const char* name;
    std::function<QCoro::Task<std::vector<DecodableThrowable<Channel>>>(DiscordREST&)> call;
  } lists[] = {
      {"getGuildChannels", [](DiscordREST& r) { return r.getGuildChannels("G"); }},
      {"getDMs", [](DiscordREST& r) { return r.getDMs(); }},
  };
  // Stays in force over the whole loop and answers the first call of each list.
  service.rest().script("GET", "**", HttpReply::json(200, answer));
  for (const auto& list : lists) {
    const auto channels = await(list.call(rest));
    // Three in, three out: the bad channel keeps index 1, and its error path "1/type" names that
    // same index. The size has to be asserted before the elements are indexed.
    ASSERT_EQ(channels.size(), 3u) << list.name;
    ASSERT_TRUE(channels[0].value()) << list.name;
    EXPECT_EQ(channels[0].value()->id, "1") << list.name;
    ASSERT_TRUE(channels[1].error()) << list.name;
    EXPECT_EQ(channels[1].error()->pathText(), "1/type") << list.name;
    ASSERT_TRUE(channels[2].value()) << list.name;
    EXPECT_EQ(channels[2].value()->id, "3") << list.name;

    // Only an answer that is no list at all fails the call.
    service.rest().script("GET", "**", HttpReply::json(200, boost::json::object{{"id", "1"}}), 1);
    // The object reply is scripted for one use and is spent by this call, so the next list gets
    // the three channels again.
    EXPECT_EQ(requestError(list.call(rest)).kind(), ErrorKind::jsonDecodingError) << list.name;
  }
}

// Unlike channels, roles are returned as plain values with no place for a failure, so one bad role
// loses the list.
TEST_F(GuildAndStickerEndpoints, AGuildOrARoleThatDoesNotDecodeFailsTheWholeCall) {
  // A copy, so the broken role added next does not reach the model.
  boost::json::array roles = demoGuild().roles;
  roles.emplace_back(boost::json::object{{"id", "1"}});
  service.rest().script("GET", "guilds/*/roles", HttpReply::json(200, roles));
  const RequestError roleError = requestError(rest.getGuildRoles(demoGuildID()));
  ASSERT_EQ(roleError.kind(), ErrorKind::jsonDecodingError);
  // The broken role was appended and so has the last index: with three demo roles the array grows
  // to four and the path is "3/name".
  EXPECT_EQ(roleError.decodingError()->pathText(), std::to_string(roles.size() - 1) + "/name");

  service.rest().script("GET", "guilds/*", HttpReply::json(200, boost::json::object{{"id", "1"}}));
  EXPECT_EQ(requestError(rest.getGuild("1")).kind(), ErrorKind::jsonDecodingError);
}

TEST_F(GuildAndStickerEndpoints, TheWidgetImageComesBackAsTheBytesThatCame) {
  // The start of a PNG: not JSON, not UTF-8, with a NUL byte.
  const QByteArray png("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff", 17);
  HttpReply image;
  image.headers = {{"Content-Type", "image/png"}};
  image.body = png;
  service.rest().script("GET", "guilds/*/widget.png", image);

  // The sample is 17 bytes long with its first NUL after eight, so treating the body as a C string
  // would cut it short, and decoding it as text would alter bytes such as 0x89.
  EXPECT_EQ(await(rest.getGuildWidgetImage("G")), png);
  EXPECT_EQ(onlyRequest().method, "GET");
  EXPECT_EQ(onlyRequest().target, "/api/v9/guilds/G/widget.png");

  // The later script takes over from the image reply. The status reported is the HTTP 403, not the
  // service's own code 50004 in the body.
  service.rest().script("GET", "guilds/*/widget.png", HttpReply::error(403, 50004, "Widget Disabled"));
  EXPECT_EQ(requestError(rest.getGuildWidgetImage("G")).statusCode(), 403);
}

// The call gives nullopt whether or not the client has a token and whether or not the secrets are
// filled, so callers must not read nullopt as a rejected password.
TEST_F(GuildAndStickerEndpoints, ChangingThePasswordSendsNothingAndGivesNoUser) {
  DiscordREST withoutToken;
  for (DiscordREST* client : {&rest, &withoutToken}) {
    EXPECT_EQ(await(client->changeCurUserPW(Secret("old"), Secret("new"))), std::nullopt);
    EXPECT_EQ(await(client->changeCurUserPW(Secret(), Secret())), std::nullopt);
  }
  // Lets queued events run first, so that a request started late would be recorded before the
  // check.
  drainEvents();
  EXPECT_TRUE(service.rest().requests().empty());
}

// The caller picks the result type through the template argument; here that is an optional, which
// must come back filled.
TEST_F(GuildAndStickerEndpoints, AStickerReadsAsTheOptionalRecordTheStickerViewNames) {
  service.rest().script("GET", "stickers/*",
                        HttpReply::json(200, boost::json::parse(R"({"id":"7","pack_id":"2","name":"wave","tags":"wave",)"
                                                                R"("type":1,"format_type":1})")));
  const std::optional<Sticker> sticker = await(rest.getSticker<std::optional<Sticker>>("7"));
  ASSERT_TRUE(sticker);
  EXPECT_EQ(sticker->pack_id, "2");
  EXPECT_EQ(onlyRequest().target, "/api/v9/stickers/7");
}

TEST_F(GuildAndStickerEndpoints, TheStickerPackListIsReadWholeFromItsOneKey) {
  // Builds a JSON list in the order of the given ids. The first use passes "2" before "1", so a
  // client that sorted the packs would be noticed.
  const auto packs = [](std::initializer_list<const char*> ids) {
    boost::json::array list;
    for (const char* id : ids) list.push_back(pack(id));
    return list;
  };
  service.rest().script("GET", "sticker-packs", HttpReply::json(200, boost::json::object{{"sticker_packs", packs({"2", "1"})}}));
  const std::vector<StickerPack> received = await(rest.listNitroStickerPacks());
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].id, "2");
  EXPECT_EQ(received[1].id, "1");
  EXPECT_EQ(received[0].stickers.front().name, "wave");
  EXPECT_EQ(onlyRequest().target, "/api/v9/sticker-packs");

  service.rest().script("GET", "sticker-packs",
                        HttpReply::json(200, boost::json::object{{"sticker_packs", boost::json::array()}, {"more", 1}}));
  // An empty list is a valid answer and not an error, and the unknown key "more" beside it is
  // ignored.
  EXPECT_TRUE(await(rest.listNitroStickerPacks()).empty());

  // Only the second pack is broken, so the expected path must carry index 1.
  boost::json::array oneBad = packs({"1", "2"});
  oneBad[1].as_object().erase("name");
  const struct {
    const char* name;
    boost::json::value answer;
    const char* codingPath;
  } failures[] = {
      {"an empty object", boost::json::object(), "sticker_packs"},
      {"null packs", boost::json::object{{"sticker_packs", nullptr}}, "sticker_packs"},
      {"a bare list", packs({"1"}), ""},
      {"one pack that does not decode", boost::json::object{{"sticker_packs", oneBad}}, "sticker_packs/1/name"},
  };
  // A missing key and a null value both fail at sticker_packs. A bare list fails at the root,
  // where the path is empty, and the pack without a name fails at sticker_packs/1/name.
  for (const auto& failure : failures) {
    service.rest().script("GET", "sticker-packs", HttpReply::json(200, failure.answer));
    const RequestError error = requestError(rest.listNitroStickerPacks());
    ASSERT_EQ(error.kind(), ErrorKind::jsonDecodingError) << failure.name;
    EXPECT_EQ(error.decodingError()->pathText(), failure.codingPath) << failure.name;
  }
}

// One reply without content is given to both groups. An empty body is not valid JSON, so calls
// that must produce a value end in a decoding error while the others simply finish.
TEST_F(GuildAndStickerEndpoints, AnEmptySuccessEndsOperationsWithoutResultAndFailsThoseThatReadOne) {
  service.rest().script("*", "**", HttpReply::noContent());
  const RowCall withoutResult[] = {
      [](DiscordREST& r) { return r.createGuildBan("G", "U", body); },
      [](DiscordREST& r) { return r.addGuildMemberRole("G", "U", "R"); },
      [](DiscordREST& r) { return r.editGuildRole("G", "R", body); },
      [](DiscordREST& r) { return r.deleteGuildIntegration("G", "I"); },
      [](DiscordREST& r) { return r.editStageInstance("S", body); },
      [](DiscordREST& r) { return r.deleteTestEntitlement("A", "E"); },
      [](DiscordREST& r) { return r.deleteWebhookwithToken("W", "T"); },
  };
  for (const RowCall& call : withoutResult) await(call(rest));

  const RowCall withResult[] = {
      reading([](DiscordREST& r) { return r.addGuildMember<Echo>("G", "U", body); }),
      reading([](DiscordREST& r) { return r.executeWebhook<Echo>("W", "T", body); }),
      reading([](DiscordREST& r) { return r.createInteractionResponse<Echo>("I", "T", body); }),
      reading([](DiscordREST& r) { return r.bulkOverwriteGuildApplicationCommands<Echo>("A", "G", body); }),
      reading([](DiscordREST& r) { return r.listVoiceRegions<Echo>(); }),
  };
  for (const RowCall& call : withResult) EXPECT_EQ(requestError(call(rest)).kind(), ErrorKind::jsonDecodingError);
  // Seven calls without a result and five with one make twelve requests: the failing calls were
  // sent too, and their error comes from reading the answer.
  EXPECT_EQ(service.rest().requests().size(), std::size(withoutResult) + std::size(withResult));
}

// Provokes two different failure lines, one from an undecodable answer and one from a dropped
// connection, because each writes the request path. The token is replaced in the path while the id
// before it and the /callback after it stay readable.
TEST_F(GuildAndStickerEndpoints, FailureLinesOfWebhookAndInteractionRequestsMaskTheToken) {
  // Trace level captures the detailed lines as well, so the two final checks search more than the
  // failure lines for the tokens.
  CapturedLog log(Logger::Level::trace);
  HttpReply garbage;
  garbage.body = "not json";
  service.rest().script("POST", "webhooks/**", garbage);
  // Called for its log output; the returned error is not used.
  requestError(rest.executeWebhook<Echo>("W", "hook-tok-93ab", body));
  service.rest().script("POST", "interactions/**", HttpReply::failing(HttpReply::Delivery::dropped));
  requestError(rest.createInteractionResponse<Echo>("I", Secret("interaction-tok-4f1d"), body));

  EXPECT_TRUE(log.contains("Error decoding response error=dataCorrupted codingPath=\"\" path=webhooks/W/<redacted>")) << log.text();
  EXPECT_TRUE(log.contains("Request failed error=RemoteHostClosedError method=post path=interactions/I/<redacted>/callback"))
      << log.text();
  EXPECT_FALSE(log.contains("hook-tok-93ab")) << log.text();
  EXPECT_FALSE(log.contains("interaction-tok-4f1d")) << log.text();
}

}  // namespace
