/*
 * Builds the message that the message tests and QML stubs start from, with fixed ids, author, text
 * and time. A caller passes a function that changes the fields, and it runs last, so it can
 * replace any default before the message becomes constant.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "AmbrellCore/messages/Message.h"

namespace tarnwick::test {

// 2024-05-06 09:30:00 UTC.
inline ambrell::Date messageMorning() { return ambrell::Date(std::chrono::seconds(1'714'987'800)); }

inline ambrell::User messageUser(std::string id, std::string username) {
  ambrell::User user;
  user.id = std::move(id);
  user.username = std::move(username);
  return user;
}

// A message by "ada" (id 10) in channel 2 at messageMorning(), changed by `edit` before it is frozen.
inline ambrell::Message::Fields messageFields(const std::function<void(ambrell::Message::Fields&)>& edit = {}) {
  ambrell::Message::Fields fields;
  fields.id = "100";
  fields.channel_id = "2";
  fields.author = messageUser("10", "ada");
  fields.content = "hello";
  fields.timestamp = messageMorning();
  // An empty std::function would throw when called, so the default argument has to be tested for
  // here.
  if (edit) edit(fields);
  return fields;
}

// Takes the same edits as messageFields and wraps the result for views, which receive a message as
// a shared pointer to const.
inline std::shared_ptr<const ambrell::Message> sharedMessage(const std::function<void(ambrell::Message::Fields&)>& edit = {}) {
  return std::make_shared<const ambrell::Message>(messageFields(edit));
}

}  // namespace tarnwick::test
