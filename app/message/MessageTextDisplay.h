#pragma once

#include <QString>

namespace tarnwick {

// How the text of an ordinary message is drawn.
struct MessageTextDisplay {
  // There is text at all (the content is not empty).
  bool shown = false;
  // The content without its spaces is emoji alone: drawn at 48 points instead of 15, each space
  // turned into a hair space (U+200A). Other white space, a line break for one, is kept and counts.
  bool emojiOnly = false;
  // The markdown source to draw.
  QString text;
  // The compact marker of an edit ("message.edited.shrunk") follows the text: only in a continuation
  // row, whose header with the edit time is not drawn.
  bool editedMarker = false;

  static constexpr int emojiPixelSize = 48;
  static constexpr int textPixelSize = 15;

  bool operator==(const MessageTextDisplay&) const = default;
};

MessageTextDisplay messageTextDisplay(const QString& content, bool shrunk, bool edited);

}  // namespace tarnwick
