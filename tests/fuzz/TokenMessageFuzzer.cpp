// Any page address and any value the login page stores under "token", as the login view's handler
// gets them: the stored value read as JSON (what the page's script posts), through the web channel's
// conversion to a variant. A message is believed only from a page whose scheme, host and port are the
// login site's, and only where that site is over https or on a loopback address; every page of such a
// site is believed. A believed message reports exactly the text of a text body, byte for byte, and no
// token for any other body; a message that is not believed reports nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QVariant>

#include "app/accounts/LoginOrigin.h"
#include "tests/fuzz/Require.h"
#include "tests/fuzz/TokenMessageScript.h"

namespace {

using tarnwick::fuzz::require;
using tarnwick::fuzz::TokenMessageScript;

QString text(std::string_view bytes) { return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())); }

// The site a page belongs to: its address without the user, path, query and fragment.
QUrl siteOf(const QUrl& url) {
  return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

// What the page's script posts for the stored value: the value read as JSON, or nothing (no message)
// when it does not read.
bool postedValue(const std::string& stored, QJsonValue& value) {
  const QByteArray wrapped = "[" + QByteArray(stored.data(), qsizetype(stored.size())) + "]";
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray() || document.array().size() != 1) return false;
  value = document.array().at(0);
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TokenMessageScript script =
      TokenMessageScript::read(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto& site = script.loginSite();
  const QUrl login(text(site.address));
  const QUrl page(text(script.pageAddress()));

  QJsonValue posted;
  if (!postedValue(script.stored, posted)) return 0;
  const tarnwick::TokenReport report = tarnwick::readTokenMessage(posted.toVariant(), page, login);

  const bool sameSite = page.isValid() && !page.host().isEmpty() && siteOf(page) == siteOf(login);
  require(report.believed == (site.trusted && sameSite),
          "a message is believed exactly from the pages of a login site over https or on loopback");
  if (script.onSite && page.isValid()) {
    require(report.believed == site.trusted, "every page of the login site is believed, whatever its path");
  }
  if (!report.believed) {
    require(!report.token.has_value(), "a message that is not believed reports no token");
    return 0;
  }
  require(report.token.has_value() == posted.isString(), "only a text body is a token");
  if (report.token) {
    const QByteArray expected = posted.toString().toUtf8();
    require(report.token->reveal() == std::string_view(expected.constData(), std::size_t(expected.size())),
            "the token is the body's text, byte for byte");
  }
  return 0;
}
