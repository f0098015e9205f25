/*
 * Turns durations and time stamps into localized text. The static functions take all they depend
 * on as arguments, so the same input gives the same text; the member overloads only supply the
 * process's clock and locale and the stored localizer.
 */
#include "app/core/Formatters.h"

#include <cmath>

#include <QTimeZone>

namespace tarnwick {

std::optional<QString> Formatters::interval(double seconds, const Localizer& localizer, const QLocale& locale) {
  if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
  // Rounded before splitting, so 59.6 becomes 60 and reads as exactly one minute, without "About".
  const qint64 total = std::llround(seconds);
  const qint64 hours = total / 3600;
  const qint64 minutes = total % 3600 / 60;
  const qint64 rest = total % 60;

  qint64 count = rest;
  const char* one = textKey("%@ second");
  const char* many = textKey("%@ seconds");
  bool dropped = false;
  if (hours > 0) {
    count = hours;
    one = textKey("%@ hour");
    many = textKey("%@ hours");
    // 3725 seconds is 1 hour, 2 minutes and 5 seconds: the count is 1 and the rest is dropped,
    // which gives "About 1 hour".
    dropped = minutes > 0 || rest > 0;
  } else if (minutes > 0) {
    count = minutes;
    one = textKey("%@ minute");
    many = textKey("%@ minutes");
    dropped = rest > 0;
  }
  const QString unit = localizer.format(QString::fromLatin1(count == 1 ? one : many), {locale.toString(count)});
  return dropped ? localizer.format(QStringLiteral("About %@"), {unit}) : unit;
}

QString Formatters::messageDate(const QDateTime& when, const QDateTime& now, const Localizer& localizer,
                                const QLocale& locale) {
  // Converted first, because the day comparison below needs both dates in one time zone.
  const QDateTime local = when.toTimeZone(now.timeZone());
  const QString time = locale.toString(local.time(), QLocale::ShortFormat);
  // Counts calendar days, not spans of 24 hours: 23:59 seen at 00:01 gives -1, "Yesterday".
  const qint64 days = now.date().daysTo(local.date());
  const char* relative = days == 0    ? textKey("Today")
                         : days == -1 ? textKey("Yesterday")
                         : days == 1  ? textKey("Tomorrow")
                                      : nullptr;
  if (relative) return localizer.format(QStringLiteral("%1$@ at %2$@"), {localizer.text(QString::fromLatin1(relative)), time});
  return localizer.format(QStringLiteral("%1$@, %2$@"), {locale.toString(local.date(), QLocale::ShortFormat), time});
}

QString Formatters::interval(double seconds) const { return interval(seconds, localizer_, QLocale()).value_or(QString()); }

QString Formatters::messageDate(const QDateTime& when) const {
  return messageDate(when, QDateTime::currentDateTime(), localizer_, QLocale());
}

}  // namespace tarnwick
