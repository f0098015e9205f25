/*
 * Turns the user's entry in the presence map into what the footer draws, and converts statuses to
 * and from the raw text the view model trades with QML.
 */
#include "app/accounts/FooterPresence.h"

#include "AmbrellCore/coding/EnumCases.h"
#include "app/profiles/UserTag.h"

namespace tarnwick {

FooterPresence FooterPresence::of(const ambrell::IDMap<ambrell::Presence>& presences, const std::string& userID) {
  FooterPresence shown;
  const auto entry = presences.find(userID);
  if (entry == presences.end()) return shown;
  shown.status = entry->second.status;
  for (const auto& activity : entry->second.activities) {
    if (activity.type == ambrell::ActivityType::custom) {
      shown.customActivity = activity;
      break;
    }
  }
  return shown;
}

QString FooterPresence::secondLine(const std::string& discriminator) const {
  // The test is for the activity, not for its text, so a custom status that has only an emoji
  // gives an empty line and not the tag.
  if (customActivity) return QString::fromStdString(customActivity->state.value_or(""));
  return shownTag(discriminator);
}

QString statusText(ambrell::PresenceStatus status) {
  return QString::fromStdString(status.rawValue());
}

std::optional<ambrell::PresenceStatus> statusFromText(const QString& text) {
  const auto status = ambrell::json::enumFromRaw<ambrell::PresenceStatusCase>(text.toStdString());
  if (!status) return std::nullopt;
  return ambrell::PresenceStatus(*status);
}

}  // namespace tarnwick
