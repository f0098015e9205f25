#pragma once

#include <thread>

namespace tarnwick {

// Start-up work that needs none of the application's objects, done on a thread of its own while the
// main thread reads the keychain and makes the window: the font database (the font configuration
// read and the system's fonts listed), which the first frame's texts wait for, and the TLS backend
// with its library, which the session's first connection loads. Made after the QGuiApplication;
// waits for the thread when destroyed.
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
