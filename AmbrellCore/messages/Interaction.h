#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "AmbrellCore/coding/Codable.h"
#include "AmbrellCore/messages/AppCommandData.h"
#include "AmbrellCore/messages/InteractionType.h"
#include "AmbrellCore/messages/Message.h"
#include "AmbrellCore/messages/MessageComponentData.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/User.h"
#include "AmbrellCore/util/Secret.h"

namespace ambrell {

// One interaction as INTERACTION_CREATE delivers it. The client only reads interactions. Its fields are
// named in camel case; `CodingKeys` gives each its JSON key.
struct Interaction {
  enum class CodingKeys {
    id,
    applicationID,
    type,
    data,
    guildID,
    channelID,
    member,
    user,
    token,
    version,
    message,
    appPermissions,
    locale,
    guildLocale,
  };

  // The command or component data, chosen by the interaction's type.
  struct Data {
    using AppCommandData = ambrell::AppCommandData;
    using MessageComponentData = ambrell::MessageComponentData;

    std::variant<AppCommandData, MessageComponentData> value;

    // For a command or an autocomplete request.
    const AppCommandData* applicationCommand() const { return std::get_if<AppCommandData>(&value); }
    // For a component click.
    const MessageComponentData* messageComponent() const { return std::get_if<MessageComponentData>(&value); }
  };

  std::string id;
  std::string applicationID;
  InteractionType type{};
  // Present for commands, autocomplete requests and component clicks; pings and modal submissions
  // carry none, whatever the service sends.
  std::optional<Data> data;
  std::optional<std::string> guildID;
  std::optional<std::string> channelID;
  std::optional<Member> member;
  std::optional<User> user;
  // Answers the interaction on the service's behalf: never logged or shown.
  Secret token;
  int64_t version = 0;
  // Null when the interaction refers to no message.
  std::shared_ptr<Message> message;
  // The service's text, not converted into a permission set.
  std::optional<std::string> appPermissions;
  std::optional<std::string> locale;
  std::optional<std::string> guildLocale;

  // Reads every other key first and "data" last, as the type read before says.
  static Interaction fromJSON(const JSONValue& value);
};

constexpr auto jsonEnumCases(Interaction::CodingKeys) {
  using enum Interaction::CodingKeys;
  return json::TextCases<Interaction::CodingKeys, 14>{"CodingKeys",
                                                      {{{id, "id"},
                                                        {applicationID, "application_id"},
                                                        {type, "type"},
                                                        {data, "data"},
                                                        {guildID, "guild_id"},
                                                        {channelID, "channel_id"},
                                                        {member, "member"},
                                                        {user, "user"},
                                                        {token, "token"},
                                                        {version, "version"},
                                                        {message, "message"},
                                                        {appPermissions, "app_permissions"},
                                                        {locale, "locale"},
                                                        {guildLocale, "guild_locale"}}}};
}

}  // namespace ambrell
