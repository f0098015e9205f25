#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace tarnwick {

// One entry of a sidebar of the tabbed settings layout: its raw value (the pane name of the usage
// reports, never shown) and its label (a localisation key). The two differ for some entries.
struct LegacySidebarLink {
  QString rawValue;
  QString label;
};

// The entries of the user, app and others tabs, in order.
const std::vector<LegacySidebarLink>& userSettingsLinks();
const std::vector<LegacySidebarLink>& appSettingsLinks();
const std::vector<LegacySidebarLink>& miscSettingsLinks();

// The entry of `links` whose raw value is exactly `raw`; nothing for any other text.
std::optional<LegacySidebarLink> legacySidebarLink(const std::vector<LegacySidebarLink>& links, const QString& raw);

}  // namespace tarnwick
