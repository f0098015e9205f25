/*
 * Pictures the dialog sheet with and without a description; the title-only variant leaves the
 * property unset and is 28 pixels lower in height.
 */
#include "tests/screenshots/Scene.h"

TARNWICK_SCENE(dialog) {
  using tarnwick::screenshots::SceneContext;
  context.shoot(QStringLiteral("with-description"), SceneContext::qml(QStringLiteral("DialogSheet.qml")), {440, 232},
                {{QStringLiteral("description"), QStringLiteral("Enter an invite below to join an existing server.")}});
  context.shoot(QStringLiteral("title-only"), SceneContext::qml(QStringLiteral("DialogSheet.qml")), {440, 204});
}
