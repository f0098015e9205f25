/*
 * Builds a settings message through mutable accessors, which mark each submessage they touch as
 * present.
 */
#include "Ambrell/settings/StatusOnlySettings.h"

#include <string>

namespace ambrell {

Discord::UserSettings statusOnlySettings(std::string_view status, std::optional<std::string_view> customStatusText) {
  Discord::UserSettings settings;
  StatusSettings& statusSettings = *settings.mutable_status();
  statusSettings.mutable_status()->set_value(std::string(status));
  // Even an empty text creates the custom status; only nullopt leaves it absent.
  if (customStatusText) statusSettings.mutable_custom_status()->set_text(std::string(*customStatusText));
  return settings;
}

}  // namespace ambrell
