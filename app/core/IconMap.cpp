#include "app/core/IconMap.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace tarnwick {

QString IconMap::resourcePath(const QString& name) {
  // Names are dotted words; anything else cannot name one of our files.
  static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+([._-][a-z0-9]+)*$"));
  if (!pattern.match(name).hasMatch()) return {};
  const QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
  return QFile::exists(path) ? path : QString();
}

QString IconMap::source(const QString& name, const QString& color) const {
  if (!has(name)) return {};
  return QStringLiteral("image://symbol/") + name + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(color));
}

}  // namespace tarnwick
