/*
 * Checks how permission sets and roles travel between JSON and their C++ types. A permission set
 * is carried as a decimal string, so all 64 bits fit, and the tests pin both what that string may
 * look like and what the set operators yield. Roles are then decoded from a fixture and from small
 * broken inputs, which shows a permission set working as one field of a larger record and where
 * its failures are reported.
 */
#include <vector>

#include "AmbrellCore/models/Permissions.h"
#include "AmbrellCore/models/Role.h"
#include "tests/AmbrellCore/models/RecordTesting.h"

namespace {

// The accepted grammar is narrower than strtoull, which would take " 8" and "-8", and wider than
// from_chars, which would refuse "+8". Swapping in either one alone changes the results below.
TEST(Permissions, ReadsDecimalTextAndAnythingElseAsTheEmptySet) {
  const struct {
    const char* json;
    uint64_t raw;
  } cases[] = {
      {R"("8")", 8},
      {R"("1024")", 0x400},
      {R"("0")", 0},
      {R"("+8")", 8},
      {R"("1099511627776")", uint64_t{1} << 40},
      {R"("18446744073709551615")", UINT64_MAX},
      // unreadable texts give no permissions rather than failing the record
      {R"("")", 0},
      {R"("abc")", 0},
      {R"("8a")", 0},
      {R"(" 8")", 0},
      {R"("-8")", 0},
      {R"("0x400")", 0},
      {R"("18446744073709551616")", 0},
  };
  for (const auto& [json, raw] : cases) {
    SCOPED_TRACE(json);
    // The top of the range is 18446744073709551615, which sets all 64 bits; one more overflows and
    // must give 0, not a wrapped or clamped value.
    EXPECT_EQ(JSONDecoder().decode<Permissions>(json).rawValue, raw);
  }
  // Only a text is a permission set: a number is the wrong kind.
  expectDecodingError<Permissions>("8", Kind::typeMismatch, "");
  // A null is an error too, so the leniency stops at strings with bad content.
  expectDecodingError<Permissions>("null", Kind::valueNotFound, "");
}

TEST(Permissions, WritesDecimalTextAndNamesTheFlags) {
  const JSONEncoder encoder;
  EXPECT_EQ(encoder.encode(Permissions()), R"("0")");
  EXPECT_EQ(encoder.encode(Permissions(UINT64_MAX)), R"("18446744073709551615")");
  // Bits 3 and 10 together: 8 + 1024 = 1032.
  EXPECT_EQ(encoder.encode(Permissions::administrator | Permissions::viewChannel), R"("1032")");

  EXPECT_EQ(Permissions::createInstantInvite.rawValue, 1u);
  EXPECT_EQ(Permissions::administrator.rawValue, 8u);
  EXPECT_EQ(Permissions::viewChannel.rawValue, 0x400u);
  EXPECT_EQ(Permissions::moderateMembers.rawValue, uint64_t{1} << 40);

  // An overwrite: (base AND NOT deny) OR allow.
  const Permissions base = Permissions::viewChannel | Permissions::sendMessages;
  // The order matters: deny is cleared before allow is added, so a flag in both would end up set.
  // Here sendMessages goes, viewChannel stays and attachFiles comes in.
  const Permissions result = (base & ~Permissions::sendMessages) | Permissions::attachFiles;
  EXPECT_TRUE(result.contains(Permissions::viewChannel));
  EXPECT_FALSE(result.contains(Permissions::sendMessages));
  EXPECT_TRUE(result.contains(Permissions::attachFiles));

  EXPECT_EQ(Permissions(1032).debugDescription(), "Permissions(1032)");
}

TEST(Role, RoundTripsTheServiceRoles) {
  const std::string json = readFixture("models/roles.json");
  const auto roles = JSONDecoder().decode<std::vector<Role>>(json);
  ASSERT_EQ(roles.size(), 2u);
  EXPECT_EQ(roles[0].name, "@everyone");
  // Bits past the named flags are kept.
  EXPECT_EQ(roles[0].permissions.rawValue, 2248473465835073u);
  EXPECT_EQ(roles[1].color, 3447003);
  EXPECT_TRUE(roles[1].permissions.contains(Permissions::administrator));
  // The two paths are exceptions handed to the comparison; anything else in the fixture has to
  // survive the round trip.
  expectSameJSON(json, JSONEncoder().encode(roles), {"0/colors", "1/tags"});
}

TEST(Role, FailsWithKindAndPath) {
  const struct {
    const char* json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"([{"id":"1","name":"a","color":0}])", Kind::keyNotFound, "0/permissions"},
      {R"([{"id":"1","name":"a","color":0,"permissions":8}])", Kind::typeMismatch, "0/permissions"},
      {R"([{"id":"1","name":"a","color":"0","permissions":"8"}])", Kind::typeMismatch, "0/color"},
      {R"([{"id":"1","name":null,"color":0,"permissions":"8"}])", Kind::valueNotFound, "0/name"},
  };
  // Decoding a list puts the element's index in front of the key, hence paths such as 0/color.
  for (const auto& [json, kind, path] : cases) expectDecodingError<std::vector<Role>>(json, kind, path);
}

}  // namespace
