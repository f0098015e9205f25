/*
 * Reads the command line into a profile, or into a text that says why it cannot, and derives the
 * profile's storage places from its name. The settings, cache and data paths all build on
 * storageName, while bundleId adds the name to the build's identifier. applyAddresses is a
 * separate step that lays the given addresses over the built-in configuration and makes the result
 * the libraries' default.
 */
#include "app/core/AppProfile.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include "AmbrellCore/config/AmbrellConfig.h"
#include "app/core/AppBuildInfo.h"

namespace tarnwick {

namespace {

bool isValidProfileName(const QString& name) {
  // One first character and up to 63 more make the limit of 64. The name becomes part of paths and
  // of the bundle identifier, so '/' and '.' are not in the set. An empty name fails, and so does
  // "--cdn" in `--profile --cdn`, because '-' cannot come first.
  static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9_-]{0,63}$"));
  return pattern.match(name).hasMatch();
}

// The libraries add their own paths and query to these addresses, so one with a query, a fragment
// or a user name of its own would not name what it seems to.
std::optional<QUrl> parseAddress(const QString& text, const QStringList& schemes) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !schemes.contains(url.scheme())) return std::nullopt;
  if (url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) return std::nullopt;
  return url;
}

// The libraries expect service and CDN bases to end in "/".
QUrl withTrailingSlash(QUrl url) {
  if (!url.path().endsWith(u'/')) url.setPath(url.path() + u'/');
  return url;
}

}  // namespace

std::variant<AppProfile, QString> AppProfile::fromArguments(const QStringList& arguments) {
  AppProfile profile;
  struct AddressOption {
    QString flag;
    QStringList schemes;
    // A pointer to the member, so that one loop can fill whichever of the three fields the flag
    // names.
    std::optional<QUrl> AppProfile::*field;
  };
  const AddressOption addressOptions[] = {
      {QStringLiteral("--base-url"), {QStringLiteral("http"), QStringLiteral("https")}, &AppProfile::baseURL},
      {QStringLiteral("--gateway"), {QStringLiteral("ws"), QStringLiteral("wss")}, &AppProfile::gateway},
      {QStringLiteral("--cdn"), {QStringLiteral("http"), QStringLiteral("https")}, &AppProfile::cdn},
  };
  // Each round takes a flag and its value: in {"tarnwick", "--profile", "demo"}, i is 1 for the
  // flag and 2 for the value, then 3 ends the loop. A repeated option overwrites the earlier one.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& flag = arguments[i];
    // Tested before the flag is recognised, so an unknown option in last place is also reported as
    // needing a value.
    if (i + 1 >= arguments.size()) return QStringLiteral("%1 needs a value").arg(flag);
    const QString& value = arguments[++i];
    if (flag == QLatin1String("--profile")) {
      if (!isValidProfileName(value))
        return QStringLiteral("a profile name is 1 to 64 letters, digits, '-' or '_', starting with a letter or digit");
      profile.name = value;
      continue;
    }
    bool known = false;
    for (const auto& option : addressOptions) {
      if (flag != option.flag) continue;
      known = true;
      auto url = parseAddress(value, option.schemes);
      if (!url) return QStringLiteral("%1 needs a %2 address without a query").arg(flag, option.schemes.join(QStringLiteral(" or ")));
      profile.*option.field = std::move(url);
    }
    if (!known) return QStringLiteral("unknown option %1").arg(flag);
  }
  // Waits until all arguments are read, so `--profile` may come after the address options.
  if (profile.isDefault() && (profile.baseURL || profile.gateway || profile.cdn))
    return QStringLiteral("--base-url, --gateway and --cdn work only with --profile NAME");
  return profile;
}

QString AppProfile::storageName() const {
  return isDefault() ? QStringLiteral("tarnwick") : QStringLiteral("tarnwick-") + name;
}

QString AppProfile::bundleId() const {
  const QString base = QString::fromLatin1(build::bundleId);
  return isDefault() ? base : base + u'.' + name;
}

QString AppProfile::settingsFile() const {
  // Every profile's settings file sits in the one "tarnwick" folder, "tarnwick-demo.ini" for demo,
  // whereas the cache and data folders are separate for each profile.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/tarnwick/") +
         storageName() + QStringLiteral(".ini");
}

QString AppProfile::cacheDir() const {
  return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u'/' + storageName();
}

QString AppProfile::dataDir() const {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u'/' + storageName();
}

void AppProfile::applyAddresses() const {
  // Starts from the built-in values, not the current default, so an address that was not given
  // returns to the built-in one.
  auto config = ambrell::AmbrellConfig::builtIn();
  if (baseURL) config.baseURL = withTrailingSlash(*baseURL);
  // The gateway address is passed on as given, without the trailing slash that the other two
  // receive.
  if (gateway) config.gatewayEndpoint = gateway->toString(QUrl::FullyEncoded).toStdString();
  if (cdn) config.cdnURL = withTrailingSlash(*cdn).toString(QUrl::FullyEncoded).toStdString();
  ambrell::AmbrellConfig::setDefault(std::move(config));
}

}  // namespace tarnwick
