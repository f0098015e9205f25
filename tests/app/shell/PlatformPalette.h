#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace tarnwick::test {

// Sets the platform palette's window colour for one test and puts the previous palette back.
struct PlatformPalette {
  QPalette previous = QGuiApplication::palette();
  explicit PlatformPalette(QColor window) {
    QPalette palette = previous;
    palette.setColor(QPalette::Window, window);
    QGuiApplication::setPalette(palette);
  }
  ~PlatformPalette() { QGuiApplication::setPalette(previous); }
  PlatformPalette(const PlatformPalette&) = delete;
  PlatformPalette& operator=(const PlatformPalette&) = delete;
};

}  // namespace tarnwick::test
