#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include <QString>

namespace tarnwick {

// What an entry of a message row's context menu does.
enum class MessageMenuAction {
  reply,
  addReaction,
  createThread,
  pinMessage,
  edit,
  deleteMessage,
  copyLink,
  copyID,
};

// One entry of the menu: an action with its text key and symbol, or a divider.
struct MessageMenuEntry {
  bool divider = false;
  MessageMenuAction action = MessageMenuAction::reply;
  QString textKey;
  QString symbol;
  bool destructive = false;

  bool operator==(const MessageMenuEntry&) const = default;
};

// The context menu of a message row, in order: Reply; Add Reaction, Create Thread, Pin Message; Edit
// (only for the signed-in user's own message: `authorID` equals `currentUserID`, which is absent
// until the session knows the user), Delete Message; Copy Link, Copy ID; a divider between groups.
std::vector<MessageMenuEntry> messageMenu(std::string_view authorID, std::optional<std::string_view> currentUserID);

// The line that an action with nothing of its own to do writes to the standard output
// ("addReaction()"); nothing for the actions that do something.
std::optional<QString> placeholderLine(MessageMenuAction action);

}  // namespace tarnwick
