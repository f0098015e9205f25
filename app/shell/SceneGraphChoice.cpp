#include "app/shell/SceneGraphChoice.h"

#include <QDir>
#include <QFileInfo>
#include <QQuickWindow>

namespace tarnwick {

namespace {

bool onXDisplay(const QProcessEnvironment& environment) {
  const QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
  if (!platform.isEmpty()) return platform.startsWith(QLatin1String("xcb"));
  // Qt's own default: X, unless the session is a Wayland one.
  return environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty() &&
         !environment.value(QStringLiteral("DISPLAY")).isEmpty();
}

bool softwareOpenGLForced(const QProcessEnvironment& environment) {
  const QString forced = environment.value(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"));
  return !forced.isEmpty() && forced != QLatin1String("0") &&
         forced.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

}  // namespace

bool softwareRendererChosen(const QProcessEnvironment& environment, bool gpuDevice) {
  for (const char* choice : {"QT_QUICK_BACKEND", "QSG_RHI_BACKEND", "QT_XCB_GL_INTEGRATION"}) {
    if (!environment.value(QString::fromLatin1(choice)).isEmpty()) return false;
  }
  return onXDisplay(environment) && (!gpuDevice || softwareOpenGLForced(environment));
}

bool hasGpuDevice() {
  return !QDir(QStringLiteral("/dev/dri")).entryList({QStringLiteral("renderD*")}, QDir::System).isEmpty() ||
         QFileInfo::exists(QStringLiteral("/dev/nvidiactl"));
}

void chooseSceneGraph() {
  if (!softwareRendererChosen(QProcessEnvironment::systemEnvironment(), hasGpuDevice())) return;
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  // Read by the X platform when the application object is made. The renderer is named in the
  // environment too: the fresh start after a sign-in inherits this environment, finds the GL
  // integration turned off as if the user had asked for it, and would otherwise try OpenGL without
  // it and draw nothing. Programs this one starts (a browser for a link) find no GPU on this machine
  // either way.
  qputenv("QT_XCB_GL_INTEGRATION", "none");
  qputenv("QT_QUICK_BACKEND", "software");
}

}  // namespace tarnwick
