#pragma once

#include <optional>

#include <QString>

#include "AmbrellCore/models/UserFlags.h"

namespace tarnwick {

// What the tag after a bot's or webhook's name shows: the check mark of a verified bot (its flags
// hold `verifiedBot`), and the text key "Webhook" for a webhook, whatever its flags, else "Bot".
struct NonUserBadgeContent {
  bool checkmark;
  QString textKey;

  static NonUserBadgeContent of(std::optional<ambrell::UserFlags> flags, bool isWebhook);
};

}  // namespace tarnwick
