#pragma once

#include <cstdint>
#include <vector>

#include "app/onboarding/MinimalContributor.h"

namespace tarnwick {

// What the credits page shows of the contributors list: the first twelve as tiles, in list order, and
// how many more there are (the "more" link shows only when that is above zero).
//
// A tile is a card (avatar and name) when the contributor has at least the contributions of the third
// entry of the whole list, else a plain link; with the list in the service's order (most first) the
// three most active contributors, and anyone tied with the third, get cards. A list of one or two has
// no third entry: every tile is a card.
struct ContributorGrid {
  static constexpr std::size_t shownTiles = 12;

  struct Tile {
    MinimalContributor contributor;
    bool isCard = false;
  };

  std::vector<Tile> tiles;
  int64_t notShown = 0;

  static ContributorGrid of(const std::vector<MinimalContributor>& contributors);
};

}  // namespace tarnwick
