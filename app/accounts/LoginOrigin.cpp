/*
 * Decides from addresses alone which token messages are believed and which navigations load. A
 * message's body is looked at only after its page has passed the origin test, and a navigation is
 * compared with the exact link before the captcha hosts are tried.
 */
#include "app/accounts/LoginOrigin.h"

#include <algorithm>

#include <QHostAddress>

namespace tarnwick {

namespace {

bool isLoopbackHost(const QString& host) {
  // Only a literal IP address parses here; a name such as "localhost" gives a null address and so
  // does not count as loopback.
  const QHostAddress address(host);
  return !address.isNull() && address.isLoopback();
}

}  // namespace

bool isOnLoginOrigin(const QUrl& url, const QUrl& loginAddress) {
  if (!url.isValid() || !loginAddress.isValid() || url.host().isEmpty()) return false;
  if (url.scheme() != loginAddress.scheme() || url.host() != loginAddress.host()) return false;
  // A port left out reads as -1 and is not filled in from the scheme, so an https address with a
  // written 443 does not match one without a port.
  if (url.port(-1) != loginAddress.port(-1)) return false;
  return url.scheme() == QLatin1String("https") || isLoopbackHost(url.host());
}

TokenReport readTokenMessage(const QVariant& body, const QUrl& pageURL, const QUrl& loginAddress) {
  if (!isOnLoginOrigin(pageURL, loginAddress)) return {};
  if (body.typeId() != QMetaType::QString) return {true, std::nullopt};
  return {true, ambrell::Secret(body.toString().toStdString())};
}

bool navigationAllowed(const QUrl& url, bool isMainFrame, const QString& link, const QStringList& captchaHosts) {
  if (!url.isValid() || url.isEmpty()) return false;
  if (addressText(url) == link) return true;
  if (isMainFrame || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty()) return false;
  const QString host = url.host();
  return std::any_of(captchaHosts.begin(), captchaHosts.end(),
                     [&](const QString& domain) { return isHostUnder(host, domain); });
}

bool isHostUnder(const QString& host, const QString& domain) {
  if (host.isEmpty() || domain.isEmpty() || domain.startsWith(u'.')) return false;
  if (host.compare(domain, Qt::CaseInsensitive) == 0) return true;
  // For the domain "hcaptcha.com" (12 characters), "a.hcaptcha.com" has 14, so the character at 14
  // - 12 - 1 = 1 must be the dot. The size test keeps that index at 1 or more, which rules out a
  // host that is only a dot and the domain.
  return host.size() > domain.size() + 1 && host.endsWith(domain, Qt::CaseInsensitive) &&
         host.at(host.size() - domain.size() - 1) == u'.';
}

QString addressText(const QUrl& url) {
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace tarnwick
