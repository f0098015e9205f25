/*
 * Plain record of a user's voice connection, with a table that ties each JSON key to its member;
 * optional members tell an absent value from a default one.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/models/Member.h"

namespace ambrell {

// One user's connection to voice in a guild.
struct VoiceState {
  std::optional<std::string> guild_id;
  // Check for a value before use: absent is a different state from an empty text.
  std::optional<std::string> channel_id;
  std::string user_id;
  // Stored inline, so a Member's full size counts in each VoiceState even when it is absent.
  std::optional<Member> member;
  std::string session_id;
  bool deaf = false;
  bool mute = false;
  bool self_deaf = false;
  bool self_mute = false;
  // Has three states, unlike the plain flags around it: testing the optional itself only tells
  // whether a value is present, and a present false passes that test.
  std::optional<bool> self_stream;
  bool self_video = false;
  bool suppress = false;
  std::optional<Date> request_to_speak_timestamp;

  AMBRELL_JSON_CODABLE(VoiceState);
  static constexpr auto codingFields() {
    // The key strings are separate from the member names, so renaming a member must leave its key
    // as it is.
    return std::tuple{json::field("guild_id", &VoiceState::guild_id),
                      json::field("channel_id", &VoiceState::channel_id),
                      json::field("user_id", &VoiceState::user_id),
                      json::field("member", &VoiceState::member),
                      json::field("session_id", &VoiceState::session_id),
                      json::field("deaf", &VoiceState::deaf),
                      json::field("mute", &VoiceState::mute),
                      json::field("self_deaf", &VoiceState::self_deaf),
                      json::field("self_mute", &VoiceState::self_mute),
                      json::field("self_stream", &VoiceState::self_stream),
                      json::field("self_video", &VoiceState::self_video),
                      json::field("suppress", &VoiceState::suppress),
                      json::field("request_to_speak_timestamp", &VoiceState::request_to_speak_timestamp)};
  }
};

}  // namespace ambrell
