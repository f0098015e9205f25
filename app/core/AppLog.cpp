/*
 * Routes Qt's process-wide message handler into the application's logger, building a short-lived
 * logger for each message with the message's category as its label.
 */
#include "app/core/AppLog.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tarnwick {

namespace {

AppLogger::Level levelOf(QtMsgType type) {
  switch (type) {
    case QtDebugMsg: return AppLogger::Level::debug;
    case QtInfoMsg: return AppLogger::Level::info;
    case QtWarningMsg: return AppLogger::Level::warning;
    case QtCriticalMsg: return AppLogger::Level::error;
    case QtFatalMsg: return AppLogger::Level::critical;
  }
  // A type outside Qt's known five is logged as a warning.
  return AppLogger::Level::warning;
}

void forwardToLogger(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // The category can be null as well as empty, so the pointer is tested before it is read.
  const char* category = context.category && *context.category ? context.category : "Qt";
  const AppLogger logger(category);
  logger.log(levelOf(type), message.toStdString(), {});
}

}  // namespace

void installQtMessageBridge() { qInstallMessageHandler(forwardToLogger); }

}  // namespace tarnwick
