/*
 * Builds the direct-message pseudo guild and compares guilds by identity and name.
 */
#include "AmbrellCore/models/PreloadedGuild.h"

#include "AmbrellCore/util/CanonicalText.h"

namespace ambrell {

// Within the initializers' parentheses, `channels` and `properties` mean the parameters, whose
// contents are moved out.
PreloadedGuild::PreloadedGuild(std::vector<Channel> channels, Guild properties)
    : id(directMessagesID),
      channels(std::move(channels)),
      joined_at(distantPast()),
      properties(std::move(properties)) {}

bool PreloadedGuild::operator==(const PreloadedGuild& other) const {
  return id == other.id && properties.id == other.properties.id &&
         canonicallyEqual(properties.name, other.properties.name);
}

}  // namespace ambrell
