#pragma once

#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// The modal sheets and dialogs open over the main window (BlocksWindow.qml reports each). While any
// is open the window beneath it takes no pointer or key input: the main window disables its content
// and its menus while `blocking`. One per engine; the sheets of other windows do not count.
class ModalSheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool blocking READ blocking NOTIFY blockingChanged)

 public:
  using QObject::QObject;

  bool blocking() const { return !open_.isEmpty(); }

  // A sheet opened or closed; a sheet that goes away closes with it.
  Q_INVOKABLE void opened(QObject* sheet);
  Q_INVOKABLE void closed(QObject* sheet);

 Q_SIGNALS:
  void blockingChanged();

 private:
  QSet<QObject*> open_;
};

}  // namespace tarnwick
