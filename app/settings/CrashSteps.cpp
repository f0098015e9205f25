#include "app/settings/CrashSteps.h"

#include <cstdlib>

#include "app/shell/CrashReporter.h"
#include "app/shell/Preferences.h"

namespace tarnwick {

CrashSteps CrashSteps::ofThisProcess(Preferences& preferences) {
  return {[&preferences] { preferences.sync(); }, [] { CrashReporter::close(); }, [] { std::abort(); }};
}

}  // namespace tarnwick
