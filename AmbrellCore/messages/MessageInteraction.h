/*
 * Holds an interaction's summary as a plain record, whose list of coding fields ties each JSON key
 * to the member it is read into and written from.
 */
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/InteractionType.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/User.h"

namespace ambrell {

// The summary of the interaction that a message answers.
struct MessageInteraction {
  std::string id;
  InteractionType type{};
  std::string name;
  User user;
  // Optional, so a summary without "member" can still be read; the four plain members above are
  // required.
  std::optional<Member> member;

  AMBRELL_JSON_CODABLE(MessageInteraction);
  static constexpr auto codingFields() {
    return std::tuple{json::field("id", &MessageInteraction::id), json::field("type", &MessageInteraction::type),
                      json::field("name", &MessageInteraction::name), json::field("user", &MessageInteraction::user),
                      json::field("member", &MessageInteraction::member)};
  }
};

}  // namespace ambrell
