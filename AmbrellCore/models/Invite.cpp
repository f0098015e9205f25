/*
 * Builds an invite's debug text out of its JSON coding.
 */
#include "AmbrellCore/models/Invite.h"

#include "AmbrellCore/coding/JSONDescription.h"

namespace ambrell {

std::string Invite::debugDescription() const { return jsonDescription("Invite", *this); }

}  // namespace ambrell
