#pragma once

#include <optional>
#include <variant>

#include <QString>
#include <QStringList>
#include <QUrl>

namespace tarnwick {

// Which profile this process runs: the default one, or a named one whose settings, keychain entries
// and caches are kept apart (`tarnwick --profile demo`). Only a named profile may point the client at
// other service, gateway and CDN addresses, so tokens stored in the default profile never go to
// another host.
struct AppProfile {
  // Empty for the default profile.
  QString name;
  std::optional<QUrl> baseURL;
  std::optional<QUrl> gateway;
  std::optional<QUrl> cdn;

  // Reads `--profile NAME`, `--base-url URL`, `--gateway URL` and `--cdn URL` (arguments[0] is the
  // program). An argument it does not know, a bad name or address, or an address option without a
  // named profile gives the reason as text.
  static std::variant<AppProfile, QString> fromArguments(const QStringList& arguments);

  bool isDefault() const { return name.isEmpty(); }
  // "tarnwick" or "tarnwick-<name>": the folder and file stem of everything the profile stores.
  QString storageName() const;
  // The bundle identifier, with ".<name>" for a named profile; it scopes the keychain entries.
  QString bundleId() const;
  // <XDG config>/tarnwick/<storageName>.ini
  QString settingsFile() const;
  // <XDG cache>/<storageName>
  QString cacheDir() const;
  // <XDG data>/<storageName>
  QString dataDir() const;

  // Points the libraries at this profile's addresses (the service's own for the default profile).
  void applyAddresses() const;
};

}  // namespace tarnwick
