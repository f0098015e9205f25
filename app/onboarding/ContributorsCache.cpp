/*
 * Holds the process's one contributors cache, built on the first call.
 */
#include "app/onboarding/ContributorsCache.h"

namespace tarnwick {

ContributorsCache& contributorsCache() {
  static ContributorsCache cache;
  return cache;
}

}  // namespace tarnwick
