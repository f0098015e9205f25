/*
 * Makes a Presence from an update, keeping the user's id but not the guild_id.
 */
#include "AmbrellCore/models/Presence.h"

namespace ambrell {

Presence Presence::fromUpdate(const PresenceUpdate& update) {
  return {.user_id = update.user.id,
          .status = update.status,
          .client_status = update.client_status,
          .activities = update.activities};
}

}  // namespace ambrell
