/*
 * Tests the public user record, its badge flags and the record of the signed-in account, including
 * the conversion from the last to the first. Fixtures show that full objects survive a round trip,
 * and minimal objects show which keys may be missing. The tests also pin behaviour that calling
 * code can depend on without noticing: equality looks at the id alone, a set of flags describes
 * itself by a single badge, and some account fields are deliberately absent from the converted
 * user.
 */
#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/User.h"
#include "tests/AmbrellCore/models/RecordTesting.h"

namespace {

TEST(User, RoundTripsTheServiceObject) {
  const std::string json = readFixture("models/user.json");
  const User user = JSONDecoder().decode<User>(json);
  EXPECT_EQ(user.id, "80351110224678912");
  EXPECT_EQ(user.global_name, "Nelly");
  EXPECT_EQ(user.accent_color, 16742912);
  EXPECT_EQ(user.premium_type, User::PremiumType::nitro);
  // The flags are optional, and the test must stop here if they are absent because the next lines
  // dereference them.
  ASSERT_TRUE(user.flags);
  EXPECT_TRUE(user.flags->contains(User::Flags::activeDeveloper));
  EXPECT_TRUE(user.flags->contains(User::Flags::hypesquadOnlineHouse1));
  EXPECT_EQ(user.bio, "Line one\nLine two \u2728");
  // The two keys named are the exceptions given to the comparison for this fixture.
  expectSameJSON(json, JSONEncoder().encode(user), {"avatar_decoration_data", "banner_color"});
}

// Three keys are enough for a user. Everything else is optional and stays unset, which the
// re-encoded text confirms by containing the same three keys and nothing more.
TEST(User, ReadsTheLeastTheServiceSendsAndFailsWithKindAndPath) {
  const User user = JSONDecoder().decode<User>(R"({"id":"1","username":"a","discriminator":"0"})");
  EXPECT_FALSE(user.avatar);
  EXPECT_FALSE(user.bot);
  EXPECT_EQ(JSONEncoder().encode(user), R"({"id":"1","username":"a","discriminator":"0"})");

  // An optional field is still checked for its type when it is there: flags as "64" or bot as
  // "false" fail, with no conversion from strings.
  const struct {
    const char* json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"username":"a","discriminator":"0"})", Kind::keyNotFound, "id"},
      {R"({"id":1,"username":"a","discriminator":"0"})", Kind::typeMismatch, "id"},
      {R"({"id":"1","username":null,"discriminator":"0"})", Kind::valueNotFound, "username"},
      {R"({"id":"1","username":"a","discriminator":"0","flags":"64"})", Kind::typeMismatch, "flags"},
      {R"({"id":"1","username":"a","discriminator":"0","bot":"false"})", Kind::typeMismatch, "bot"},
  };
  for (const auto& [json, kind, path] : cases) expectDecodingError<User>(json, kind, path);
}

TEST(User, AnUnlistedPremiumTypeReadsAsNoSubscription) {
  const JSONDecoder decoder;
  const std::string base = R"({"id":"1","username":"a","discriminator":"0","premium_type":)";
  // Zero is a real value here, none, and is distinct from the nullopt given for an unknown code or
  // a null. Code that tests only whether the field is set would confuse the two.
  EXPECT_EQ(decoder.decode<User>(base + "0}").premium_type, User::PremiumType::none);
  EXPECT_EQ(decoder.decode<User>(base + "1}").premium_type, User::PremiumType::nitroClassic);
  EXPECT_EQ(decoder.decode<User>(base + "3}").premium_type, std::nullopt);
  EXPECT_EQ(decoder.decode<User>(base + "null}").premium_type, std::nullopt);
  // Tolerance covers new codes, not values of another kind.
  expectDecodingError<User>(base + "\"2\"}", Kind::typeMismatch, "premium_type");
  // A fraction is the right JSON kind, a number, but cannot be a code, so the error is
  // dataCorrupted where the string "2" gives typeMismatch.
  expectDecodingError<User>(base + "2.5}", Kind::dataCorrupted, "premium_type");

  EXPECT_EQ(description(User::PremiumType::none), "None");
  EXPECT_EQ(description(User::PremiumType::nitroClassic), "Nitro Classic");
  EXPECT_EQ(description(User::PremiumType::nitro), "Nitro");
}

