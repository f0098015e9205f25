/*
 * Compares attachment ids through canonicallyEqual instead of the string's own equality.
 */
#include "AmbrellCore/messages/Attachment.h"

#include "AmbrellCore/util/CanonicalText.h"

namespace ambrell {

bool Attachment::operator==(const Attachment& other) const { return canonicallyEqual(id, other.id); }

}  // namespace ambrell
