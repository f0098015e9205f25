#pragma once

#include <QQmlEngine>

namespace tarnwick {

// Once per process, before the first engine: the Quick Controls style the views are written for.
void configureQuickControls();

// Every engine that shows our views (the application's, a test's, the screenshot tool's): the image
// providers and the import path of the Tarnwick module.
void prepareEngine(QQmlEngine& engine);

}  // namespace tarnwick
