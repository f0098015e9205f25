/*
 * Builds a member's debug text out of its JSON coding.
 */
#include "AmbrellCore/models/Member.h"

#include "AmbrellCore/coding/JSONDescription.h"

namespace ambrell {

std::string Member::debugDescription() const { return jsonDescription("Member", *this); }

}  // namespace ambrell