// Two copies of a user taken at different times count as the same user, so equality cannot be used
// to find out whether a name or avatar changed. Only the id decides: changing the username and
// avatar keeps them equal, changing the id does not.
TEST(User, UsersAreEqualByIdAlone) {
  User a{.id = "1", .username = "a", .discriminator = "0"};
  User renamed = a;
  renamed.username = "b";
  renamed.avatar = "hash";
  EXPECT_EQ(a, renamed);
  renamed.id = "2";
  EXPECT_NE(a, renamed);
}

// A single text stands for the whole set, found by going from the lowest bit upwards. With bits 4,
// 5 and 16 set, the first two have no badge and are skipped, so bit 16 supplies "Verified Bot". A
// flag can be listed and still have an empty text, as activeDeveloper does, and the result is
// empty if no set bit has a badge.
TEST(UserFlags, DescriptionIsTheLowestListedBitsBadge) {
  using Flags = User::Flags;
  const struct {
    Flags flags;
    const char* text;
  } cases[] = {
      {Flags::staff, "Discord Employee"},
      {Flags::partner, "Partnered Server Owner"},
      {Flags::hypesquad, "HypeSquad Events Member"},
      {Flags::bugHunterLevel1, "Bug Hunter Level 1"},
      {Flags::hypesquadOnlineHouse1, "House Bravery Member"},
      {Flags::hypesquadOnlineHouse2, "House Brilliance Member"},
      {Flags::hypesquadOnlineHouse3, "House Balance Member"},
      {Flags::premiumEarlySupporter, "Early Nitro Supporter"},
      {Flags::teamPseudoUser, "User is a team"},
      {Flags::bugHunterLevel2, "Bug Hunter Level 2"},
      {Flags::verifiedBot, "Verified Bot"},
      {Flags::verifiedDeveloper, "Early Verified Bot Developer"},
      {Flags::certifiedModerator, "Discord Certified Moderator"},
      {Flags::botHTTPInteractions, "Bot uses only HTTP interactions and is shown in the online member list"},
      {Flags::activeDeveloper, ""},
      {Flags(), ""},
      // the lowest listed bit wins, whatever else is set
      {Flags::verifiedBot | Flags::partner, "Partnered Server Owner"},
      {Flags::activeDeveloper | Flags::bugHunterLevel2, "Bug Hunter Level 2"},
      // bits without a badge are passed over
      {Flags((int64_t{1} << 4) | (int64_t{1} << 5) | (int64_t{1} << 16)), "Verified Bot"},
      {Flags((int64_t{1} << 20) | (int64_t{1} << 40)), ""},
  };
  for (const auto& [flags, text] : cases) {
    // Names the raw bits in a failure message, since several rows expect the same empty text.
    SCOPED_TRACE(flags.rawValue);
    EXPECT_EQ(flags.description(), text);
  }
}

// The gaps in the bit numbers are real: 4, 5, 11 to 13, 15, 20 and 21 are not listed. Decoding
// does not mask them off, however. The number at the end is bit 50 on its own, far above the last
// listed bit 22, and it must come back unchanged.
TEST(UserFlags, AllCasesAreTheFifteenSingleFlagsInBitOrder) {
  const int bits[] = {0, 1, 2, 3, 6, 7, 8, 9, 10, 14, 16, 17, 18, 19, 22};
  const auto all = User::Flags::allCases();
  // The sizes have to agree before the loop, which uses one index for both lists.
  ASSERT_EQ(all.size(), std::size(bits));
  for (std::size_t index = 0; index < all.size(); ++index) EXPECT_EQ(all[index].rawValue, int64_t{1} << bits[index]);
  // Unknown bits survive a round trip.
  EXPECT_EQ(JSONEncoder().encode(JSONDecoder().decode<User::Flags>("1125899906842624")), "1125899906842624");
}

