#include <cstring>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

#include "tests/support/AppTestServices.h"

namespace tarnwick {
namespace {

// A singleton that QML would build itself (Qt does so for any default-constructible class) would give
// the views an empty object of their own beside the one the program shares.
TEST(ProvidedSingletons, QmlSeesTheVeryObjectsTheProgramProvided) {
  test::AppTestServices services;
  QQmlEngine engine;
  services.provide(engine);
  // The module's types are registered by its first import.
  QQmlComponent importer(&engine);
  importer.setData("import QtQml\nimport Tarnwick\nQtObject {}", QUrl());
  ASSERT_TRUE(importer.isReady()) << importer.errorString().toStdString();
  constexpr const char* prefix = "tarnwick.provided.";
  QStringList checked;
  for (const QByteArray& property : engine.dynamicPropertyNames()) {
    if (!property.startsWith(prefix)) continue;
    const QByteArray typeName = property.mid(qsizetype(std::strlen(prefix))).split(':').last();
    const int typeID = qmlTypeId("Tarnwick", 1, 0, typeName.constData());
    if (typeID < 0) continue;  // provided for C++ callers only
    QObject* seen = engine.singletonInstance<QObject*>(typeID);
    if (!seen) continue;  // a type QML creates, not a singleton
    EXPECT_EQ(seen, engine.property(property.constData()).value<QObject*>()) << typeName.toStdString();
    checked.append(QString::fromLatin1(typeName));
  }
  EXPECT_TRUE(checked.contains(QStringLiteral("UIState"))) << checked.join(u' ').toStdString();
  EXPECT_TRUE(checked.contains(QStringLiteral("Localizer")));
  EXPECT_TRUE(checked.contains(QStringLiteral("Preferences")));
}

}  // namespace
}  // namespace tarnwick
