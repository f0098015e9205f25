#pragma once

#include <functional>
#include <vector>

#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include "tests/support/AppTestServices.h"

namespace tarnwick::screenshots {

// What a scene gets: the application's shared objects (as tests make them) and a way to draw a view
// in both schemes. `shoot` writes <folder>/<scene>[-<variant>]-light.png and -dark.png.
class SceneContext {
 public:
  SceneContext(QString folder, QString sceneName) : folder_(std::move(folder)), sceneName_(std::move(sceneName)) {}

  test::AppTestServices& services() { return services_; }

  // Loads `view` (a QML file: a Window, or an Item that is put in a window of `size`), sets
  // `properties` on it, lets it settle (images load, animations start) for `settleMs`, and saves
  // one picture per scheme. `prepare` runs on the root object before each picture.
  void shoot(const QString& variant, const QUrl& view, QSize size, const QVariantMap& properties = {},
             int settleMs = 300, const std::function<void(QObject* root)>& prepare = {});

  // The folder of this tool's own QML files (tests/screenshots/qml/).
  static QUrl qml(const QString& fileName);

  int failures() const { return failures_; }

 private:
  QString folder_;
  QString sceneName_;
  test::AppTestServices services_;
  int failures_ = 0;
};

struct Scene {
  QString name;
  std::function<void(SceneContext&)> run;
};

std::vector<Scene>& registeredScenes();

struct SceneRegistration {
  SceneRegistration(QString name, std::function<void(SceneContext&)> run) {
    registeredScenes().push_back({std::move(name), std::move(run)});
  }
};

}  // namespace tarnwick::screenshots

// Registers a scene from any file of tests/screenshots/scenes/:
//   TARNWICK_SCENE(kit_gallery) { context.shoot("", SceneContext::qml("KitGallery.qml"), {900, 700}); }
#define TARNWICK_SCENE(name)                                                                       \
  static void scene_##name(::tarnwick::screenshots::SceneContext& context);                        \
  static const ::tarnwick::screenshots::SceneRegistration registration_##name(#name, scene_##name); \
  static void scene_##name(::tarnwick::screenshots::SceneContext& context)
