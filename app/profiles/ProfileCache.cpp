/*
 * Builds the shared cache on the first call and returns the same one afterwards.
 */
#include "app/profiles/ProfileCache.h"

namespace tarnwick {

ProfileCache& profileCache() {
  static ProfileCache cache;
  return cache;
}

}  // namespace tarnwick
