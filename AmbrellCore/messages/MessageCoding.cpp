// The JSON coding of what a message carries, and its edit form, compiled once here (see
// AmbrellCore/coding/Codable.h).

#include "AmbrellCore/coding/Coding.h"
#include "AmbrellCore/messages/Attachment.h"
#include "AmbrellCore/messages/CallMessageComponent.h"
#include "AmbrellCore/messages/ChannelMention.h"
#include "AmbrellCore/messages/Embed.h"
#include "AmbrellCore/messages/EmbedAuthor.h"
#include "AmbrellCore/messages/EmbedField.h"
#include "AmbrellCore/messages/EmbedFooter.h"
#include "AmbrellCore/messages/EmbedMedia.h"
#include "AmbrellCore/messages/EmbedProvider.h"
#include "AmbrellCore/messages/MessageActivity.h"
#include "AmbrellCore/messages/MessageComponent.h"
#include "AmbrellCore/messages/MessageInteraction.h"
#include "AmbrellCore/messages/MessageReference.h"
#include "AmbrellCore/messages/PartialMessage.h"
#include "AmbrellCore/messages/Reaction.h"
#include "AmbrellCore/messages/StickerItem.h"

namespace ambrell {

// Each line here pairs with the AMBRELL_JSON_CODABLE declaration inside a record's header, while
// the keys themselves come from that record's codingFields(); a new key is therefore added in the
// header, and this list changes only when a record is added or removed. Message has no line
// because its fromJSON and toJSON are written out in Message.cpp, where reading also counts the
// nesting of referenced messages and takes "call" apart from the shared keys.
AMBRELL_JSON_CODING(PartialMessage)
AMBRELL_JSON_CODING(Attachment)
AMBRELL_JSON_CODING(Embed)
AMBRELL_JSON_CODING(EmbedProvider)
AMBRELL_JSON_CODING(EmbedFooter)
AMBRELL_JSON_CODING(EmbedField)
AMBRELL_JSON_CODING(EmbedMedia)
AMBRELL_JSON_CODING(EmbedAuthor)
AMBRELL_JSON_CODING(Reaction)
AMBRELL_JSON_CODING(StickerItem)
AMBRELL_JSON_CODING(ChannelMention)
AMBRELL_JSON_CODING(MessageReference)
AMBRELL_JSON_CODING(MessageActivity)
AMBRELL_JSON_CODING(MessageInteraction)
AMBRELL_JSON_CODING(MessageComponent)
AMBRELL_JSON_CODING(CallMessageComponent)

}  // namespace ambrell
