/*
 * Reads an interaction from a JSON object, taking the key texts from the CodingKeys table. The
 * type is read before the switch, which uses it to choose the shape of the data or to leave the
 * data unset.
 */
#include "AmbrellCore/messages/Interaction.h"

#include "AmbrellCore/coding/Coding.h"

namespace ambrell {

namespace {

std::string_view key(Interaction::CodingKeys codingKey) { return json::rawValue(codingKey); }

}  // namespace

Interaction Interaction::fromJSON(const JSONValue& value) {
  using enum CodingKeys;
  const JSONObject object = value.object();
  Interaction interaction;
  // Through the using declaration, bare names such as id mean coding keys here; the record's own
  // members are reached through the local variable.
  interaction.id = object.required<std::string>(key(id));
  interaction.applicationID = object.required<std::string>(key(applicationID));
  interaction.type = object.required<InteractionType>(key(type));
  interaction.guildID = object.optional<std::string>(key(guildID));
  interaction.channelID = object.optional<std::string>(key(channelID));
  interaction.member = object.optional<Member>(key(member));
  interaction.user = object.optional<User>(key(user));
  interaction.token = object.required<Secret>(key(token));
  interaction.version = object.required<int64_t>(key(version));
  // An absent message becomes a null pointer, so one test of the pointer is enough.
  interaction.message = object.optional<std::shared_ptr<Message>>(key(message)).value_or(nullptr);
  interaction.appPermissions = object.optional<std::string>(key(appPermissions));
  interaction.locale = object.optional<std::string>(key(locale));
  interaction.guildLocale = object.optional<std::string>(key(guildLocale));
  switch (interaction.type) {
    case InteractionType::applicationCmd:
    case InteractionType::applicationCmdAutocomplete:
      // Commands and autocomplete requests share one data shape.
      interaction.data = Data{object.required<AppCommandData>(key(data))};
      break;
    case InteractionType::messageComponent:
      interaction.data = Data{object.required<MessageComponentData>(key(data))};
      break;
    case InteractionType::ping:
    // There is no default label, so a compiler can warn when a new interaction type is not
    // handled.
    case InteractionType::modalSubmit: break;
  }
  return interaction;
}

}  // namespace ambrell
