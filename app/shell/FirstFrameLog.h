#pragma once

#include <chrono>
#include <functional>

#include <QQmlApplicationEngine>

namespace tarnwick {

// Logs "First frame shown" once, when the first window the engine creates has drawn its first frame
// (start-up diagnostics; the first-frame benchmark waits for this line), and then runs `then`, the
// start-up work that the first frame is not to wait for. A window that is not on screen draws
// nothing, so `then` runs `latest` after the window was made if no frame has come by then; it runs
// once either way.
void logFirstFrame(QQmlApplicationEngine& engine, std::function<void()> then, std::chrono::milliseconds latest);

}  // namespace tarnwick
