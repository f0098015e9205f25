#pragma once

#include <string>

#include <QString>

namespace tarnwick {

// The crash-report layer. Once started, a crash (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL) writes a
// report into the report folder, then the process ends the way the signal would have ended it. A
// report holds the signal, the application's version, the id of the signed-in user and a backtrace,
// nothing else: no token, no message, no setting. Reports stay on this machine: no upload is built
// (the crash-report address build setting is kept for one).
class CrashReporter {
 public:
  // Once per process, on the main thread (its handlers run on an alternate stack there, so a stack
  // overflow is reported too): creates `reportFolder` (mode 0700) and installs the handlers. Later
  // calls change nothing.
  static void start(const QString& reportFolder, const QString& version);
  // Stops capturing: the signals take their default action again, so a crash after this writes no
  // report. A later start() captures again.
  static void close();

  // The user id that a report names (at most 63 characters are kept); clearUser() names none.
  static void setUser(const std::string& id);
  static void clearUser();
  static std::string currentUser();
};

}  // namespace tarnwick
