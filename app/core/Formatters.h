#pragma once

#include <optional>

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/core/Localizer.h"
#include "app/core/QmlServices.h"

namespace tarnwick {

// The shared text formats of durations and message times. The rules are static functions that take
// the clock, the locale and the string table; views call the instance through QML (`Formatters`),
// which uses the process's clock and locale.
class Formatters : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  explicit Formatters(const Localizer& localizer, QObject* parent = nullptr) : QObject(parent), localizer_(localizer) {}

  static Formatters* create(QQmlEngine* engine, QJSEngine*) {
    return new Formatters(*providedInstance<Localizer>(engine));
  }

  // A duration as its largest non-zero unit of hours, minutes and seconds ("5 minutes"), with
  // "About" before it when smaller units were left out ("About 5 minutes"). Nothing for a duration
  // that is negative or not a number.
  static std::optional<QString> interval(double seconds, const Localizer& localizer, const QLocale& locale);

  // A message's time stamp: "Today at 3:04 PM", "Yesterday at …", "Tomorrow at …", otherwise the
  // locale's short date and short time ("12/24/26, 3:04 PM"). Days are those of `now`'s time zone.
  static QString messageDate(const QDateTime& when, const QDateTime& now, const Localizer& localizer,
                             const QLocale& locale);

  // `interval` with the process's locale; "" when there is no text.
  Q_INVOKABLE QString interval(double seconds) const;
  // `messageDate` against the current time in the process's locale.
  Q_INVOKABLE QString messageDate(const QDateTime& when) const;

 private:
  const Localizer& localizer_;
};

}  // namespace tarnwick
