/*
 * Builds the credits page's tiles in one pass over the contributors list.
 */
#include "app/onboarding/ContributorGrid.h"

#include <algorithm>
#include <limits>

namespace tarnwick {

ContributorGrid ContributorGrid::of(const std::vector<MinimalContributor>& contributors) {
  const int64_t threshold =
      contributors.size() >= 3 ? contributors[2].contributions : std::numeric_limits<int64_t>::min();
  ContributorGrid grid;
  const std::size_t shown = std::min(contributors.size(), shownTiles);
  grid.tiles.reserve(shown);
  for (std::size_t index = 0; index < shown; ++index) {
    grid.tiles.push_back({contributors[index], contributors[index].contributions >= threshold});
  }
  grid.notShown = int64_t(contributors.size() - shown);
  return grid;
}

}  // namespace tarnwick
