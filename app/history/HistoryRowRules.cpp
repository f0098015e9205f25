#include "app/history/HistoryRowRules.h"

#include <algorithm>
#include <chrono>

#include <QDateTime>

namespace tarnwick {

namespace {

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
  const auto milliseconds = std::chrono::floor<std::chrono::milliseconds>(moment).time_since_epoch().count();
  return QDateTime::fromMSecsSinceEpoch(milliseconds, zone).date().toJulianDay();
}

HistoryRowFlags historyRowFlags(const ambrell::Message& message, qint64 messageDay, const ambrell::Message* older,
                                qint64 olderDay, const HistoryRowContext& context) {
  HistoryRowFlags flags;
  flags.mentioned = message.mentions(context.currentUserID);
  if (!older) {
    flags.dayDivider = context.reachedTop;
    return flags;
  }
  flags.shrunk = messageIsShrunk(message, *older);
  if (context.hasChannel) {
    flags.unreadDivider = context.lastReadID && *context.lastReadID == older->id();
    if (!flags.shrunk && !flags.unreadDivider) flags.gap = historyGroupGap;
  }
  flags.dayDivider = messageDay != olderDay;
  return flags;
}

double historyBottomSpacer(double messageInputHeight, bool showingInfoBar) {
  return std::max(0.0, messageInputHeight - 44 - 7) + (showingInfoBar ? 24 : 0);
}

}  // namespace tarnwick
