// The JSON coding of applications, commands and interactions, and messages to send, compiled once here (see
// AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/messages/AllowedMentions.h"
#include "AmbrellCore/messages/AppCommand.h"
#include "AmbrellCore/messages/AppCommandData.h"
#include "AmbrellCore/messages/Application.h"
#include "AmbrellCore/messages/MessageComponentData.h"
#include "AmbrellCore/messages/OptionData.h"
#include "AmbrellCore/messages/OutgoingMessage.h"
#include "AmbrellCore/messages/StickerPack.h"
#include "AmbrellCore/messages/Team.h"
#include "AmbrellCore/messages/TeamMember.h"

namespace ambrell {

AMBRELL_JSON_CODING(Application)
AMBRELL_JSON_CODING(Team)
AMBRELL_JSON_CODING(TeamMember)
AMBRELL_JSON_CODING(AppCommand)
AMBRELL_JSON_CODING(AppCommandData)
AMBRELL_JSON_CODING(MessageComponentData)
AMBRELL_JSON_ENCODING(OptionData)
AMBRELL_JSON_CODING(OutgoingMessage)
AMBRELL_JSON_CODING(AllowedMentions)
AMBRELL_JSON_CODING(StickerPack)

}  // namespace ambrell
