#pragma once

#include <QStringView>

namespace tarnwick {

// Whether a text is made of emoji alone, character (grapheme cluster) by character: one counts when
// its first code point has Unicode's Emoji property and is above U+238C, or when it has two or more
// code points and the first has the Emoji property (a keycap "1️⃣", "©️", "⌚️"). An empty text is not.
bool containsOnlyEmoji(QStringView text);

}  // namespace tarnwick
