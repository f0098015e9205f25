/*
 * Picks the sheet's action from two tests, where a welcome page not yet seen outweighs any match
 * of builds.
 */
#include "app/onboarding/WhatsNewDecision.h"

namespace tarnwick {

WhatsNewDecision whatsNewDecision(bool seenOnboarding, const std::optional<QString>& previousBuild,
                                  const std::optional<QString>& build) {
  if (!seenOnboarding) return WhatsNewDecision::openAndFetch;
  // An absent build differs from "1", so that pair fetches.
  return previousBuild == build ? WhatsNewDecision::nothing : WhatsNewDecision::fetch;
}

}  // namespace tarnwick
