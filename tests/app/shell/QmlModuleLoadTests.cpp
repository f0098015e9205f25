#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QUrl>

#include <gtest/gtest.h>

#include "tests/support/AppTestServices.h"

namespace tarnwick {
namespace {

TEST(QmlModule, MainWindowLoadsFromTheModule) {
  test::AppTestServices services;
  QQmlApplicationEngine engine;
  services.provide(engine);
  engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Tarnwick/shell/Main.qml")));
  ASSERT_EQ(engine.rootObjects().size(), 1);
  auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->color(), services.theme.palette()->window);
}

}  // namespace
}  // namespace tarnwick
