#pragma once

#include <QQmlApplicationEngine>

namespace tarnwick {

// Logs "First frame shown" once, when the first window the engine creates has drawn its first frame
// (start-up diagnostics; the first-frame benchmark waits for this line).
void logFirstFrame(QQmlApplicationEngine& engine);

}  // namespace tarnwick
