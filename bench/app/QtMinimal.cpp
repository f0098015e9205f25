// The reference of the first-frame benchmark: the smallest Qt Quick program that shows a window of
// the main window's size, started and measured exactly like the application.
#include <cstdio>

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  QQmlApplicationEngine engine;
  QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &engine, [](QObject* object) {
    auto* window = qobject_cast<QQuickWindow*>(object);
    if (!window) return;
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
      std::fprintf(stderr, "First frame shown\n");
      std::fflush(stderr);
    });
  });
  engine.loadData("import QtQuick\nWindow { width: 1100; height: 720; visible: true; color: \"white\"; title: \"Minimal\" }\n");
  return QGuiApplication::exec();
}
