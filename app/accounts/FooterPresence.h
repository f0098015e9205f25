#pragma once

#include <optional>
#include <string>

#include <QString>

#include "Ambrell/gateway/IDMap.h"
#include "AmbrellCore/models/Activity.h"
#include "AmbrellCore/models/Presence.h"

namespace tarnwick {

// What the current user's footer shows of the user's own presence entry: the status (offline
// without an entry) and the first custom-status activity, if any.
struct FooterPresence {
  ambrell::PresenceStatus status = ambrell::PresenceStatus::offline;
  std::optional<ambrell::Activity> customActivity;

  static FooterPresence of(const ambrell::IDMap<ambrell::Presence>& presences, const std::string& userID);

  // The name's second line: the custom status's text (empty without one), else the shown tag
  // (UserTag.h), which an account without a discriminator does not have.
  QString secondLine(const std::string& discriminator) const;
};

// "online" and the other raw status texts.
QString statusText(ambrell::PresenceStatus status);
// The status of a raw text; none for any other text.
std::optional<ambrell::PresenceStatus> statusFromText(const QString& text);

}  // namespace tarnwick
