#pragma once

#include <string>

#include <QCoroTask>

#include "AmbrellCore/rest/DiscordREST.h"

namespace ambrell {

// Sends already serialised user settings (`serializeUserSettings`) of the given type (1: the root
// settings message) as PATCH "users/@me/settings-proto/<type>"; the answer is not read. Throws what the
// request core throws.
QCoro::Task<void> updateSettingsProto(DiscordREST& rest, std::string proto, int type);

}  // namespace ambrell
