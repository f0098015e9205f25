// The JSON coding of the payloads the client sends, compiled once here (see AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/coding/NullEncodable.h"
#include "AmbrellCore/gateway/ClientState.h"
#include "AmbrellCore/gateway/GatewayHeartbeat.h"
#include "AmbrellCore/gateway/GatewayGuildRequestMembers.h"
#include "AmbrellCore/gateway/GatewayIdentify.h"
#include "AmbrellCore/gateway/GatewayPresenceUpdate.h"
#include "AmbrellCore/gateway/GatewayResume.h"
#include "AmbrellCore/gateway/GatewayVoiceStateUpdate.h"
#include "AmbrellCore/gateway/RedactedDescription.h"
#include "AmbrellCore/gateway/SubscribeGuildEvts.h"

namespace ambrell {

// Yields {} whatever the GuildVersion holds: no member is read here, so a field added to it would
// not be sent until this body writes it.
boost::json::value ClientState::GuildVersion::toJSON() const { return boost::json::object(); }
// ENCODING goes with types declared encodable only, such as GatewayResume, and CODING with those
// declared codable, such as GatewayPresenceUpdate.
AMBRELL_JSON_ENCODING(ClientState)
AMBRELL_JSON_CODING(GatewayPresenceUpdate)
AMBRELL_JSON_CODING(GatewayGuildRequestMembers)
AMBRELL_JSON_CODING(GatewayVoiceStateUpdate)
AMBRELL_JSON_CODING(SubscribeGuildEvts)
AMBRELL_JSON_ENCODING(GatewayIdentify)
AMBRELL_JSON_ENCODING(GatewayResume)

boost::json::value GatewayHeartbeat::toJSON() const { return NullEncodable<int64_t>{seq}.toJSON(); }

std::string GatewayIdentify::debugDescription() const { return redactedDescription("GatewayIdentify", *this); }
// The payload carries the session's token as a Secret, so its debug text is built by
// redactedDescription.
std::string GatewayResume::debugDescription() const { return redactedDescription("GatewayResume", *this); }

}  // namespace ambrell
