/*
 * Merges the JSON string tables into one hash at construction and answers lookups from it. The
 * hash is not written again afterwards; `format` passes the text it looked up to `fill`, a single
 * left-to-right scan that uses no state of the object.
 */
#include "app/core/Localizer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("Localizer");

QString argumentText(const QVariant& argument, bool integer) {
  if (integer) return QString::number(argument.toLongLong());
  return argument.toString();
}

}  // namespace

Localizer::Localizer(QObject* parent) : QObject(parent) {
  const QDir folder(QStringLiteral(":/strings"));
  // Sorted by name, which settles the table that counts as later when two define a key.
  for (const QString& name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
      log.error("Cannot open string table", {{"table", name.toStdString()}});
      continue;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // A broken table is skipped; its keys then show as written while the other tables still load.
    if (!document.isObject()) {
      log.error("String table is not a JSON object", {{"table", name.toStdString()}, {"error", error.errorString().toStdString()}});
      continue;
    }
    const QJsonObject entries = document.object();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (table_.contains(it.key())) duplicateKeys_.append(it.key());
      table_.insert(it.key(), it.value().toString());
    }
  }
  for (const QString& key : duplicateKeys_) log.error("String key defined twice", {{"key", key.toStdString()}});
}

QString Localizer::text(const QString& key) const { return table_.value(key, key); }

QString Localizer::format(const QString& key, const QVariantList& arguments) const {
  return fill(text(key), arguments);
}

QString Localizer::fill(const QString& format, const QVariantList& arguments) {
  QString result;
  result.reserve(format.size());
  qsizetype nextArgument = 0;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format[i];
    if (c != u'%' || i + 1 >= format.size()) {
      result.append(c);
      continue;
    }
    if (format[i + 1] == u'%') {
      result.append(u'%');
      ++i;
      continue;
    }
    // An optional position ("1$"), then "@" or "lld".
    qsizetype j = i + 1;
    // -1 stands for a placeholder without a number. With the arguments 5 and "x", "%2$@ of %lld"
    // gives "x of 5": the numbered one takes index 1 and leaves `nextArgument` at 0 for the other.
    qsizetype position = -1;
    qsizetype digitsEnd = j;
    while (digitsEnd < format.size() && format[digitsEnd].isDigit()) ++digitsEnd;
    if (digitsEnd > j && digitsEnd < format.size() && format[digitsEnd] == u'$') {
      position = format.mid(j, digitsEnd - j).toLongLong() - 1;
      j = digitsEnd + 1;
    }
    bool integer = false;
    qsizetype end = -1;
    if (j < format.size() && format[j] == u'@') {
      end = j + 1;
    } else if (format.mid(j, 3) == QLatin1String("lld")) {
      integer = true;
      end = j + 3;
    }
    const qsizetype index = position >= 0 ? position : nextArgument;
    // Only the percent sign is copied here; the next passes copy what follows it, so "50% off"
    // comes out unchanged.
    if (end < 0 || index < 0 || index >= arguments.size()) {
      result.append(c);
      continue;
    }
    // The inserted text is not scanned again, so a "%@" inside an argument stays as it is.
    result.append(argumentText(arguments[index], integer));
    if (position < 0) ++nextArgument;
    // One short of the end, because the loop's own increment adds the last step.
    i = end - 1;
  }
  return result;
}

}  // namespace tarnwick
