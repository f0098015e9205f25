// The JSON coding of users, members, presences and activities, read state and settings, compiled once here
// (see AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/models/Activity.h"
#include "AmbrellCore/models/ActivityAssets.h"
#include "AmbrellCore/models/ActivityButton.h"
#include "AmbrellCore/models/ActivityEmoji.h"
#include "AmbrellCore/models/ActivityOutgoing.h"
#include "AmbrellCore/models/ActivityParty.h"
#include "AmbrellCore/models/ActivitySecrets.h"
#include "AmbrellCore/models/ActivityTimestamps.h"
#include "AmbrellCore/models/CurrentUser.h"
#include "AmbrellCore/models/GuildFolderItem.h"
#include "AmbrellCore/models/Member.h"
#include "AmbrellCore/models/Presence.h"
#include "AmbrellCore/models/PresenceClientStatus.h"
#include "AmbrellCore/models/PresenceUpdate.h"
#include "AmbrellCore/models/PresenceUser.h"
#include "AmbrellCore/models/ReadState.h"
#include "AmbrellCore/models/ReadStateEntry.h"
#include "AmbrellCore/models/ThreadMember.h"
#include "AmbrellCore/models/User.h"
#include "AmbrellCore/models/UserSettings.h"

namespace ambrell {

// Only logs: leaving the activity out is up to the decoding that calls this. The warning carries
// the kind of error and the path to the offending value, not the value itself, so the contents of
// a user's activity stay out of the log. The logger is a function-local static, built on the first
// call and shared by later ones.
void Activity::reportUnreadable(const DecodingError& error) {
  static const Logger log("Presence");
  log.warning("An activity that cannot be read is left out of its presence",
              {{"error", DecodingError::kindName(error.kind())}, {"path", error.pathText()}});
}

// Each line pairs with the AMBRELL_JSON_CODABLE declaration in that type's header. A type added to
// these headers needs one line here, and just one, as the coding is meant to be compiled in a
// single place.
AMBRELL_JSON_CODING(User)
AMBRELL_JSON_CODING(CurrentUser)
AMBRELL_JSON_CODING(Member)
AMBRELL_JSON_CODING(ThreadMember)
AMBRELL_JSON_CODING(Presence)
AMBRELL_JSON_CODING(PresenceUpdate)
AMBRELL_JSON_CODING(PresenceClientStatus)
AMBRELL_JSON_CODING(PresenceUser)
AMBRELL_JSON_CODING(Activity)
AMBRELL_JSON_CODING(ActivityAssets)
AMBRELL_JSON_CODING(ActivityButton)
AMBRELL_JSON_CODING(ActivityEmoji)
AMBRELL_JSON_CODING(ActivityParty)
AMBRELL_JSON_CODING(ActivitySecrets)
AMBRELL_JSON_CODING(ActivityTimestamps)
AMBRELL_JSON_CODING(ActivityOutgoing)
AMBRELL_JSON_CODING(ReadState)
AMBRELL_JSON_CODING(ReadStateEntry)
AMBRELL_JSON_CODING(UserSettings)
AMBRELL_JSON_CODING(GuildFolderItem)

}  // namespace ambrell
