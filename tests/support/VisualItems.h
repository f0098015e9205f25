#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

namespace tarnwick::test {

// The items named `objectName` among `item`'s visual descendants, in tree order. The items of
// loaders, repeaters, delegates and controls' content are visual children only, out of findChild's
// reach.
inline QList<QQuickItem*> itemsNamed(QQuickItem* item, const QString& objectName) {
  QList<QQuickItem*> found;
  if (!item) return found;
  for (QQuickItem* child : item->childItems()) {
    if (child->objectName() == objectName) found.append(child);
    found.append(itemsNamed(child, objectName));
  }
  return found;
}

// The items of the QML type `typeName` (a type of the application's module, such as "MessageView")
// among `item`'s visual descendants, in tree order.
inline QList<QQuickItem*> itemsOfType(QQuickItem* item, const QString& typeName) {
  QList<QQuickItem*> found;
  if (!item) return found;
  for (QQuickItem* child : item->childItems()) {
    const QString className = QString::fromLatin1(child->metaObject()->className());
    if (className == typeName || className.startsWith(typeName + QStringLiteral("_QMLTYPE_"))) found.append(child);
    found.append(itemsOfType(child, typeName));
  }
  return found;
}

}  // namespace tarnwick::test
