/*
 * Decodes and re-encodes the release and contributor records against two JSON fixtures. Failure
 * and acceptance tests mostly parse a fixture into a boost::json tree, change one thing in it,
 * serialise it and hand the text to JSONDecoder, so that the outcome belongs to that change. A
 * failure is checked by its kind and by a slash-separated path such as "assets/0/name". Round
 * trips encode the decoded record again and compare it with the input, naming the keys that the
 * record does not carry. The two key lists drive both the required-key test and the key-order
 * test.
 */
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "app/onboarding/GHRelease.h"
#include "app/onboarding/GHRepoContributor.h"
#include "tests/support/DecodingChecks.h"
#include "tests/support/Fixtures.h"
#include "tests/support/JSONExpectations.h"

namespace tarnwick {
namespace {

using Kind = ambrell::DecodingError::Kind;
using Contributors = std::vector<GHRepoContributor>;

// Parses the fixture afresh on each call, so a case may alter its object without touching the next
// case.
boost::json::object releaseFixture() { return boost::json::parse(test::readFixture("github/release.json")).as_object(); }

// Taking a value lets callers pass an object or an array; either converts to it by copying, so the
// caller's tree stays usable.
std::string text(const boost::json::value& value) { return boost::json::serialize(value); }

// A boost::json::object iterates in insertion order, so for freshly parsed text this gives the
// order in which the keys were written.
std::vector<std::string> keysOf(const boost::json::object& object) {
  std::vector<std::string> keys;
  for (const auto& entry : object) keys.emplace_back(entry.key());
  return keys;
}

// The order counts: it is compared with the encoder's output. A key added to the record belongs
// here at the place where it is written, and the required-key test then covers it too.
const std::vector<std::string> releaseKeys{"url",         "assets_url",     "upload_url",   "html_url",   "id",
                                           "author",      "tag_name",       "target_commitish", "name",   "draft",
                                           "prerelease",  "created_at",     "published_at", "assets",     "tarball_url",
                                           "zipball_url", "body",           "mentions_count"};
// The keys of an account, again in written order. All sixteen are required, unlike those of the
// release itself.
const std::vector<std::string> authorKeys{"login",        "id",           "avatar_url",        "url",
                                          "html_url",     "followers_url", "following_url",    "gists_url",
                                          "starred_url",  "subscriptions_url", "organizations_url", "repos_url",
                                          "events_url",   "received_events_url", "type",         "site_admin"};

TEST(GitHubRecords, AReleaseReadsWithItsAuthorAssetsAndNotes) {
  const GHRelease release = ambrell::JSONDecoder().decode<GHRelease>(test::readFixture("github/release.json"));
  EXPECT_EQ(release.tag_name, "v0.1.0");
  EXPECT_EQ(release.name, "Tarnwick 0.1.0");
  EXPECT_EQ(release.html_url.url, QUrl("https://github.com/TarnwickApp/Tarnwick/releases/tag/v0.1.0"));
  EXPECT_EQ(release.author.login, "marlow-keene");
  EXPECT_EQ(release.author.type, "User");
  // An assertion, not an expectation: with no asset, the indexing below would read outside the
  // vector.
  ASSERT_EQ(release.assets.size(), 1u);
  EXPECT_EQ(release.assets[0].size, 18734592);
  EXPECT_EQ(release.assets[0].uploader.id, 4102937);
  // "+01:00" is an offset from UTC, read as the same instant.
  EXPECT_EQ(ambrell::JSONEncoder().encode(release.assets[0].updated_at), "\"2026-12-01T08:12:57Z\"");
  // Stops here if the notes are absent, since the next line dereferences the optional.
  ASSERT_TRUE(release.body);
  EXPECT_TRUE(release.body->starts_with("## Highlights"));
  EXPECT_EQ(release.mentions_count, 2);
}

// Answers shaped like the service's own: what its schema lets it leave out or send as null reads as no
// value, and an account of any type authors or uploads.
TEST(GitHubRecords, ReleasesAsTheServiceSendsThemRead) {
  auto author = [](std::string login, std::string type) {
    // The inner lambda owns its strings, because the parameters of `author` are gone by the time
    // it is called.
    return [login = std::move(login), type = std::move(type)](boost::json::object& account) {
      account["login"] = login;
      account["type"] = type;
    };
  };
  // `change` edits the parsed fixture before decoding, and `check` looks at the record that comes
  // out.
  const struct {
    const char* name;
    std::function<void(boost::json::object&)> change;
    std::function<void(const GHRelease&)> check;
  } cases[] = {
      {"notes that mention nobody", [](auto& r) { r.erase("mentions_count"); },
       [](const GHRelease& r) { EXPECT_EQ(r.mentions_count, std::nullopt); }},
      {"a bot's release, its file uploaded by the bot",
       [&](auto& r) {
         // The author and the uploader are separate accounts in the JSON, so each has to be
         // changed.
         author("github-actions[bot]", "Bot")(r["author"].as_object());
         author("github-actions[bot]", "Bot")(r["assets"].as_array()[0].as_object()["uploader"].as_object());
       },
       [](const GHRelease& r) {
         EXPECT_EQ(r.author.type, "Bot");
         EXPECT_EQ(r.assets[0].uploader.type, "Bot");
       }},
      {"an organisation's release", [&](auto& r) { author("TarnwickApp", "Organization")(r["author"].as_object()); },
       [](const GHRelease& r) { EXPECT_EQ(r.author.type, "Organization"); }},
      {"a release without notes or title",
       [](auto& r) {
         // Two forms of absence in one case: title and notes are sent as null, while the mention
         // count is missing altogether.
         r["body"] = nullptr;
         r["name"] = nullptr;
         r.erase("mentions_count");
       },
       [](const GHRelease& r) {
         EXPECT_EQ(r.body, std::nullopt);
         EXPECT_EQ(r.name, std::nullopt);
       }},
      {"notes left out", [](auto& r) { r.erase("body"); }, [](const GHRelease& r) { EXPECT_EQ(r.body, std::nullopt); }},
      {"not yet published", [](auto& r) { r["published_at"] = nullptr; r["draft"] = true; },
       [](const GHRelease& r) { EXPECT_FALSE(r.published_at.has_value()); }},
      {"a file with a label", [](auto& r) { r["assets"].as_array()[0].as_object()["label"] = "Debian package"; },
       [](const GHRelease& r) { EXPECT_EQ(r.assets.size(), 1u); }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    boost::json::object release = releaseFixture();
    each.change(release);
    // Decodes the changed text, not the fixture, and the round trip below compares with that same
    // text. The case with a label passes there because "assets/0/label" is among the listed paths.
    const GHRelease read = ambrell::JSONDecoder().decode<GHRelease>(text(release));
    each.check(read);
    // Written again, a field without a value is left out, and what was there comes back.
    test::expectSameJSON(text(release), ambrell::JSONEncoder().encode(read),
                         {"node_id", "reactions", "assets/0/node_id", "assets/0/label"});
  }
}

TEST(GitHubRecords, EveryOtherReleaseKeyIsRequiredAndMayNotBeNull) {
  // These four may be missing or null. The other fourteen of the eighteen release keys go through
  // both checks below.
  const std::set<std::string> optional{"name", "published_at", "body", "mentions_count"};
  for (const std::string& key : releaseKeys) {
    if (optional.contains(key)) continue;
    boost::json::object missing = releaseFixture();
    missing.erase(key);
    // An absent key and a null are different failures: without "id" the kind is keyNotFound, with
    // "id" set to null it is valueNotFound. Both name the key as the path.
    test::expectDecodingError<GHRelease>(text(missing), Kind::keyNotFound, key);
    boost::json::object null = releaseFixture();
    null[key] = nullptr;
    test::expectDecodingError<GHRelease>(text(null), Kind::valueNotFound, key);
  }
  // Inside the author the path gains a prefix, for example "author/login". The release's own keys
  // must be intact here, or the failure could be reported elsewhere.
  for (const std::string& key : authorKeys) {
    boost::json::object missing = releaseFixture();
    missing["author"].as_object().erase(key);
    test::expectDecodingError<GHRelease>(text(missing), Kind::keyNotFound, "author/" + key);
  }
}

// The kind depends on how a value is wrong. Another JSON type gives typeMismatch, as with the id
// sent as the text "90817263". The right type with unusable content gives dataCorrupted, as with
// 2.5 for a whole number, an empty address or a time without a zone. Optional fields are no more
// lenient: notes may be null or missing, but the number 7 in their place still fails.
TEST(GitHubRecords, AReleaseFailsOnTheFirstValueThatDoesNotRead) {
  const struct {
    const char* name;
    std::function<void(boost::json::object&)> change;
    Kind kind;
    const char* path;
  } cases[] = {
      {"fractional seconds", [](auto& r) { r["published_at"] = "2026-12-01T09:15:42.5Z"; }, Kind::dataCorrupted,
       "published_at"},
      {"fractional seconds in an asset",
       [](auto& r) { r["assets"].as_array()[0].as_object()["updated_at"] = "2026-12-01T09:12:57.000Z"; },
       Kind::dataCorrupted, "assets/0/updated_at"},
      {"a date without zone", [](auto& r) { r["created_at"] = "2026-11-30T18:02:11"; }, Kind::dataCorrupted,
       "created_at"},
      {"an offset without colon", [](auto& r) { r["created_at"] = "2026-11-30T18:02:11+0100"; }, Kind::dataCorrupted,
       "created_at"},
      {"a date only", [](auto& r) { r["created_at"] = "2026-11-30"; }, Kind::dataCorrupted, "created_at"},
      {"an author without a type", [](auto& r) { r["author"].as_object()["type"] = nullptr; }, Kind::valueNotFound,
       "author/type"},
      {"a type that is no text",
       [](auto& r) { r["assets"].as_array()[0].as_object()["uploader"].as_object()["type"] = 1; },
       Kind::typeMismatch, "assets/0/uploader/type"},
      {"an address with a space", [](auto& r) { r["html_url"] = "https://github.com/a b"; }, Kind::dataCorrupted,
       "html_url"},
      {"an empty address", [](auto& r) { r["tarball_url"] = ""; }, Kind::dataCorrupted, "tarball_url"},
      {"a number as text", [](auto& r) { r["id"] = "90817263"; }, Kind::typeMismatch, "id"},
      {"a fractional number", [](auto& r) { r["mentions_count"] = 2.5; }, Kind::dataCorrupted, "mentions_count"},
      {"notes that are no text", [](auto& r) { r["body"] = 7; }, Kind::typeMismatch, "body"},
      {"a title that is no text", [](auto& r) { r["name"] = boost::json::array{}; }, Kind::typeMismatch, "name"},
      {"a flag as a number", [](auto& r) { r["draft"] = 0; }, Kind::typeMismatch, "draft"},
      {"assets as an object", [](auto& r) { r["assets"] = boost::json::object{}; }, Kind::typeMismatch, "assets"},
      {"an asset missing its name", [](auto& r) { r["assets"].as_array()[0].as_object().erase("name"); },
       Kind::keyNotFound, "assets/0/name"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    boost::json::object release = releaseFixture();
    each.change(release);
    // Both the kind and the path have to match, so a failure at some other field does not pass for
    // the expected one.
    test::expectDecodingError<GHRelease>(text(release), each.kind, each.path);
  }
}

TEST(GitHubRecords, AReleaseReadsWhatEachRuleAllows) {
  const struct {
    const char* name;
    std::function<void(boost::json::object&)> change;
  } cases[] = {
      {"no assets", [](auto& r) { r["assets"] = boost::json::array{}; }},
      {"empty notes", [](auto& r) { r["body"] = ""; }},
      {"keys it does not list", [](auto& r) { r["discussion_url"] = "https://x"; r["author"].as_object()["node_id"] = 1; }},
      {"a negative offset", [](auto& r) { r["created_at"] = "2026-11-30T18:02:11-05:30"; }},
      {"a whole number written as a float", [](auto& r) { r["id"] = 90817263.0; }},
      {"keys in another order", [](auto& r) {
         boost::json::object reversed;
         // Walks backwards from end(), which cannot be dereferenced, so the iterator is stepped
         // before it is used. Inserting in this order gives an object whose keys run from last to
         // first.
         for (auto it = r.end(); it != r.begin();) {
           --it;
           reversed[it->key()] = it->value();
         }
         // Assigned after the loop, because the iterators above point into `r`.
         r = reversed;
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    boost::json::object release = releaseFixture();
    each.change(release);
    // Checks that decoding succeeds, not which values come out.
    EXPECT_NO_THROW(ambrell::JSONDecoder().decode<GHRelease>(text(release)));
  }
}

TEST(GitHubRecords, AReleaseWritesEveryFieldInTableOrderAndDropsWhatItDoesNotList) {
  const std::string original = test::readFixture("github/release.json");
  const std::string written = test::reencoded<GHRelease>(original);
  // Compares the content; the listed paths are fixture keys that the record does not carry. The
  // order of the keys is checked separately below.
  test::expectSameJSON(original, written, {"node_id", "reactions", "assets/0/node_id", "assets/0/label"});
  const boost::json::object object = boost::json::parse(written).as_object();
  // Comparing whole vectors catches a missing key, an extra key and a changed order alike.
  EXPECT_EQ(keysOf(object), releaseKeys);
  EXPECT_EQ(keysOf(object.at("author").as_object()), authorKeys);
  EXPECT_EQ(object.at("author").at("type"), "User");
}

TEST(GitHubRecords, ContributorsReadWithAndWithoutTheirOptionalFields) {
  const std::string original = test::readFixture("github/contributors.json");
  const Contributors contributors = ambrell::JSONDecoder().decode<Contributors>(original);
  // Guards the indexing below, which goes up to element 3.
  ASSERT_EQ(contributors.size(), 4u);
  EXPECT_EQ(contributors[0].email, "marlow@example.org");
  // An empty text is kept as a value, distinct from the absent one that elements 2 and 3 give.
  EXPECT_EQ(contributors[0].gravatar_id, "");
  EXPECT_EQ(contributors[1].email, std::nullopt);
  // Any kind of account, and a null in an optional field.
  EXPECT_EQ(contributors[2].type, "Bot");
  EXPECT_EQ(contributors[2].gravatar_id, std::nullopt);
  EXPECT_EQ(contributors[3].gravatar_id, std::nullopt);
  EXPECT_EQ(contributors[3].contributions, 41);

  // Written again, a field without a value is left out.
  const std::string written = ambrell::JSONEncoder().encode(contributors);
  // No path is excepted here, in contrast to the release.
  test::expectSameJSON(original, written);
  const boost::json::array array = boost::json::parse(written).as_array();
  // Looks at the written keys directly, so that a field without a value has to be absent and not
  // written as null.
  EXPECT_TRUE(array[0].as_object().contains("email"));
  EXPECT_FALSE(array[1].as_object().contains("email"));
  EXPECT_FALSE(array[2].as_object().contains("gravatar_id"));
}

TEST(GitHubRecords, TheContributorsAnswerIsAnArrayWhoseEveryElementMustRead) {
  // A repository without contributors is a valid answer and gives an empty list.
  EXPECT_TRUE(ambrell::JSONDecoder().decode<Contributors>("[]").empty());
  // The empty path stands for the top of the document: the value itself is an object where an
  // array is needed.
  test::expectDecodingError<Contributors>("{}", Kind::typeMismatch, "");
  test::expectDecodingError<Contributors>(R"({"message":"Not Found","documentation_url":"https://docs"})",
                                          Kind::typeMismatch, "");
  // Empty text is not JSON at all, so the kind is dataCorrupted, not typeMismatch.
  test::expectDecodingError<Contributors>("", Kind::dataCorrupted, "");

  boost::json::array contributors = boost::json::parse(test::readFixture("github/contributors.json")).as_array();
  contributors[3].as_object().erase("contributions");
  // The path starts with the element's index. One unreadable element fails the whole list; it is
  // not skipped.
  test::expectDecodingError<Contributors>(text(contributors), Kind::keyNotFound, "3/contributions");
  // Puts the removed value back, so that the address with a space in element 1 is the one fault
  // left.
  contributors[3].as_object()["contributions"] = 41;
  contributors[1].as_object()["html_url"] = "https://github.com/ines okafor";
  test::expectDecodingError<Contributors>(text(contributors), Kind::dataCorrupted, "1/html_url");
}

}  // namespace
}  // namespace tarnwick
