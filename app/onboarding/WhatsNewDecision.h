#pragma once

#include <optional>

#include <QString>

namespace tarnwick {

// What the main window does when the start-up phase reaches the first loaded messages.
enum class WhatsNewDecision {
  nothing,       // the welcome page was seen and the build is the one seen last: no sheet, no request
  fetch,         // a returning user on another build: fetch the notes, show the sheet once they arrive
  openAndFetch,  // the welcome page was never seen: open the sheet at once and fetch the notes
};

// `previousBuild` is the build stored at the last dismissal, `build` the running one; two absent
// builds are the same build.
WhatsNewDecision whatsNewDecision(bool seenOnboarding, const std::optional<QString>& previousBuild,
                                  const std::optional<QString>& build);

}  // namespace tarnwick
