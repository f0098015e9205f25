#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/core/QmlServices.h"

namespace tarnwick {

// Marks a key that the code keeps in a variable or a table before looking it up, so that the check
// of the string tables finds it: `const char* unit = textKey("%@ minutes");`.
constexpr const char* textKey(const char* key) { return key; }

// Every text the application shows is a key looked up here, in our own English tables: one JSON
// object per subsystem (`app/<subsystem>/strings.json`, served as `:/strings/<subsystem>.json`). A key
// without an entry shows as written, so a plain English sentence can serve as its own key.
class Localizer : public QObject {
  Q_OBJECT

 public:
  // Loads every table under `:/strings/`.
  explicit Localizer(QObject* parent = nullptr);

  // The entry of `key`, or `key` itself.
  Q_INVOKABLE QString text(const QString& key) const;
  // The entry of `key` with its placeholders filled from `arguments`: "%@" (text) and "%lld" (an
  // integer) take the next argument, "%1$@" / "%2$lld" the numbered one, "%%" is a percent sign.
  // A placeholder without an argument stays as written.
  Q_INVOKABLE QString format(const QString& key, const QVariantList& arguments) const;

  bool hasEntry(const QString& key) const { return table_.contains(key); }
  // Keys that two tables both define (a fault of the tables; the later table's entry is used).
  const QStringList& duplicateKeys() const { return duplicateKeys_; }

  // Fills a format as `format` does, without a lookup.
  static QString fill(const QString& format, const QVariantList& arguments);

 private:
  QHash<QString, QString> table_;
  QStringList duplicateKeys_;
};

// QML reads the provided Localizer as the singleton `Localizer` (the class itself stays default-constructible).
struct LocalizerForQml {
  Q_GADGET
  QML_FOREIGN(tarnwick::Localizer)
  QML_NAMED_ELEMENT(Localizer)
  QML_SINGLETON

 public:
  static Localizer* create(QQmlEngine* engine, QJSEngine*) { return providedInstance<Localizer>(engine); }
};

}  // namespace tarnwick
