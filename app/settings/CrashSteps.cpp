/*
 * Binds the three steps to the process itself, holding the preferences by reference, so they must
 * outlive the returned steps.
 */
#include "app/settings/CrashSteps.h"

#include <cstdlib>

#include "app/core/CrashReporter.h"
#include "app/core/Preferences.h"

namespace tarnwick {

CrashSteps CrashSteps::ofThisProcess(Preferences& preferences) {
  return {[&preferences] { preferences.sync(); }, [] { CrashReporter::close(); }, [] { std::abort(); }};
}

}  // namespace tarnwick
