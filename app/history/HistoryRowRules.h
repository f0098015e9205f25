#pragma once

#include <optional>
#include <string>

#include <QTimeZone>

#include "AmbrellCore/coding/Date.h"
#include "AmbrellCore/messages/Message.h"

namespace tarnwick {

// Whether `message` is drawn without its header, as a continuation of `prev`, the message just before
// it in time: the same author, `prev` an ordinary message or a reply, `message` an ordinary message,
// and less than 400 s after `prev` (a negative difference passes).
bool messageIsShrunk(const ambrell::Message& message, const ambrell::Message& prev);

// The calendar day on which a moment falls in `zone`, as a Julian day number.
qint64 localDay(ambrell::Date moment, const QTimeZone& zone);

// The same for many moments: the bounds of the last day found are kept, since the messages of a
// history fall on few days and a zone's conversion is slow.
class LocalDays {
 public:
  explicit LocalDays(QTimeZone zone) : zone_(std::move(zone)) {}
  qint64 dayOf(ambrell::Date moment);

 private:
  QTimeZone zone_;
  // Milliseconds since 1970 of the last day's first moment and of the next day's; empty at first.
  qint64 start_ = 0;
  qint64 end_ = 0;
  qint64 day_ = 0;
};

// What the history needs to place the pieces around its rows.
struct HistoryRowContext {
  bool hasChannel = false;
  // The last message read in the channel, in text form; none without a read-state entry or id.
  std::optional<std::string> lastReadID;
  bool reachedTop = false;
  // The signed-in user; none before the session knows it.
  std::optional<std::string> currentUserID;

  bool operator==(const HistoryRowContext&) const = default;
};

// One message row and what stands above it (seen from the top: the day divider, then the unread
// divider or the gap, then the row).
struct HistoryRowFlags {
  bool shrunk = false;
  bool unreadDivider = false;
  // The space that separates a message starting a new group from the older message, in points.
  int gap = 0;
  bool dayDivider = false;
  // The row mentions the signed-in user and gets its tint.
  bool mentioned = false;

  bool operator==(const HistoryRowFlags&) const = default;
};

// The space between a message that starts a new group and the older message above it.
inline constexpr int historyGroupGap = 14;

// The flags of `message` with `older` the next older loaded message (none for the oldest). The local
// days are those of the two messages' time stamps, computed once per message.
HistoryRowFlags historyRowFlags(const ambrell::Message& message, qint64 messageDay, const ambrell::Message* older,
                                qint64 olderDay, const HistoryRowContext& context);

// The height of the space under the newest message, so that neither a composer taller than 51 points
// nor the info bar hides it.
double historyBottomSpacer(double messageInputHeight, bool showingInfoBar);

// The whole room under the newest message: the space above on a row of at least 44 points, so that
// the newest message rests on the composer's panel (drawn 24 points above its place) instead of
// behind it.
inline constexpr double historyBottomRowHeight = 44;
inline double historyBottomClearance(double messageInputHeight, bool showingInfoBar) {
  return historyBottomRowHeight + historyBottomSpacer(messageInputHeight, showingInfoBar);
}

}  // namespace tarnwick
