#include "AmbrellCore/messages/Message.h"

#include <algorithm>

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/util/CanonicalText.h"

namespace ambrell {

namespace {

// How many messages the reading on this thread is inside of: a message's `referenced_message` is read
// while the message itself is still being read.
thread_local int readingNesting = 0;

class NestingGuard {
 public:
  explicit NestingGuard(const JSONValue& value) {
    if (readingNesting == Message::maxNesting) {
      value.fail(DecodingError::Kind::dataCorrupted, "Messages nest deeper than " +
                                                         std::to_string(Message::maxNesting) +
                                                         " levels of referenced_message.");
    }
    ++readingNesting;
  }
  ~NestingGuard() { --readingNesting; }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

}  // namespace

Message::Message(Fields fields) : fields_(std::move(fields)) {
  // An empty reference given for `referenced_message` means none.
  if (fields_.referenced_message && !*fields_.referenced_message) fields_.referenced_message.reset();
}

Message Message::fromJSON(const JSONValue& value) {
  const NestingGuard guard(value);
  Message message(json::decodeRecord<Fields>(value));
  // "call" is the last key in declaration order, so reading it after the others keeps the first failing
  // key the one reported.
  message.call_ = value.object().optional<CallMessageComponent>("call");
  return message;
}

boost::json::value Message::toJSON() const {
  boost::json::value json = json::encodeRecord(fields_);
  if (call_) json.as_object().emplace("call", json::encode(*call_));
  return json;
}

bool Message::operator==(const Message& other) const {
  return canonicallyEqual(fields_.content, other.fields_.content) && fields_.attachments == other.fields_.attachments;
}

bool Message::mentions(std::optional<std::string_view> userID) const {
  if (!userID) return false;
  return std::any_of(fields_.mentions.begin(), fields_.mentions.end(),
                     [&](const User& user) { return user.id == *userID; });
}

}  // namespace ambrell
