// The JSON coding of guilds and what they hold, compiled once here (see AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/models/Channel.h"
#include "AmbrellCore/models/Emoji.h"
#include "AmbrellCore/models/Guild.h"
#include "AmbrellCore/models/GuildUnavailable.h"
#include "AmbrellCore/models/MutualGuild.h"
#include "AmbrellCore/models/PartialGuild.h"
#include "AmbrellCore/models/PermOverwrite.h"
#include "AmbrellCore/models/PreloadedGuild.h"
#include "AmbrellCore/models/Role.h"
#include "AmbrellCore/models/StageInstance.h"
#include "AmbrellCore/models/Sticker.h"
#include "AmbrellCore/models/VoiceState.h"

namespace ambrell {

// Supplies the JSON functions that the record headers declare, each driven by that record's own
// codingFields list. PreloadedGuild is only ever read here: its header says DECODABLE, so its line
// says DECODING, while a record such as MutualGuild pairs CODABLE with CODING. The header's macro
// and the line here change together.
AMBRELL_JSON_CODING(Guild)
AMBRELL_JSON_DECODING(PreloadedGuild)
AMBRELL_JSON_CODING(PartialGuild)
AMBRELL_JSON_CODING(GuildUnavailable)
AMBRELL_JSON_CODING(MutualGuild)
AMBRELL_JSON_CODING(Channel)
AMBRELL_JSON_CODING(PermOverwrite)
AMBRELL_JSON_CODING(Role)
AMBRELL_JSON_CODING(Emoji)
AMBRELL_JSON_CODING(Sticker)
AMBRELL_JSON_CODING(StageInstance)
AMBRELL_JSON_CODING(VoiceState)

}  // namespace ambrell
