#pragma once

#include <QList>
#include <QObject>
#include <QQuickItem>
#include <QSet>
#include <QString>

namespace tarnwick::test {

// The objects named `name` below `root`, through QObject children and visual children alike: items
// made by repeaters, loaders and stack views have only a visual parent, a popup's content only a
// QObject one.
inline QList<QObject*> objectsNamed(QObject* root, const QString& name) {
  QList<QObject*> found;
  QSet<QObject*> seen;
  QList<QObject*> pending{root};
  while (!pending.isEmpty()) {
    QObject* object = pending.takeFirst();
    if (!object || seen.contains(object)) continue;
    seen.insert(object);
    if (object != root && object->objectName() == name) found.append(object);
    pending.append(object->children());
    if (auto* item = qobject_cast<QQuickItem*>(object))
      for (QQuickItem* child : item->childItems()) pending.append(child);
  }
  return found;
}

// The first of them that is shown (an item) or any (another object); null when there is none.
inline QObject* objectNamed(QObject* root, const QString& name) {
  const QList<QObject*> all = objectsNamed(root, name);
  for (QObject* object : all)
    if (auto* item = qobject_cast<QQuickItem*>(object); item && item->isVisible()) return object;
  return all.isEmpty() ? nullptr : all.first();
}

}  // namespace tarnwick::test
