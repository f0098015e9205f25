/*
 * Chooses check mark and text independently, so a webhook with the verified flag gets both; absent
 * flags give no mark.
 */
#include "app/message/NonUserBadgeContent.h"

namespace tarnwick {

NonUserBadgeContent NonUserBadgeContent::of(std::optional<ambrell::UserFlags> flags, bool isWebhook) {
  return {flags && flags->contains(ambrell::UserFlags::verifiedBot),
          isWebhook ? QStringLiteral("Webhook") : QStringLiteral("Bot")};
}

}  // namespace tarnwick
