/*
 * Builds the size-limited disk cache under the profile's cache folder and passes its ownership to
 * the caller.
 */
#include "app/core/URLCache.h"

#include "app/core/AppProfile.h"

namespace tarnwick {

std::unique_ptr<QNetworkDiskCache> makeURLCache(const AppProfile& profile) {
  auto cache = std::make_unique<QNetworkDiskCache>();
  cache->setCacheDirectory(profile.cacheDir() + QStringLiteral("/urlcache"));
  cache->setMaximumCacheSize(kURLCacheDiskCapacity);
  return cache;
}

}  // namespace tarnwick
