/*
 * Quits in order: a gateway with a socket is disconnected, then quitRequested is emitted before
 * the event loop is told to end.
 */
#include "app/shell/TarnwickApp.h"

#include <QCoreApplication>

#include "Ambrell/gateway/DiscordGateway.h"

namespace tarnwick {

TarnwickApp::TarnwickApp(ambrell::DiscordGateway& gateway, QObject* parent) : QObject(parent), gateway_(gateway) {}

void TarnwickApp::quit() {
  if (gateway_.socket()) gateway_.disconnect();
  Q_EMIT quitRequested();
  QCoreApplication::quit();
}

}  // namespace tarnwick
