// The JSON coding of READY, its supplement and the settings frames, compiled once here (see
// AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/gateway/BotReadyEvt.h"
#include "AmbrellCore/gateway/GatewayHello.h"
#include "AmbrellCore/gateway/GatewaySettingsProto.h"
#include "AmbrellCore/gateway/GatewaySettingsProtoUpdate.h"
#include "AmbrellCore/gateway/MergedPresences.h"
#include "AmbrellCore/gateway/ReadyEvt.h"
#include "AmbrellCore/gateway/ReadySuppEvt.h"

namespace ambrell {

AMBRELL_JSON_DECODING(ReadyEvt)
AMBRELL_JSON_CODING(BotReadyEvt)
AMBRELL_JSON_CODING(ReadySuppEvt)
AMBRELL_JSON_CODING(MergedPresences)
AMBRELL_JSON_CODING(GatewaySettingsProto)
AMBRELL_JSON_CODING(GatewaySettingsProtoUpdate)
AMBRELL_JSON_CODING(GatewayHello)

}  // namespace ambrell
