#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include <QUrl>

#include "AmbrellCore/config/GatewayConnProperties.h"
#include "AmbrellCore/config/Intents.h"

namespace ambrell {

// The library configuration: where the service is and who the client says it is. One process-wide
// value, `AmbrellConfig::default_()`, is read afresh (as a copy) at every connection, identify and
// request, and can be replaced at any time with `setDefault`.
struct AmbrellConfig {
  QUrl baseURL;                // the API host, "https://" + host + "/"
  std::string gatewayEndpoint;  // the gateway's WebSocket address, before its query
  std::string cdnURL;          // the CDN base, ending in "/"
  std::optional<int> explicitVersion;
  GatewayConnProperties properties;
  std::string userAgent;
  std::optional<Intents> intents;  // present only for a bot
  bool streamCompression = true;
  // Caps of one gateway message of the compressed stream: the bytes collected for it, and its text
  // once inflated. A message beyond either ends the connection instead of exhausting memory.
  std::size_t maxCompressedMessageSize = 16 * 1024 * 1024;
  std::size_t maxInflatedMessageSize = 128 * 1024 * 1024;
  // The largest user-settings message accepted from the service, in decoded bytes.
  std::size_t maxSettingsBytes = 4 * 1024 * 1024;

  // The API version: the explicit one, else 10 for a bot and 9 for a user account.
  int version() const;
  // baseURL + "api/v" + version, without a trailing "/".
  QUrl restBase() const;
  // gatewayEndpoint + "?v=" + version + "&encoding=json" [+ "&compress=zlib-stream"].
  std::string gateway() const;
  // Another gateway endpoint (the place the service names for resuming a session) with the same query.
  std::string gatewayAt(const std::string& endpoint) const;
  bool isBot() const { return intents.has_value(); }

  // The service's own addresses and this build's identity.
  static AmbrellConfig builtIn();
  static AmbrellConfig default_();
  static void setDefault(AmbrellConfig config);
};

// The user's locale as a BCP-47 tag ("de-DE"); "en-US" for the C and POSIX locales.
std::string systemLocaleTag();

}  // namespace ambrell
