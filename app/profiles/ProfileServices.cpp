/*
 * Sends the usage event for a click on a user's avatar, with a fixed popout type and the clicked
 * user's id.
 */
#include "app/profiles/ProfileServices.h"

#include "app/core/AnalyticsWrapper.h"

namespace tarnwick {

void ProfileServices::reportPopoutOpened(const std::string& userID) const {
  analytics_.event(AnalyticsWrapper::EventType::openPopout,
                   {{QStringLiteral("type"), QStringLiteral("Profile Popout")},
                    {QStringLiteral("other_user_id"), QString::fromStdString(userID)}});
}

}  // namespace tarnwick
