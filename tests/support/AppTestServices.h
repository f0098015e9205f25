#pragma once

#include <QQmlEngine>
#include <QTemporaryDir>

#include "app/onboarding/GitHubAPI.h"
#include "app/onboarding/ProjectRepository.h"
#include "app/shell/AppBuildInfo.h"
#include "app/shell/EngineSetup.h"
#include "app/shell/Localizer.h"
#include "app/shell/Preferences.h"
#include "app/shell/QmlServices.h"
#include "app/shell/Theme.h"
#include "app/shell/UpdaterViewModel.h"

namespace tarnwick::test {

// The shared objects of the application as a test makes them: preferences in a fresh folder of their
// own, and everything else real. `provide` hands them to an engine the way main() does.
struct AppTestServices {
  QTemporaryDir folder;
  Preferences preferences{folder.filePath(QStringLiteral("preferences.ini"))};
  Localizer localizer;
  Theme theme{preferences};
  // Nothing listens on port 1 of the loopback address, so no test reaches the real source-hosting
  // service; a test or scene that needs answers points the client at its double (setBaseURL).
  GitHubAPI gitHub{QUrl(QStringLiteral("http://127.0.0.1:1"))};
  ProjectRepository repository{gitHub};
  UpdaterViewModel updater{repository, QString::fromLatin1(build::version)};

  void provide(QQmlEngine& engine) {
    prepareEngine(engine);
    provideToQml(engine, &preferences);
    provideToQml(engine, &localizer);
    provideToQml(engine, &theme);
    provideToQml(engine, &repository);
    provideToQml(engine, &updater);
  }
};

}  // namespace tarnwick::test
