/*
 * Makes the messages the history tests feed in: a test names the fields it cares about in a spec,
 * and the rest take defaults.
 */
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AmbrellCore/messages/Message.h"

namespace tarnwick::test {

// 2024-05-01 12:00:00 UTC.
inline ambrell::Date historyNoon() { return ambrell::Date(std::chrono::seconds(1'714'564'800)); }

// Specs left at the defaults share id "1" and one timestamp, so messages that must differ need
// their own.
struct TestMessage {
  std::string id = "1";
  std::string author = "10";
  ambrell::MessageType type = ambrell::MessageType::defaultMsg;
  ambrell::Date timestamp = historyNoon();
  std::vector<std::string> mentions;
  std::string content = "hi";
  std::string channel = "2";
};

// The username derives from the author id: author "10" becomes "user10".
inline std::shared_ptr<const ambrell::Message> makeMessage(const TestMessage& spec) {
  ambrell::Message::Fields fields;
  fields.id = spec.id;
  fields.channel_id = spec.channel;
  fields.author.id = spec.author;
  fields.author.username = "user" + spec.author;
  fields.content = spec.content;
  fields.timestamp = spec.timestamp;
  fields.type = spec.type;
  for (const std::string& user : spec.mentions) {
    ambrell::User mentioned;
    mentioned.id = user;
    fields.mentions.push_back(mentioned);
  }
  return std::make_shared<const ambrell::Message>(std::move(fields));
}

}  // namespace tarnwick::test
