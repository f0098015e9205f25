#include "tests/screenshots/Scene.h"

TARNWICK_SCENE(main_window) {
  context.shoot({}, QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml")), {1100, 720});
}
