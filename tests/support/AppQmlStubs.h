#pragma once

#include <functional>
#include <map>

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include "tests/support/AppTestServices.h"

namespace tarnwick::test {

// What the QML load test hands to the stub maker of one file: an owner for objects that must live
// as long as the created view (models, view models), the engine, and the shared objects.
struct QmlStubContext {
  QObject& owner;
  QQmlEngine& engine;
  AppTestServices& services;
};

// The initial properties a file of the module needs to be created without a warning (its required
// properties, the models it reads).
using QmlStubMaker = std::function<QVariantMap(QmlStubContext& context)>;

// The stub makers, by QML file name ("ServerView.qml"). Each subsystem registers the makers of its
// own files from its own test files (TARNWICK_QML_STUBS below); a file that needs nothing has no
// entry and is created with no properties.
class QmlStubs {
 public:
  static void add(const QString& fileName, QmlStubMaker maker) { makers().insert_or_assign(fileName, std::move(maker)); }
  static const QmlStubMaker* find(const QString& fileName) {
    const auto it = makers().find(fileName);
    return it == makers().end() ? nullptr : &it->second;
  }

 private:
  static std::map<QString, QmlStubMaker>& makers() {
    static std::map<QString, QmlStubMaker> table;
    return table;
  }
};

struct QmlStubRegistration {
  QmlStubRegistration(const QString& fileName, QmlStubMaker maker) { QmlStubs::add(fileName, std::move(maker)); }
};

}  // namespace tarnwick::test

#define TARNWICK_QML_STUBS_JOIN2(a, b) a##b
#define TARNWICK_QML_STUBS_JOIN(a, b) TARNWICK_QML_STUBS_JOIN2(a, b)

// In any file of tests/app/<subsystem>/:
//   TARNWICK_QML_STUBS("ServerView.qml") {
//     auto* model = new FakeChannelModel(&context.owner);
//     return {{"channels", QVariant::fromValue<QObject*>(model)}};
//   }
#define TARNWICK_QML_STUBS(fileName)                                                                       \
  static QVariantMap TARNWICK_QML_STUBS_JOIN(qmlStubs_, __LINE__)(::tarnwick::test::QmlStubContext&);      \
  static const ::tarnwick::test::QmlStubRegistration TARNWICK_QML_STUBS_JOIN(qmlStubsRegistration_, __LINE__)( \
      QStringLiteral(fileName), TARNWICK_QML_STUBS_JOIN(qmlStubs_, __LINE__));                              \
  static QVariantMap TARNWICK_QML_STUBS_JOIN(qmlStubs_, __LINE__)([[maybe_unused]] ::tarnwick::test::QmlStubContext & context)
