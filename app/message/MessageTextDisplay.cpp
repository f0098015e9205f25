/*
 * Decides how a message's text is drawn, testing for emoji on a copy so that the drawn text keeps
 * its spacing.
 */
#include "app/message/MessageTextDisplay.h"

#include "app/message/EmojiText.h"

namespace tarnwick {

MessageTextDisplay messageTextDisplay(const QString& content, bool shrunk, bool edited) {
  // Empty content leaves here with editedMarker false, even when shrunk and edited are both true.
  if (content.isEmpty()) return {};
  QString withoutSpaces = content;
  withoutSpaces.remove(u' ');
  const bool emojiOnly = containsOnlyEmoji(withoutSpaces);
  QString text = content;
  if (emojiOnly) text.replace(u' ', QChar(0x200A));
  return {true, emojiOnly, std::move(text), shrunk && edited};
}

}  // namespace tarnwick
