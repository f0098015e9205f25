#pragma once

#include <functional>

namespace tarnwick {

class Preferences;

// What the diagnostics page's crash button does, in this order: write the preferences to disk (a
// change of the last moment would be lost otherwise), shut the crash reporter down, then end the
// process at once, abnormally. No confirmation is asked.
struct CrashSteps {
  std::function<void()> syncPreferences;
  std::function<void()> closeReporter;
  std::function<void()> crash;

  void run() const {
    syncPreferences();
    closeReporter();
    crash();
  }

  // The steps of this process, over its preferences.
  static CrashSteps ofThisProcess(Preferences& preferences);
};

}  // namespace tarnwick
