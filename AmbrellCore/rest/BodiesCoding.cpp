// The JSON coding of request bodies and answers of the REST client, compiled once here (see
// AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/rest/StickerPacks.h"
#include "AmbrellCore/rest/bodies/LogOut.h"
#include "AmbrellCore/rest/bodies/MessageReadAck.h"
#include "AmbrellCore/rest/bodies/NewAttachment.h"
#include "AmbrellCore/rest/bodies/NewMessage.h"

namespace ambrell {

AMBRELL_JSON_CODING(StickerPacks)
AMBRELL_JSON_CODING(NewAttachment)
AMBRELL_JSON_CODING(MessageReadAck)
AMBRELL_JSON_ENCODING(NewMessage)
AMBRELL_JSON_CODING(LogOut)

}  // namespace ambrell
