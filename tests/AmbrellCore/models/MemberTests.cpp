/*
 * Tests Member in the two forms it arrives in, with a full user object or with just a user id. It
 * also covers the round trip of a fixture, the kind and path of reading errors, and the one-line
 * debug description, whose texts must be escaped so that a nickname cannot break the line.
 */
#include "AmbrellCore/models/Member.h"
#include "tests/AmbrellCore/models/RecordTesting.h"

namespace {

TEST(Member, RoundTripsTheServiceMember) {
  const std::string json = readFixture("models/member.json");
  const Member member = JSONDecoder().decode<Member>(json);
  ASSERT_TRUE(member.user);
  EXPECT_EQ(member.user->id, "80351110224678912");
  EXPECT_EQ(member.roles, (std::vector<std::string>{"41771983423143936", "199737254929760256"}));
  EXPECT_EQ(member.joined_at, parseISO8601("2015-04-26T06:26:56.936Z"));
  EXPECT_TRUE(member.mute);
  // No timeout end in the fixture reads as an absent value, not as some early date.
  EXPECT_FALSE(member.communication_disabled_until);
  expectSameJSON(json, JSONEncoder().encode(member), {"banner", "flags", "user/avatar_decoration_data"});
}

TEST(Member, ReadsTheReadyFormWithAUserIdInPlaceOfTheUser) {
  // The user id form leaves `user` empty, so code that handles both must check before using
  // member.user.
  const Member member = JSONDecoder().decode<Member>(
      R"({"user_id":"80351110224678912","roles":[],"joined_at":"2021-06-01T10:00:00+00:00","deaf":true,)"
      R"("mute":false,"premium_since":null,"nick":null,"communication_disabled_until":"2024-05-01T12:00:00.5+00:00"})");
  EXPECT_FALSE(member.user);
  EXPECT_EQ(member.user_id, "80351110224678912");
  EXPECT_TRUE(member.deaf);
  // The fraction is decimal, so .5 is 500 milliseconds and not 5.
  EXPECT_EQ(member.communication_disabled_until, parseISO8601("2024-05-01T12:00:00.500Z"));
}

TEST(Member, FailsWithKindAndPath) {
  // Has no outer braces, so the last two cases can add one faulty key to an otherwise good member.
  const std::string valid = R"("roles":[],"joined_at":"2021-06-01T10:00:00+00:00","deaf":false,"mute":false)";
  const struct {
    std::string json;
    Kind kind;
    const char* path;
  } cases[] = {
      {R"({"joined_at":"2021-06-01T10:00:00+00:00","deaf":false,"mute":false})", Kind::keyNotFound, "roles"},
      {R"({"roles":[],"deaf":false,"mute":false})", Kind::keyNotFound, "joined_at"},
      {R"({"roles":[],"joined_at":"yesterday","deaf":false,"mute":false})", Kind::dataCorrupted, "joined_at"},
      {R"({"roles":[1],"joined_at":"2021-06-01T10:00:00+00:00","deaf":false,"mute":false})", Kind::typeMismatch,
       "roles/0"},
      {R"({"roles":[],"joined_at":"2021-06-01T10:00:00+00:00","deaf":null,"mute":false})", Kind::valueNotFound,
       "deaf"},
      {"{" + valid + R"(,"user":{"id":"1","username":"a"}})", Kind::keyNotFound, "user/discriminator"},
      {"{" + valid + R"(,"permissions":8})", Kind::typeMismatch, "permissions"},
  };
  // Nested faults carry the full path, as in roles/0 for the number 1 in a list of texts. The
  // permissions case shows that a bare 8 is refused, as the field expects text.
  for (const auto& [json, kind, path] : cases) expectDecodingError<Member>(json, kind, path);
}

TEST(Member, DescribesItselfOnOneLine) {
  const Member member = JSONDecoder().decode<Member>(readFixture("models/member.json"));
  const std::string text = member.debugDescription();
  // With start position 0, rfind can match only at the very beginning, so this is a prefix check.
  EXPECT_EQ(text.rfind("Member {", 0), 0u) << text;
  // Quotes inside the nickname are escaped, while é stays as it is.
  EXPECT_NE(text.find(R"("nick":"Nelly é \"the\" mod")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("roles":["41771983423143936","199737254929760256"])"), std::string::npos) << text;

  Member renamed = member;
  renamed.nick = "two\nlines";
  // The line break in the nickname must come out escaped, so no raw one may be found.
  EXPECT_EQ(renamed.debugDescription().find('\n'), std::string::npos);
}

}  // namespace
