/*
 * Defines channel equality, testing the cheap fields before the names.
 */
#include "AmbrellCore/models/Channel.h"

#include "AmbrellCore/util/CanonicalText.h"

namespace ambrell {

bool Channel::operator==(const Channel& other) const {
  if (id != other.id || position != other.position) return false;
  if (name.has_value() != other.name.has_value()) return false;
  // Both names are present or both absent here, so *other.name is valid.
  return !name || canonicallyEqual(*name, *other.name);
}

}  // namespace ambrell
