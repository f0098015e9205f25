#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "Ambrell/settings/UserSettings.pb.h"
#include "AmbrellCore/config/AmbrellConfig.h"

namespace ambrell {

// Reads a root settings message from the Base64 text the service sends. Strict: text that is not
// standard Base64, that decodes to more than `maxDecodedBytes`, or whose bytes are not a whole valid
// message throws SettingsDecodingError; nothing of a failed message is returned. Unknown fields are
// kept; messages nest at most 100 deep.
Discord::UserSettings decodeUserSettings(std::string_view base64Text,
                                         std::size_t maxDecodedBytes = AmbrellConfig::default_().maxSettingsBytes);

// The binary form of a root settings message, as the settings update sends it. Map entries are written
// in key order, so one message always gives the same bytes. A volume of -0.0 is written as the 0.0 it
// equals, that is, not at all.
std::string serializeUserSettings(const Discord::UserSettings& settings);

// The binary form of any settings message, with map entries in key order.
std::string serializeDeterministically(const google::protobuf::MessageLite& message);

// serializeUserSettings in standard Base64 with padding and no line breaks.
std::string encodeUserSettings(const Discord::UserSettings& settings);

}  // namespace ambrell
