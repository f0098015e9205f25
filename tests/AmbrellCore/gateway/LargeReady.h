#pragma once

// A user account's READY large enough to be read while it is inflated, and the comparison of two reads
// of one READY.

#include <cstddef>
#include <functional>
#include <string>
#include <variant>

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "AmbrellCore/gateway/GatewayIncoming.h"
#include "tests/support/Fixtures.h"

namespace tarnwick::test {

// Text that JSON must escape, and that a reader of the structure must not take for structure.
inline const std::string kStructureInText = R"(a "quoted" name [with] {brackets}, \ a backslash, "]}" and "\")";

// The fixture's READY with `guilds` guilds, copies of the fixture's (their own ids; names with escaped
// quotes, brackets and backslashes; each with an unread key of `padding` bytes of such text, so that
// the message runs over many of the inflater's steps; one sticker in a format the client does not
// list). `edit` may change each guild after that.
inline std::string largeReady(std::size_t guilds, std::size_t padding,
                              const std::function<void(boost::json::object& guild, std::size_t index)>& edit = {}) {
  boost::json::value frame = boost::json::parse(readFixture("gateway/ready-user.json"));
  boost::json::object& data = frame.as_object()["d"].as_object();
  const boost::json::array models = data["guilds"].as_array();
  std::string filler;
  while (filler.size() < padding) filler += kStructureInText;
  filler.resize(padding);
  boost::json::array list;
  for (std::size_t index = 0; index < guilds; ++index) {
    boost::json::object guild = models[index % models.size()].as_object();
    const std::string id = std::to_string(900000000000000000 + index);
    guild["id"] = id;
    guild["properties"].as_object()["id"] = id;
    guild["properties"].as_object()["name"] = "guild " + std::to_string(index) + ": " + kStructureInText;
    guild["unread_notes"] = filler;
    boost::json::array& stickers = guild["stickers"].as_array();
    if (!stickers.empty()) stickers[0].as_object()["format_type"] = 99;
    if (edit) edit(guild, index);
    list.push_back(std::move(guild));
  }
  data["guilds"] = std::move(list);
  return boost::json::serialize(frame);
}

// The two reads of one user READY give the same frame, as far as the client reads it.
inline void expectSameUserReady(const ambrell::GatewayIncoming& read, const ambrell::GatewayIncoming& whole) {
  using ambrell::GatewayIncoming;
  EXPECT_EQ(read.opcode, whole.opcode);
  EXPECT_EQ(read.seq, whole.seq);
  EXPECT_EQ(read.type, whole.type);
  const auto* readReady = std::get_if<GatewayIncoming::UserReady>(&read.data);
  const auto* wholeReady = std::get_if<GatewayIncoming::UserReady>(&whole.data);
  ASSERT_TRUE(readReady && wholeReady);
  const ambrell::ReadyEvt& a = readReady->value;
  const ambrell::ReadyEvt& b = wholeReady->value;
  EXPECT_EQ(a.session_id, b.session_id);
  EXPECT_EQ(a.user.id, b.user.id);
  EXPECT_EQ(a.users.size(), b.users.size());
  EXPECT_EQ(a.merged_members.size(), b.merged_members.size());
  EXPECT_EQ(a.read_state.entries.size(), b.read_state.entries.size());
  EXPECT_EQ(a.private_channels.size(), b.private_channels.size());
  ASSERT_EQ(a.guilds.size(), b.guilds.size());
  for (std::size_t index = 0; index < a.guilds.size(); ++index) {
    SCOPED_TRACE("guild " + std::to_string(index));
    const ambrell::PreloadedGuild& x = a.guilds[index];
    const ambrell::PreloadedGuild& y = b.guilds[index];
    EXPECT_EQ(x.id, y.id);
    EXPECT_EQ(x.properties.name, y.properties.name);
    EXPECT_EQ(x.version, y.version);
    EXPECT_EQ(x.member_count, y.member_count);
    ASSERT_EQ(x.channels.size(), y.channels.size());
    for (std::size_t channel = 0; channel < x.channels.size(); ++channel) {
      EXPECT_EQ(x.channels[channel].id, y.channels[channel].id);
      EXPECT_EQ(x.channels[channel].name, y.channels[channel].name);
    }
    EXPECT_EQ(x.roles.size(), y.roles.size());
    EXPECT_EQ(x.emojis.size(), y.emojis.size());
    ASSERT_EQ(x.stickers.size(), y.stickers.size());
    for (std::size_t sticker = 0; sticker < x.stickers.size(); ++sticker) {
      // A sticker that did not read keeps its error, with the place it names in the frame.
      ASSERT_EQ(x.stickers[sticker].error() != nullptr, y.stickers[sticker].error() != nullptr);
      if (const auto* error = x.stickers[sticker].error()) {
        EXPECT_EQ(error->pathText(), y.stickers[sticker].error()->pathText());
        EXPECT_EQ(error->kind(), y.stickers[sticker].error()->kind());
      }
    }
  }
}

}  // namespace tarnwick::test
