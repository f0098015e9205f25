#pragma once

#include <QFont>
#include <QQuickImageProvider>
#include <QString>

namespace tarnwick {

// Many emoji in a text, drawn as pictures of a few emoji each.
//
// The colour emoji font is a font of pictures that the text layout scales, and for such a font Qt
// keeps no cache of glyph metrics: every layout of a text decodes the picture of each of its emoji two
// or three times (some 0.1 ms each), and a text view lays its text out several times. A message of
// 2,000 flags (within the service's limits) held the main thread for seconds. Drawn as pictures of up
// to `emojiPerImage` emoji (fewer where they are large: a picture is at most about `pictureWidth`
// wide), the layout sees one object per picture, and each emoji is drawn once. A text with no more
// than `emojiThreshold` emoji keeps them as characters.
struct EmojiImages {
  static constexpr int emojiThreshold = 32;
  static constexpr int emojiPerImage = 8;
  static constexpr double pictureWidth = 240;
  // The image provider's name: "image://emoji/<pixel size>/<code points in hex, '-' between>".
  static constexpr const char* providerName = "emoji";
};

// Rich text from the markdown converter with its emoji as pictures, when it holds more than
// EmojiImages::emojiThreshold of them: each run of emoji (with the spaces between them) in pieces of up
// to EmojiImages::emojiPerImage (fewer in a large font), each an <img> as wide as its text is in `font` and as high as a line,
// standing on the line's bottom as the characters would. Tags, entities and every other character stay
// as they are. An emoji is a character (grapheme cluster) that the colour emoji font draws: one whose
// first code point is shown as an emoji by default, or one asking for that presentation (U+FE0F) or
// made a keycap (U+20E3).
QString withEmojiAsImages(const QString& html, const QFont& font);

// Draws the pictures of withEmojiAsImages.
class EmojiImageProvider : public QQuickImageProvider {
 public:
  EmojiImageProvider();
  QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;
};

}  // namespace tarnwick
