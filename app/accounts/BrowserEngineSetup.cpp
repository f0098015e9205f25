#include "app/accounts/BrowserEngineSetup.h"

#include <unistd.h>

#include <QCoreApplication>

namespace tarnwick {

void prepareBrowserEngine() {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

}  // namespace tarnwick
