#include "app/accounts/LoginOrigin.h"

#include <QHostAddress>

namespace tarnwick {

namespace {

bool isLoopbackHost(const QString& host) {
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

bool isOnLoginOrigin(const QUrl& url, const QUrl& loginAddress) {
  if (!url.isValid() || !loginAddress.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() != loginAddress.scheme() || url.host() != loginAddress.host()) return false;
  if (url.port(-1) != loginAddress.port(-1)) return false;
  return url.scheme() == QLatin1String("https") || isLoopbackHost(url.host());
}

TokenReport readTokenMessage(const QVariant& body, const QUrl& pageURL, const QUrl& loginAddress) {
  if (!isOnLoginOrigin(pageURL, loginAddress)) return {};
  if (body.typeId() != QMetaType::QString) return {true, std::nullopt};
  return {true, ambrell::Secret(body.toString().toStdString())};
}

bool navigationAllowed(const QUrl& url, bool isMainFrame, const QString& link, const QString& captchaHost) {
  if (!url.isValid() || url.isEmpty()) return false;
  if (addressText(url) == link) return true;
  return !isMainFrame && !captchaHost.isEmpty() && url.scheme() == QLatin1String("https") && url.host() == captchaHost;
}

QString addressText(const QUrl& url) {
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace tarnwick