TEST(CurrentUser, RoundTripsTheReadyObject) {
  const std::string json = readFixture("models/current_user.json");
  const CurrentUser account = JSONDecoder().decode<CurrentUser>(json);
  EXPECT_EQ(account.email, "nelly@example.com");
  EXPECT_EQ(account.phone, "+15555550123");
  EXPECT_TRUE(account.premium);
  EXPECT_TRUE(account.mfa_enabled);
  // An empty bio stays an empty string, whereas the banner is simply unset.
  EXPECT_EQ(account.bio, "");
  EXPECT_FALSE(account.banner);
  expectSameJSON(json, JSONEncoder().encode(account),
                 {"purchased_flags", "premium_type", "nsfw_allowed", "mobile", "desktop"});
}

// The account record is more forgiving than its field types suggest. Email, premium and two-factor
// state are plain values, so a missing key or a null falls back to an empty string or false, while
// phone is optional and stays unset. The fallback does not cover a wrong type: a number as email
// still fails.
TEST(CurrentUser, AnAccountWithoutEmailPremiumOrTwoFactorStateReads) {
  const JSONDecoder decoder;
  for (const char* json : {R"({"id":"1","username":"a","discriminator":"0"})",
                           R"({"id":"1","username":"a","discriminator":"0","email":null,"premium":null,
                               "mfa_enabled":null})"}) {
    SCOPED_TRACE(json);
    const auto account = decoder.decode<CurrentUser>(json);
    EXPECT_EQ(account.email, "");
    EXPECT_FALSE(account.premium);
    EXPECT_FALSE(account.mfa_enabled);
    EXPECT_FALSE(account.phone);
  }
  expectDecodingError<CurrentUser>(R"({"id":"1","username":"a","discriminator":"0","email":5})", Kind::typeMismatch,
                                   "email");
  expectDecodingError<CurrentUser>(R"({"id":"1","username":"a"})", Kind::keyNotFound, "discriminator");
}

// The fixture leaves the banner unset, so it and other fields are given distinct values first.
// With flags as staff and public_flags as partner, a conversion that mixed up the two would be
// caught.
TEST(CurrentUser, BecomesTheUserOfTheSignedInAccount) {
  CurrentUser account = JSONDecoder().decode<CurrentUser>(readFixture("models/current_user.json"));
  account.banner = "b4";
  account.accent_color = 255;
  account.flags = User::Flags::staff;
  account.public_flags = User::Flags::partner;

  const User user = User::fromCurrentUser(account);
  EXPECT_EQ(user.id, account.id);
  EXPECT_EQ(user.username, account.username);
  EXPECT_EQ(user.discriminator, account.discriminator);
  EXPECT_EQ(user.global_name, account.global_name);
  EXPECT_EQ(user.avatar, account.avatar);
  EXPECT_EQ(user.bio, account.bio);
  EXPECT_EQ(user.mfa_enabled, true);
  EXPECT_EQ(user.banner, "b4");
  EXPECT_EQ(user.accent_color, 255);
  EXPECT_EQ(user.flags, User::Flags::staff);
  EXPECT_EQ(user.public_flags, User::Flags::partner);
  // Both are set to false rather than left unset, so the converted user says outright that it is
  // neither a bot nor a system account.
  EXPECT_EQ(user.bot, false);
  EXPECT_EQ(user.system, false);
  // The account has both, but the user built from it leaves them out.
  EXPECT_FALSE(user.locale);
  EXPECT_FALSE(user.verified);
  EXPECT_EQ(user.premium_type, User::PremiumType::nitro);

  // The premium type is derived from the account's boolean, so only two results occur here: true
  // gives nitro and false gives none. False is also a definite answer for two-factor state, not an
  // unset field.
  account.premium = false;
  account.mfa_enabled = false;
  const User plain = User::fromCurrentUser(account);
  EXPECT_EQ(plain.premium_type, User::PremiumType::none);
  EXPECT_EQ(plain.mfa_enabled, false);
}

}  // namespace
