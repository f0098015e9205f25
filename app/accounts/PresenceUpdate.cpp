/*
 * Works out everything a status change needs without sending any of it. The current activities are
 * filtered into the list for the gateway, and the stored settings are derived from that same list,
 * so the two agree on the custom status. The entry for the presence map is built separately and
 * keeps the old activities.
 */
#include "app/accounts/PresenceUpdate.h"

#include <charconv>

#include "AmbrellCore/coding/EnumCases.h"

namespace tarnwick {

namespace {

uint64_t emojiID(const std::optional<std::string>& id) {
  uint64_t value = 0;
  if (!id) return 0;
  const auto [end, error] = std::from_chars(id->data(), id->data() + id->size(), value);
  // The whole text must be a number that fits in 64 bits: "123" gives 123, while "12a", an empty
  // text or an overflow gives 0.
  return error == std::errc() && end == id->data() + id->size() ? value : 0;
}

Discord::UserSettings statusSettings(ambrell::PresenceStatus status,
                                     const std::vector<ambrell::ActivityOutgoing>& activities) {
  Discord::UserSettings settings;
  StatusSettings& statusSettings = *settings.mutable_status();
  statusSettings.mutable_status()->set_value(status.rawValue());
  for (const auto& activity : activities) {
    if (activity.type != ambrell::ActivityType::custom) continue;
    // Asking for the mutable field creates it, so without a custom activity the settings hold no
    // custom status at all.
    CustomStatus& custom = *statusSettings.mutable_custom_status();
    custom.set_text(activity.state.value_or(""));
    // A custom status another client set keeps its emoji; it never expires from here.
    if (activity.emoji) {
      custom.set_emoji_id(emojiID(activity.emoji->id));
      custom.set_emoji_name(activity.emoji->name.value_or(""));
    }
    break;
  }
  return settings;
}

}  // namespace

PresenceUpdatePlan planPresenceUpdate(const std::optional<ambrell::Presence>& current, const std::string& userID,
                                      ambrell::PresenceStatus status, const std::optional<std::string>& customStatus,
                                      bool clearCustomStatus) {
  PresenceUpdatePlan plan;
  // A new text replaces the old custom status even when `clearCustomStatus` is false, which keeps
  // the list from holding both. If both are given, the old one goes and the new text is still
  // added.
  const bool dropCustom = customStatus.has_value() || clearCustomStatus;
  if (current) {
    for (const auto& activity : current->activities) {
      if (dropCustom && activity.type == ambrell::ActivityType::custom) continue;
      plan.activities.push_back(ambrell::ActivityOutgoing::fromActivity(activity));
    }
  }
  if (customStatus) {
    ambrell::ActivityOutgoing custom;
    custom.name = "Custom Status";
    custom.type = ambrell::ActivityType::custom;
    custom.state = *customStatus;
    plan.activities.push_back(std::move(custom));
  }
  plan.localEntry.user_id = userID;
  plan.localEntry.status = status;
  plan.localEntry.client_status.desktop = status;
  if (current) plan.localEntry.activities = current->activities;
  // Has to follow the steps that fill `plan.activities`, or the stored settings would miss the new
  // custom status.
  plan.settings = statusSettings(status, plan.activities);
  return plan;
}

}  // namespace tarnwick
