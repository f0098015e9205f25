/*
 * Builds the context menu as a flat list whose dividers are entries of their own, and names the
 * line printed for actions that have no effect yet. The only thing that varies is Edit: the
 * author's own message gives 11 entries, another's gives 10. Texts are stored as keys, not as
 * translated sentences.
 */
#include "app/message/MessageMenu.h"

#include "app/core/Localizer.h"

namespace tarnwick {

namespace {

MessageMenuEntry item(MessageMenuAction action, const char* textKey, const char* symbol, bool destructive = false) {
  return {false, action, QString::fromUtf8(textKey), QString::fromUtf8(symbol), destructive};
}

// The action keeps its default, reply, so readers have to test `divider` before they look at
// `action`.
MessageMenuEntry divider() { return {.divider = true}; }

}  // namespace

std::vector<MessageMenuEntry> messageMenu(std::string_view authorID, std::optional<std::string_view> currentUserID) {
  using enum MessageMenuAction;
  std::vector<MessageMenuEntry> entries{
      item(reply, textKey("Reply"), "arrowshape.turn.up.left.fill"),
      divider(),
      item(addReaction, textKey("Add Reaction"), "face.smiling.fill"),
      item(createThread, textKey("Create Thread"), "number"),
      item(pinMessage, textKey("Pin Message"), "pin.fill"),
      divider(),
  };
  // An absent user fails the first test, so Edit stays out until the signed-in user is known.
  if (currentUserID && *currentUserID == authorID) entries.push_back(item(edit, textKey("Edit"), "pencil"));
  entries.push_back(item(deleteMessage, textKey("Delete Message"), "xmark.bin.fill", true));
  entries.push_back(divider());
  entries.push_back(item(copyLink, textKey("Copy Link"), "link"));
  entries.push_back(item(copyID, textKey("Copy ID"), "number.circle.fill"));
  return entries;
}

std::optional<QString> placeholderLine(MessageMenuAction action) {
  switch (action) {
    case MessageMenuAction::addReaction: return QStringLiteral("addReaction()");
    case MessageMenuAction::createThread: return QStringLiteral("createThread()");
    case MessageMenuAction::pinMessage: return QStringLiteral("pinMessage()");
    case MessageMenuAction::edit: return QStringLiteral("editMessage()");
    // These are listed rather than left to a default, so that a compiler can warn when a new
    // action is missing here.
    case MessageMenuAction::reply:
    case MessageMenuAction::deleteMessage:
    case MessageMenuAction::copyLink:
    case MessageMenuAction::copyID: return std::nullopt;
  }
  // Covers a value outside the enumeration, which runMenuAction can pass because it casts an int
  // from QML.
  return std::nullopt;
}

}  // namespace tarnwick
