#include "app/accounts/AccountServices.h"

#include <QQmlEngine>

#include "AmbrellCore/config/AmbrellConfig.h"

namespace tarnwick {

AccountServices::AccountServices(UIState& state, ambrell::DiscordGateway& gateway, ambrell::DiscordREST& restAPI,
                                 AccountSwitcher& accounts, const AnalyticsWrapper& analytics, QString captchaHost,
                                 QObject* parent)
    : QObject(parent),
      state_(state),
      gateway_(gateway),
      restAPI_(restAPI),
      accounts_(accounts),
      analytics_(analytics),
      captchaHost_(std::move(captchaHost)) {}

AccountServices& AccountServices::of(const QObject* qmlObject) {
  QQmlEngine* engine = qmlEngine(qmlObject);
  if (!engine) qFatal("An account view model was made outside a QML engine without its services");
  return *providedInstance<AccountServices>(engine);
}

QUrl AccountServices::loginAddress() {
  return ambrell::AmbrellConfig::default_().baseURL.resolved(QUrl(QStringLiteral("login")));
}

}  // namespace tarnwick
