/*
 * Pins the English wording of durations and message dates with tables of inputs and expected
 * texts. The locale is passed in, and for dates the present moment too, so the results depend on
 * neither the machine's settings nor the day of the run.
 */
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "app/core/Formatters.h"
#include "app/core/Localizer.h"

namespace tarnwick {
namespace {

TEST(Formatters, IntervalNamesTheLargestUnitAndSaysAboutWhenItDroppedSome) {
  const Localizer localizer;
  const QLocale english(QStringLiteral("en_US"));
  struct Case {
    // The dropped remainder is cut off, not rounded into the unit: 330 seconds are five and a half
    // minutes and give "About 5 minutes". Rounding to whole seconds comes first, so 299.6 becomes
    // 300 and needs no "About".
    double seconds;
    // Empty for a negative or non-finite duration, which is different from the "0 seconds" of a
    // real zero.
    std::optional<QString> expected;
  } cases[] = {
      {0, QStringLiteral("0 seconds")},
      {1, QStringLiteral("1 second")},
      {45, QStringLiteral("45 seconds")},
      {60, QStringLiteral("1 minute")},
      {61, QStringLiteral("About 1 minute")},
      {300, QStringLiteral("5 minutes")},
      {330, QStringLiteral("About 5 minutes")},
      {3600, QStringLiteral("1 hour")},
      {3601, QStringLiteral("About 1 hour")},
      {7200, QStringLiteral("2 hours")},
      {90000, QStringLiteral("25 hours")},        // no larger unit than hours
      {3600000, QStringLiteral("1,000 hours")},
      {299.6, QStringLiteral("5 minutes")},       // to the nearest second
      {-1, std::nullopt},
      {std::nan(""), std::nullopt},
      {INFINITY, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Formatters::interval(c.seconds, localizer, english), c.expected) << c.seconds;
}

TEST(Formatters, MessageDateIsRelativeForTodayYesterdayAndTomorrow) {
  const Localizer localizer;
  const QLocale english(QStringLiteral("en_US"));
  const QTimeZone zone(3600);  // UTC+1, so that day boundaries are those of the viewer, not of UTC
  // Calendar days decide, not elapsed hours: 23:59 on the 23rd is less than eleven hours before
  // this moment and is still "Yesterday".
  const QDateTime now(QDate(2026, 12, 24), QTime(10, 30), zone);
  const auto at = [&](int month, int day, int hour, int minute) { return QDateTime(QDate(2026, month, day), QTime(hour, minute), zone); };
  // The locale's own separator between time and day period.
  const QString pm = english.toString(QTime(15, 4), QLocale::ShortFormat).mid(4);
  // The first four characters of "3:04 PM" are the time, so `pm` holds the separator and the "PM".
  // The morning rows replace within a copy, because replace() changes the string it is called on.
  struct Case {
    QDateTime when;
    QString expected;
  } cases[] = {
      {at(12, 24, 15, 4), "Today at 3:04" + pm},
      {at(12, 24, 0, 0), "Today at 12:00" + QString(pm).replace("PM", "AM")},
      {at(12, 23, 23, 59), "Yesterday at 11:59" + pm},
      {at(12, 25, 8, 0), "Tomorrow at 8:00" + QString(pm).replace("PM", "AM")},
      {at(12, 22, 15, 4), "12/22/26, 3:04" + pm},
      {at(1, 2, 15, 4), "1/2/26, 3:04" + pm},
      // 23:30 UTC on the 23rd is already the 24th for the viewer.
      {QDateTime(QDate(2026, 12, 23), QTime(23, 30), QTimeZone::utc()), "Today at 12:30" + QString(pm).replace("PM", "AM")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Formatters::messageDate(c.when, now, localizer, english), c.expected) << c.when.toString(Qt::ISODate).toStdString();
}

}  // namespace
}  // namespace tarnwick
