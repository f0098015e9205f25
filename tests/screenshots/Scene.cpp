/*
 * Turns a QML view into a light and a dark PNG, and holds the list that scenes register themselves
 * in. Each pass sets the theme, then builds a new engine and root object, so changes made by
 * `prepare` to one root don't carry over to the next. A failed load or an unsuitable root ends the
 * shot at once, while a failed save is counted and the next scheme still gets its turn.
 */
#include "tests/screenshots/Scene.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>

namespace tarnwick::screenshots {

namespace {

// Turns the event loop instead of sleeping, so that loading and animations advance. Deferred
// deletes are sent by hand because processEvents alone doesn't deliver them.
void settle(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace

// Built on first call, so static registrations in other files find a live list whatever their
// initialisation order.
std::vector<Scene>& registeredScenes() {
  static std::vector<Scene> scenes;
  return scenes;
}

QUrl SceneContext::qml(const QString& fileName) {
  return QUrl::fromLocalFile(QStringLiteral(TARNWICK_SCREENSHOTS_QML_DIR "/") + fileName);
}

void SceneContext::shoot(const QString& variant, const QUrl& view, QSize size, const QVariantMap& properties,
                         int settleMs, const std::function<void(QObject*)>& prepare) {
  QTextStream err(stderr);
  for (const QString& scheme : {QStringLiteral("light"), QStringLiteral("dark")}) {
    services_.preferences.setTheme(scheme);
    QQmlEngine engine;
    services_.provide(engine);
    QQmlComponent component(&engine, view);
    std::unique_ptr<QObject> root(component.createWithInitialProperties(properties));
    if (!root) {
      err << "scene " << sceneName_ << ": " << component.errorString() << "\n";
      ++failures_;
      return;
    }
    std::unique_ptr<QQuickWindow> ownWindow;
    QQuickWindow* window = qobject_cast<QQuickWindow*>(root.get());
    if (!window) {
      auto* item = qobject_cast<QQuickItem*>(root.get());
      if (!item) {
        err << "scene " << sceneName_ << ": the view is neither a Window nor an Item\n";
        ++failures_;
        return;
      }
      // The visual parent doesn't own the item: `root` still deletes it, after this window has
      // gone.
      ownWindow = std::make_unique<QQuickWindow>();
      ownWindow->setColor(services_.theme.palette()->window);
      item->setParentItem(ownWindow->contentItem());
      item->setSize(size);
      window = ownWindow.get();
    }
    window->resize(size);
    window->show();
    if (prepare) prepare(root.get());
    settle(settleMs);
    const QImage picture = window->grabWindow();
    const QString name = sceneName_ + (variant.isEmpty() ? QString() : u'-' + variant) + u'-' + scheme + ".png";
    if (!picture.save(QDir(folder_).filePath(name))) {
      err << "scene " << sceneName_ << ": cannot write " << name << "\n";
      ++failures_;
    }
    window->hide();
  }
}

}  // namespace tarnwick::screenshots
