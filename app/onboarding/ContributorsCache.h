#pragma once

#include <vector>

#include <QString>

#include "app/core/Cache.h"
#include "app/onboarding/MinimalContributor.h"

namespace tarnwick {

// The contributors fetched for the credits page, kept for the life of the process under the one key
// "cache", so that later visits to the page show them without a request. Only a successful fetch
// stores a list (an empty one included); nothing else removes it. It holds that one list.
class ContributorsCache : public Cache<QString, std::vector<MinimalContributor>> {
 public:
  ContributorsCache() : Cache(1) {}
};

ContributorsCache& contributorsCache();

}  // namespace tarnwick
