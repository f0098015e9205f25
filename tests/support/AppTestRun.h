#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QString>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

#include "app/accounts/BrowserEngineSetup.h"
#include "app/shell/EngineSetup.h"
#include "tests/support/QmlWarnings.h"

// What the mains of the application's test binaries share; included by a binary's main alone.

namespace tarnwick::test {

#if defined(__SANITIZE_ADDRESS__)
// Keeps every library loaded so far (the OpenGL driver that the application's first context loaded
// among them) until the process ends: a library unloaded before the leak check leaves its allocations
// without a name, which no suppression can match.
inline void keepLoadedLibrariesForTheLeakCheck() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* found) {
        if (info->dlpi_name != nullptr && *info->dlpi_name != '\0')
          static_cast<std::vector<std::string>*>(found)->emplace_back(info->dlpi_name);
        return 0;
      },
      &names);
  for (const std::string& name : names) dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

// Objects a test deleted later are gone before the next test starts.
class DeferredDeletions : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

// Runs the tests inside a GUI application of that name, with the controls and the browser engine set
// up as the application sets them up. A QML warning fails the test in which it happens (QmlWarnings).
inline int runAppTests(int argc, char** argv, const QString& applicationName) {
  prepareBrowserEngine();
  QGuiApplication application(argc, argv);
#if defined(__SANITIZE_ADDRESS__)
  keepLoadedLibrariesForTheLeakCheck();
#endif
  QGuiApplication::setApplicationName(applicationName);
  configureQuickControls();
  QmlWarnings::install();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletions);
  const int result = RUN_ALL_TESTS();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return result;
}

}  // namespace tarnwick::test

#if defined(__SANITIZE_ADDRESS__)
// The browser engine's own code frees some objects through a base of another size; the check cannot be
// limited to that library, so it is off for the application's tests (the library tests keep it).
// Qt and the libraries below it keep memory in caches of their own until the process ends
// (tests/support/leak-suppressions.txt names them by library): an allocation keeps three frames, so
// that those names match only where the library itself allocated, and a leak of this project's
// objects, even one made in a slot that Qt called, is still reported.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0:malloc_context_size=3"; }
#endif
