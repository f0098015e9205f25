/*
 * Pictures the kit gallery and an icon sheet filled from the resource folder, so a new icon
 * appears without being listed here.
 */
#include <QDir>

#include "tests/screenshots/Scene.h"

using tarnwick::screenshots::SceneContext;

TARNWICK_SCENE(kit_gallery) { context.shoot({}, SceneContext::qml(QStringLiteral("KitGallery.qml")), {1000, 820}, {}, 600); }

TARNWICK_SCENE(kit_icons) {
  QStringList names;
  for (const QString& file : QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name))
    names.append(file.chopped(4));
  // The names arrive sorted and without ".svg".
  context.shoot({}, SceneContext::qml(QStringLiteral("IconSheet.qml")), {1000, 900}, {{QStringLiteral("names"), names}});
}
