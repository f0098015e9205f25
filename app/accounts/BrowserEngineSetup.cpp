/*
 * Prepares Qt WebEngine's process-wide settings, and detects the engine by walking the shared
 * objects loaded into the process.
 */
#include "app/accounts/BrowserEngineSetup.h"

#include <link.h>
#include <unistd.h>

#include <cstring>

#include <QCoreApplication>

namespace tarnwick {

void prepareBrowserEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

bool browserEngineLoaded() {
  const auto isEngine = [](dl_phdr_info* info, size_t, void*) -> int {
    // A non-zero return ends the walk and becomes its result.
    return info->dlpi_name && std::strstr(info->dlpi_name, "libQt6WebEngineCore") ? 1 : 0;
  };
  return dl_iterate_phdr(isEngine, nullptr) != 0;
}

}  // namespace tarnwick
