/*
 * Holds the entries of the three sidebar tabs as constant tables and finds an entry by its raw
 * value. Each table is built at the first call of its function and lives until the program ends,
 * so callers may keep the reference or pointers into it.
 */
#include "app/settings/LegacySidebarLinks.h"

namespace tarnwick {

namespace {

// Both texts are decoded as UTF-8. Some labels are plain text and others dotted keys, so neither
// text can be derived from the other.
LegacySidebarLink link(const char* raw, const char* label) { return {QString::fromUtf8(raw), QString::fromUtf8(label)}; }

}  // namespace

const std::vector<LegacySidebarLink>& userSettingsLinks() {
  static const std::vector<LegacySidebarLink> links = {
      link("My Account", "My Account"),           link("User Profile", "User Profile"),
      link("Privacy & Safety", "Privacy & Safety"), link("Authorized Apps", "Authorized Apps"),
      link("Connections", "Connections"),         link("Log Out", "settings.user.logOut"),
  };
  return links;
}

const std::vector<LegacySidebarLink>& appSettingsLinks() {
  static const std::vector<LegacySidebarLink> links = {
      link("Appearance", "settings.app.appearance"),     link("Accessibility", "settings.app.accessibility"),
      link("Voice & Video", "settings.app.voiceVideo"), link("Text & Images", "settings.app.textImages"),
      link("Notifications", "settings.app.notifs"),     link("Keybinds", "settings.app.keybinds"),
      link("Language", "settings.app.lang"),            link("Streamer Mode", "settings.app.streamer"),
      link("Advanced", "settings.app.advanced"),
  };
  return links;
}

const std::vector<LegacySidebarLink>& miscSettingsLinks() {
  static const std::vector<LegacySidebarLink> links = {
      link("What's New", "Change Log"),
      link("HypeSquad", "Hypesquad"),
      link("About", "settings.others.about"),
      link("Credits", "settings.others.credits"),
  };
  return links;
}

// Compares the raw value only, case included, and returns a copy. In the misc table "What's New"
// finds the entry labelled "Change Log", while "Change Log" itself finds nothing.
std::optional<LegacySidebarLink> legacySidebarLink(const std::vector<LegacySidebarLink>& links, const QString& raw) {
  for (const auto& each : links)
    if (each.rawValue == raw) return each;
  return std::nullopt;
}

}  // namespace tarnwick
