/*
 * Builds the built-in configuration, derives versioned REST and gateway addresses from a
 * configuration, and keeps the process-wide default behind a mutex. The first use of the default,
 * whether it is read or replaced, runs builtIn() once. Readers then take a copy, so a later
 * replacement does not reach copies already handed out. Both addresses take their number from
 * version(), so they agree within one configuration.
 */
#include "AmbrellCore/config/AmbrellConfig.h"

#include <sys/utsname.h>

#include <algorithm>
#include <mutex>

#include <QLocale>

#include "AmbrellCore/coding/HybridSnowflake.h"
#include "AmbrellCore/config/BuildSettings.h"

namespace ambrell {

namespace {

// The service's addresses and the identity the client presents, in one place.
constexpr const char* kBaseURL = "https://discord.com/";
constexpr const char* kGatewayEndpoint = "wss://gateway.discord.gg/";
constexpr const char* kCDNURL = "https://cdn.discordapp.com/";
constexpr const char* kUserAgent =
    "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/134.0.0.0 Safari/537.36";
constexpr const char* kBrowser = "Chrome";
constexpr const char* kReleaseChannel = "stable";

std::mutex defaultMutex;

AmbrellConfig& storedDefault() {
  // Built on the first call. Callers hold defaultMutex for as long as they use the returned
  // reference.
  static AmbrellConfig config = AmbrellConfig::builtIn();
  return config;
}

}  // namespace

std::string systemLocaleTag() {
  const QString name = QLocale::system().name();  // "de_DE", or "C"
  if (name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")) return "en-US";
  std::string tag = name.toStdString();
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

int AmbrellConfig::version() const {
  if (explicitVersion) return *explicitVersion;
  return isBot() ? 10 : 9;
}

QUrl AmbrellConfig::restBase() const {
  return baseURL.resolved(QUrl(QStringLiteral("api/v%1").arg(version())));
}

std::string AmbrellConfig::gateway() const { return gatewayAt(gatewayEndpoint); }

std::string AmbrellConfig::gatewayAt(const std::string& endpoint) const {
  // The endpoint must not carry a query already, since "?" is appended unconditionally.
  std::string address = endpoint + "?v=" + std::to_string(version()) + "&encoding=json";
  if (streamCompression) address += "&compress=zlib-stream";
  return address;
}

AmbrellConfig AmbrellConfig::builtIn() {
  AmbrellConfig config;
  config.baseURL = QUrl(QString::fromLatin1(kBaseURL));
  config.gatewayEndpoint = kGatewayEndpoint;
  config.cdnURL = kCDNURL;
  config.userAgent = kUserAgent;

  utsname system{};
  const bool haveUname = uname(&system) == 0;
  GatewayConnProperties& properties = config.properties;
  properties.os = PropertiesOS::linux_;
  properties.browser = kBrowser;
  properties.release_channel = kReleaseChannel;
  properties.client_version = build::clientVersion;
  // If uname fails, both fields stay absent rather than being sent as empty strings.
  if (haveUname) {
    properties.os_version = system.release;
    properties.os_arch = system.machine;
  }
  properties.system_locale = systemLocaleTag();
  if (auto number = parseDecimalInt64(build::clientBuildNumber)) properties.client_build_number = *number;
  return config;
}

AmbrellConfig AmbrellConfig::default_() {
  std::lock_guard lock(defaultMutex);
  // The copy is made before the lock is released, so a concurrent setDefault cannot change it
  // halfway.
  return storedDefault();
}

void AmbrellConfig::setDefault(AmbrellConfig config) {
  std::lock_guard lock(defaultMutex);
  storedDefault() = std::move(config);
}

}  // namespace ambrell
