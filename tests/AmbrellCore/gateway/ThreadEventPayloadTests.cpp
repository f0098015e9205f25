/*
 * Checks how two thread event payloads are read from JSON and written back, mainly which fields
 * may be missing and how a bad payload is reported. Literal JSON, with shared thread and member
 * fragments spliced in, goes through the decoder, and the result is compared by field, encoded
 * again, or both. Broken payloads go to expectDecodingError with the expected kind of error and a
 * slash-separated path to the value at fault.
 */
#include <gtest/gtest.h>

#include <string>

#include "AmbrellCore/coding/JSONDecoder.h"
#include "AmbrellCore/coding/JSONEncoder.h"
#include "AmbrellCore/gateway/ThreadListSync.h"
#include "AmbrellCore/gateway/ThreadMembersUpdate.h"
#include "tests/support/JSONExpectations.h"

using namespace ambrell;
using Kind = DecodingError::Kind;
using tarnwick::test::expectDecodingError;

namespace {

const std::string kThread = R"({"id":"21","type":11,"name":"exam prep","parent_id":"20","guild_id":"1"})";
const std::string kThreadMember = R"({"id":"21","user_id":"10","join_timestamp":"2023-11-14T22:13:20+00:00","flags":1})";

TEST(ThreadListSync, ChannelIdsAreOptionalAndBothListsRequired) {
  const JSONDecoder decoder;
  const JSONEncoder encoder;
  const auto sync = decoder.decode<ThreadListSync>(R"({"guild_id":"1","threads":[)" + kThread + R"(],"members":[)" +
                                                   kThreadMember + "]}");
  EXPECT_FALSE(sync.channel_ids);
  ASSERT_EQ(sync.threads.size(), 1u);
  EXPECT_EQ(sync.threads[0].id, "21");
  EXPECT_EQ(sync.members.size(), 1u);
  // An absent list must leave its key out of the output altogether, not write it as null.
  EXPECT_EQ(encoder.encode(sync).find("channel_ids"), std::string::npos);

  const auto empty = decoder.decode<ThreadListSync>(R"({"guild_id":"1","channel_ids":[],"threads":[],"members":[]})");
  // Present but empty is not the same as absent: the optional holds an empty vector, and encoding
  // writes the [] back.
  EXPECT_EQ(empty.channel_ids, std::vector<std::string>{});
  EXPECT_EQ(encoder.encode(empty), R"({"guild_id":"1","channel_ids":[],"threads":[],"members":[]})");
  // An explicit null reads the same as a missing key.
  EXPECT_FALSE(decoder.decode<ThreadListSync>(R"({"guild_id":"1","channel_ids":null,"threads":[],"members":[]})")
                   .channel_ids);

  expectDecodingError<ThreadListSync>(R"({"guild_id":"1","threads":[]})", Kind::keyNotFound, "members");
  // The first thread is whole and the second lacks its id, so the path has to carry the array
  // index 1.
  expectDecodingError<ThreadListSync>(R"({"guild_id":"1","threads":[)" + kThread + R"(,{"type":11}],"members":[]})",
                                      Kind::keyNotFound, "threads/1/id");
  expectDecodingError<ThreadListSync>("{}", Kind::keyNotFound, "guild_id");
}

TEST(ThreadMembersUpdate, ListsAreOptionalAndTheCountRequired) {
  const JSONDecoder decoder;
  const char* minimal = R"({"id":"21","guild_id":"1","member_count":3})";
  const auto update = decoder.decode<ThreadMembersUpdate>(minimal);
  EXPECT_FALSE(update.added_members || update.removed_member_ids);
  // Comparing the exact text pins the key order as well as the omission of both lists.
  EXPECT_EQ(JSONEncoder().encode(update), minimal);

  const auto full = decoder.decode<ThreadMembersUpdate>(R"({"id":"21","guild_id":"1","member_count":3,"added_members":[)" +
                                                        kThreadMember + R"(],"removed_member_ids":["11","12"]})");
  // Decoding the encoder's own output shows that both optional lists survive being written, not
  // only being read.
  const auto again = decoder.decode<ThreadMembersUpdate>(JSONEncoder().encode(full));
  EXPECT_EQ(again.member_count, 3);
  EXPECT_EQ(again.added_members->size(), 1u);
  EXPECT_EQ(again.removed_member_ids, (std::vector<std::string>{"11", "12"}));

  expectDecodingError<ThreadMembersUpdate>(R"({"id":"21","guild_id":"1"})", Kind::keyNotFound, "member_count");
  // A number in quotes is refused, not converted.
  expectDecodingError<ThreadMembersUpdate>(R"({"id":"21","guild_id":"1","member_count":"3"})", Kind::typeMismatch,
                                           "member_count");
  // The quoted "11" passes and the bare 12 fails, so the error names index 1.
  expectDecodingError<ThreadMembersUpdate>(R"({"id":"21","guild_id":"1","member_count":3,"removed_member_ids":["11",12]})",
                                           Kind::typeMismatch, "removed_member_ids/1");
  expectDecodingError<ThreadMembersUpdate>("{}", Kind::keyNotFound, "id");
}

}  // namespace
