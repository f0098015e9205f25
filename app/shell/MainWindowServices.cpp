/*
 * Bundles references to objects made elsewhere and finds the bundle again through a QML engine; it
 * owns none of them, so each must outlive it.
 */
#include "app/shell/MainWindowServices.h"

#include <QQmlEngine>

#include "app/core/QmlServices.h"

namespace tarnwick {

MainWindowServices::MainWindowServices(ambrell::DiscordGateway& gateway, GatewayEventRelay& relay,
                                       ambrell::DiscordREST& restAPI, UIState& state, AccountSwitcher& accounts,
                                       Preferences& preferences, ReleaseSource& releases, ambrell::TimerSource& timers,
                                       QObject* parent)
    : QObject(parent),
      gateway_(gateway),
      relay_(relay),
      restAPI_(restAPI),
      state_(state),
      accounts_(accounts),
      preferences_(preferences),
      releases_(releases),
      timers_(timers) {}

MainWindowServices& MainWindowServices::of(const QObject* qmlObject) {
  QQmlEngine* engine = qmlEngine(qmlObject);
  // qmlEngine() gives null for an object that no QML engine created; such an object has to be
  // handed its services in its constructor instead.
  if (!engine) qFatal("A main-window view model was made outside a QML engine without its services");
  return *providedInstance<MainWindowServices>(engine);
}

}  // namespace tarnwick
