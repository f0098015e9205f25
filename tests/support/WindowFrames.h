#pragma once

#include <chrono>
#include <functional>

#include <QDeadlineTimer>
#include <QObject>
#include <QQuickWindow>

#include "tests/support/EventLoop.h"

namespace tarnwick::test {

// Waits on the frames a window swaps (its render thread's signal, delivered to this thread), never
// on the clock: a test waits for what the window has drawn.

// Requests a frame and waits until the window has swapped one; whether it did within `timeout`.
inline bool nextFrame(QQuickWindow* window, std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000)) {
  QObject receiver;
  int frames = 0;
  QObject::connect(window, &QQuickWindow::frameSwapped, &receiver, [&frames] { ++frames; });
  window->update();
  return waitUntil([&frames] { return frames > 0; }, timeout);
}

// Requests frames, one after the other, until `condition` holds after one was swapped (or before the
// first); whether it did within `timeout`.
inline bool frameWhere(QQuickWindow* window, const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = std::chrono::milliseconds(10'000)) {
  if (condition()) return true;
  QObject receiver;
  int frames = 0;
  QObject::connect(window, &QQuickWindow::frameSwapped, &receiver, [&frames] { ++frames; });
  const QDeadlineTimer deadline(timeout);
  while (!deadline.hasExpired()) {
    const int before = frames;
    window->update();
    if (!waitUntil([&] { return frames > before; }, std::chrono::milliseconds(deadline.remainingTime()))) break;
    if (condition()) return true;
  }
  return condition();
}

}  // namespace tarnwick::test
