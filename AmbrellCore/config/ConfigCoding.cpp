// The JSON coding of the client identity sent in IDENTIFY and the super-properties, compiled once here (see
// AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/config/GatewayConnProperties.h"

namespace ambrell {

AMBRELL_JSON_CODING(GatewayConnProperties)

}  // namespace ambrell
