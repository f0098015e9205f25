#pragma once

#include <vector>

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The welcome page's title: the localised "onboarding.title %@" with the application's name, whose
// first occurrence (case-sensitive) is drawn large in the accent colour.
class OnboardingTitle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString appName READ appName CONSTANT)

 public:
  struct Run {
    QString text;
    bool isAppName = false;
    bool operator==(const Run&) const = default;
  };

  using QObject::QObject;

  // The title cut into runs around the first occurrence of `appName`; one plain run when the name is
  // empty or does not occur (an empty title gives no run).
  static std::vector<Run> runs(const QString& title, const QString& appName);

  // The application's name as the title shows it.
  static QString appName();

  // The runs as rich text: every run escaped, the name's run in `accent` at 72 px, heaviest weight.
  Q_INVOKABLE static QString markup(const QString& title, const QString& appName, const QColor& accent);
};

}  // namespace tarnwick
