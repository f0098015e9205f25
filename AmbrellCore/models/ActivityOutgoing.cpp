/*
 * Turns a received activity into the form the client sends, copying everything except the buttons.
 */
#include "AmbrellCore/models/ActivityOutgoing.h"

namespace ambrell {

ActivityOutgoing ActivityOutgoing::fromActivity(const Activity& activity) {
  // Designated initializers must follow the declaration order of the members. `created_at` is not
  // optional in Activity, so it is present here even when it is 0.
  return {.name = activity.name,
          .type = activity.type,
          .url = activity.url,
          .created_at = activity.created_at,
          .timestamps = activity.timestamps,
          .application_id = activity.application_id,
          .details = activity.details,
          .state = activity.state,
          .emoji = activity.emoji,
          .party = activity.party,
          .assets = activity.assets,
          .secrets = activity.secrets,
          .instance = activity.instance,
          .flags = activity.flags,
          .buttons = std::nullopt};
}

}  // namespace ambrell
