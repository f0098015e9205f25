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

}  // namespace tarnwick::test
