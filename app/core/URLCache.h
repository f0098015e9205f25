#pragma once

#include <memory>

#include <QNetworkDiskCache>

namespace tarnwick {

struct AppProfile;

// The process's one URL cache: 256 MiB on disk in the profile's cache folder (`<cache dir>/urlcache`).
// A Qt disk cache serves a single network manager, so it is made once and handed to the media
// loader's manager, which owns it from then on.
inline constexpr qint64 kURLCacheDiskCapacity = 268'435'456;
std::unique_ptr<QNetworkDiskCache> makeURLCache(const AppProfile& profile);

}  // namespace tarnwick
