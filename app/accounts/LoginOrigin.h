#pragma once

#include <optional>

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include "AmbrellCore/util/Secret.h"

namespace tarnwick {

// Where the login view may go and whom it believes.

// Whether `url` is a page of the login page's own site: the same scheme, host and port as
// `loginAddress`, over https unless the site is on a loopback address (the local service double).
bool isOnLoginOrigin(const QUrl& url, const QUrl& loginAddress);

// What one token message of the login page says: whether it is believed (it came while the view
// showed a page of the login site) and, when it is, the token it reports: the body's text, or none
// when the body is not text.
struct TokenReport {
  bool believed = false;
  std::optional<ambrell::Secret> token;
};
TokenReport readTokenMessage(const QVariant& body, const QUrl& pageURL, const QUrl& loginAddress);

// Whether a navigation of the login view may load: exactly `link` in any frame, or, in a sub-frame
// over https, a page of one of the captcha hosts (a host itself or any host under it: "hcaptcha.com"
// allows "newassets.hcaptcha.com" but not "evilhcaptcha.com"). Nothing else loads, not even other
// pages of the login page's own site.
bool navigationAllowed(const QUrl& url, bool isMainFrame, const QString& link, const QStringList& captchaHosts);

// Whether `host` is `domain` or a host under it, label by label, ignoring case.
bool isHostUnder(const QString& host, const QString& domain);

// The text a page address is compared and stored as.
QString addressText(const QUrl& url);

}  // namespace tarnwick
