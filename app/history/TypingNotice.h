#pragma once

#include <chrono>

#include <QDateTime>
#include <QString>

namespace tarnwick {

// A typing notice goes out at most once in this time while the unsent text grows.
inline constexpr std::chrono::milliseconds typingNoticeInterval{8000};

// The number of user-perceived characters (grapheme clusters) of a text.
qsizetype characterCount(const QString& text);

// Whether a change of the unsent text from `before` to `after` at `now` sends a typing notice: the
// text gained characters and more than the interval has passed since `lastSent` (exactly the
// interval is not enough).
bool sendsTypingNotice(const QString& before, const QString& after, const QDateTime& lastSent, const QDateTime& now);

}  // namespace tarnwick
