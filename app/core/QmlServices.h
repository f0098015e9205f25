#pragma once

#include <QByteArray>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace tarnwick {

// The shared objects that views read (preferences, the application state, the account store…) are
// made once by main(), or by a test with its own doubles, and handed to each QML engine here. A C++
// type that QML reads as a singleton declares QML_SINGLETON and a `create` that returns the object
// provided to the engine asking:
//
//     static Preferences* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<Preferences>(engine); }
//
// so every engine sees the objects its owner chose, and a view never builds a shared object itself.
namespace qmlservices_detail {
template <class T>
QByteArray propertyName() {
  return QByteArrayLiteral("tarnwick.provided.") + T::staticMetaObject.className();
}
}  // namespace qmlservices_detail

// Before the engine loads anything: `object` stays owned by the caller and must outlive the engine.
template <class T>
void provideToQml(QQmlEngine& engine, T* object) {
  QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
  engine.setProperty(qmlservices_detail::propertyName<T>().constData(), QVariant::fromValue<QObject*>(object));
}

// The object provided to the engine; a view that asks for one that was never provided is a fault of
// the program that made the engine, so it stops with the type's name.
//
// Qt 6.4 builds a default-constructible QML_SINGLETON itself and never calls its `create`, so such a
// class would give each engine a fresh object instead of the shared one: it registers through a
// QML_FOREIGN wrapper whose `create` returns the provided object instead (see UIState).
template <class T>
T* providedInstance(QQmlEngine* engine) {
  auto* object = qobject_cast<T*>(engine->property(qmlservices_detail::propertyName<T>().constData()).template value<QObject*>());
  if (!object) qFatal("No %s was provided to the QML engine", T::staticMetaObject.className());
  return object;
}

}  // namespace tarnwick
