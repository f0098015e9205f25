#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

// Which file chooser the composer's attach button opens, decided at the first click: the desktop's
// own, through its portal, where one answers on the session bus; otherwise Qt's own QML dialog, when
// its views load; otherwise none, and the button says so. Qt's QML dialog crashes on opening when its
// views do not load, so it is only ever opened after they did here.
//
//     AttachFileChooser { id: chooser; onPicked: (choice) => ... }
//     AbstractButton { onClicked: chooser.pick() }
class AttachFileChooser : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(Choice choice READ choice NOTIFY pickedChanged)

 public:
  enum class Choice { Undecided, Desktop, QtDialog, None };
  Q_ENUM(Choice)

  using QObject::QObject;

  Choice choice() const { return choice_; }

  // Decides once (asking the portal, then loading Qt's dialog) and emits `picked`; later calls emit
  // the same choice again at once.
  Q_INVOKABLE void pick();

  // The bus name the portal is asked at; a test points it at a name that nothing owns.
  void setPortalService(const QString& service) { portalService_ = service; }

 Q_SIGNALS:
  void picked(tarnwick::AttachFileChooser::Choice choice);
  void pickedChanged();

 private:
  void decide(bool portalAnswered);
  bool qtDialogLoads() const;

  Choice choice_ = Choice::Undecided;
  bool asking_ = false;
  QString portalService_ = QStringLiteral("org.freedesktop.portal.Desktop");
};

// Before the application object is made: unless the user chose a platform theme, Qt takes the
// desktop portal's, whose file dialog is the desktop's own chooser (it leaves everything else to the
// theme Qt would have taken anyway, and loads no toolkit into the process).
void preferDesktopPortalFileChooser();

}  // namespace tarnwick
