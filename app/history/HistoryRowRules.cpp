/*
 * Works out what is drawn around a history row and how much room the newest message needs below
 * it. historyRowFlags combines the rules: it takes days found beforehand, for which LocalDays
 * keeps the last day's bounds, and lets messageIsShrunk decide the grouping. Apart from LocalDays,
 * nothing here holds state.
 */
#include "app/history/HistoryRowRules.h"

#include <algorithm>
#include <chrono>

#include <QDateTime>

namespace tarnwick {

namespace {

qint64 unixMilliseconds(ambrell::Date moment) {
  // Rounds towards the past, also before 1970: -0.5 ms becomes -1, not 0.
  return std::chrono::floor<std::chrono::milliseconds>(moment).time_since_epoch().count();
}

bool drawnAsOrdinary(ambrell::MessageType type) {
  return type == ambrell::MessageType::defaultMsg || type == ambrell::MessageType::reply;
}

}  // namespace

bool messageIsShrunk(const ambrell::Message& message, const ambrell::Message& prev) {
  if (prev.author().id != message.author().id) return false;
  if (!drawnAsOrdinary(prev.type())) return false;
  if (message.type() != ambrell::MessageType::defaultMsg) return false;
  const std::chrono::duration<double> difference = message.timestamp() - prev.timestamp();
  return difference.count() < 400.0;
}

qint64 localDay(ambrell::Date moment, const QTimeZone& zone) {
  return QDateTime::fromMSecsSinceEpoch(unixMilliseconds(moment), zone).date().toJulianDay();
}

qint64 LocalDays::dayOf(ambrell::Date moment) {
  const qint64 milliseconds = unixMilliseconds(moment);
  // The bounds start out equal, so the first call matches nothing and computes them.
  if (milliseconds >= start_ && milliseconds < end_) return day_;
  const QDate date = QDateTime::fromMSecsSinceEpoch(milliseconds, zone_).date();
  day_ = date.toJulianDay();
  start_ = QDateTime(date, QTime(0, 0), zone_).toMSecsSinceEpoch();
  // Taken from the next midnight instead of adding 24 hours, since a clock change makes a day
  // shorter or longer.
  end_ = QDateTime(date.addDays(1), QTime(0, 0), zone_).toMSecsSinceEpoch();
  // Where a zone skips its midnight, the bounds may miss the moment: keep none for that day.
  if (milliseconds < start_ || milliseconds >= end_) start_ = end_ = 0;
  return day_;
}

HistoryRowFlags historyRowFlags(const ambrell::Message& message, qint64 messageDay, const ambrell::Message* older,
                                qint64 olderDay, const HistoryRowContext& context) {
  HistoryRowFlags flags;
  flags.mentioned = message.mentions(context.currentUserID);
  if (!older) {
    // Until the top is reached, an older message of the same day may still arrive, so the divider
    // waits.
    flags.dayDivider = context.reachedTop;
    return flags;
  }
  flags.shrunk = messageIsShrunk(message, *older);
  if (context.hasChannel) {
    // The older neighbour was the last one read, so this message is the first unread; its divider
    // takes the gap's place.
    flags.unreadDivider = context.lastReadID && *context.lastReadID == older->id();
    if (!flags.shrunk && !flags.unreadDivider) flags.gap = historyGroupGap;
  }
  // Independent of grouping: messages at 23:58 and 00:02 can be shrunk and still have a day
  // divider between them.
  flags.dayDivider = messageDay != olderDay;
  return flags;
}

double historyBottomSpacer(double messageInputHeight, bool showingInfoBar) {
  // A composer of 51 points needs no extra space; one of 100 with the info bar gives 49 + 24 = 73.
  return std::max(0.0, messageInputHeight - 44 - 7) + (showingInfoBar ? 24 : 0);
}

}  // namespace tarnwick
