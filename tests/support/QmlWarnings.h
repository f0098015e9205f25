#pragma once

#include <QMessageLogContext>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace tarnwick::test {

// Turns every warning of the QML engine (a failed binding, a missing property, a type error) into a
// failure of the running test. Other messages pass on to the previous handler.
class QmlWarnings {
 public:
  static void install() { previous() = qInstallMessageHandler(&handle); }

  // Whether a message comes from QML: its category, or a location in a .qml file.
  static bool isQmlMessage(const QMessageLogContext& context, const QString& message) {
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    const QString file = QString::fromLatin1(context.file ? context.file : "");
    return category == QLatin1String("qml") || category == QLatin1String("js") ||
           category.startsWith(QLatin1String("qt.qml")) || file.endsWith(QLatin1String(".qml")) ||
           message.contains(QLatin1String(".qml:"));
  }

 private:
  static QtMessageHandler& previous() {
    static QtMessageHandler handler = nullptr;
    return handler;
  }

  static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg && isQmlMessage(context, message)) {
      ADD_FAILURE() << "QML warning: " << message.toStdString();
    }
    if (previous()) previous()(type, context, message);
  }
};

}  // namespace tarnwick::test
