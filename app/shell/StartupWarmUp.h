#pragma once

#include <thread>

namespace tarnwick {

// Start-up work that needs none of the application's objects, done on a thread of its own while the
// main thread makes the window: the font database (the font configuration read and the system's
// fonts listed), which the first frame's texts wait for. The TLS backend is not loaded here: the
// session's first connection waits for the keychain and so comes after the first frame, and a load
// here would hold the loader's lock while the main thread loads the views' plugins. Made after the
// QGuiApplication; waits for the thread when destroyed.
class StartupWarmUp {
 public:
  StartupWarmUp();
  ~StartupWarmUp();
  StartupWarmUp(const StartupWarmUp&) = delete;
  StartupWarmUp& operator=(const StartupWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace tarnwick
