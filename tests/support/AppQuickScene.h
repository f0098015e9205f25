#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

#include <gtest/gtest.h>

#include "tests/support/AppTestServices.h"
#include "tests/support/EventLoop.h"

namespace tarnwick::test {

// A piece of QML (an Item, which may use every type of the Tarnwick module) shown in an offscreen
// window of its own with the application's shared objects, active and drawn once, for tests that
// press keys, hover or look at what was drawn. `beforeLoading` may provide other objects to the engine
// in place of the shared ones.
class AppQuickScene {
 public:
  explicit AppQuickScene(const QByteArray& qml, QSize size = {400, 300}, const QVariantMap& properties = {},
                         const std::function<void(AppTestServices&, QQmlEngine&)>& beforeLoading = {}) {
    services_.provide(engine_);
    if (beforeLoading) beforeLoading(services_, engine_);
    QQmlComponent component(&engine_);
    component.setData(qml, QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
    root_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
    if (!root_) {
      ADD_FAILURE() << "the scene does not load: " << component.errorString().toStdString();
      return;
    }
    window_.resize(size);
    root_->setParentItem(window_.contentItem());
    root_->setSize(size);
    bool drawn = false;
    // Only for this wait: later frames must not write to `drawn` once the constructor has returned.
    const QMetaObject::Connection firstFrame =
        QObject::connect(&window_, &QQuickWindow::frameSwapped, &window_, [&drawn] { drawn = true; });
    window_.show();
    window_.requestActivate();
    const bool shown = waitUntil([&] { return drawn && window_.isActive(); });
    QObject::disconnect(firstFrame);
    if (!shown) ADD_FAILURE() << "the scene's window was not shown";
  }
  ~AppQuickScene() { window_.hide(); }

  QQuickItem* root() const { return root_.get(); }
  QQuickWindow& window() { return window_; }
  QQmlEngine& engine() { return engine_; }
  AppTestServices& services() { return services_; }

  // The object of the scene named by `objectName`.
  template <class T = QObject>
  T* find(const QString& objectName) const {
    return root_ ? root_->findChild<T*>(objectName) : nullptr;
  }

  // Redraws the window and returns what it shows.
  QImage grab() { return window_.grabWindow(); }

 private:
  AppTestServices services_;
  QQmlEngine engine_;
  QQuickWindow window_;
  std::unique_ptr<QQuickItem> root_;
};

}  // namespace tarnwick::test
