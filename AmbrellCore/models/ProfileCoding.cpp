// The JSON coding of profiles, linked accounts and invites, compiled once here (see
// AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/logging/Logger.h"
#include "AmbrellCore/models/Connection.h"
#include "AmbrellCore/models/ConnectionIntegration.h"
#include "AmbrellCore/models/Integration.h"
#include "AmbrellCore/models/IntegrationAccount.h"
#include "AmbrellCore/models/IntegrationApplication.h"
#include "AmbrellCore/models/Invite.h"
#include "AmbrellCore/models/PartialApplication.h"
#include "AmbrellCore/models/UserProfile.h"

namespace ambrell {

// Logs the failure and returns normally: nothing is thrown, so the caller can carry on with the
// rest of the account.
void ConnectionIntegration::reportUnreadable(const DecodingError& error) {
  // Built on the first call and reused by later ones. Its lines appear under "UserProfile", not
  // under the name of this struct.
  static const Logger log("UserProfile");
  log.warning("An integration that cannot be read is left out of its linked account",
              {{"error", DecodingError::kindName(error.kind())}, {"path", error.pathText()}});
}

// A new field of UserProfile goes into codingFields() in its header, with its JSON key; this line
// stays as it is.
AMBRELL_JSON_CODING(UserProfile)
AMBRELL_JSON_CODING(Connection)
AMBRELL_JSON_CODING(Integration)
AMBRELL_JSON_CODING(ConnectionIntegration)
AMBRELL_JSON_CODING(IntegrationAccount)
AMBRELL_JSON_CODING(IntegrationApplication)
AMBRELL_JSON_CODING(PartialApplication)
AMBRELL_JSON_CODING(Invite)

}  // namespace ambrell
