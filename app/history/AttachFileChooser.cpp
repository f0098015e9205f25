#include "app/history/AttachFileChooser.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QQmlComponent>
#include <QQmlEngine>

#include "app/core/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("AttachFileChooser");

// A portal that is installed but not running is started by the bus on this call; one that does not
// answer in this time counts as none.
constexpr int kPortalAnswerTimeoutMs = 3000;

// Qt's QML file dialog, the file Qt itself loads where the platform has no dialog of its own (the
// controls' style picks its variant, as it does for Qt). Qt's dialog module, which the composer imports,
// brings it.
constexpr char kQtDialogFile[] = "qrc:/qt-project.org/imports/QtQuick/Dialogs/quickimpl/qml/FileDialog.qml";

}  // namespace

void AttachFileChooser::pick() {
  if (choice_ != Choice::Undecided) {
    Q_EMIT picked(choice_);
    return;
  }
  if (asking_) return;
  asking_ = true;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    decide(false);
    return;
  }
  QDBusMessage message = QDBusMessage::createMethodCall(portalService_, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                        QStringLiteral("org.freedesktop.DBus.Properties"),
                                                        QStringLiteral("Get"));
  message << QStringLiteral("org.freedesktop.portal.FileChooser") << QStringLiteral("version");
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, kPortalAnswerTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
    watcher->deleteLater();
    const QDBusPendingReply<QDBusVariant> reply = *watcher;
    if (reply.isError())
      log.info("No file chooser portal answered", {{"error", reply.error().name().toStdString()}});
    decide(!reply.isError());
  });
}

void AttachFileChooser::decide(bool portalAnswered) {
  asking_ = false;
  choice_ = portalAnswered ? Choice::Desktop : qtDialogLoads() ? Choice::QtDialog : Choice::None;
  Q_EMIT pickedChanged();
  Q_EMIT picked(choice_);
}

bool AttachFileChooser::qtDialogLoads() const {
  QQmlEngine* engine = qmlEngine(this);
  if (!engine) {
    log.error("The file chooser has no QML engine", {});
    return false;
  }
  QQmlComponent dialog(engine, QUrl(QString::fromLatin1(kQtDialogFile)));
  if (dialog.isReady()) return true;
  log.error("Qt's file dialog does not load", {{"errors", dialog.errorString().toStdString()}});
  return false;
}

void preferDesktopPortalFileChooser() {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORMTHEME")) qputenv("QT_QPA_PLATFORMTHEME", "xdgdesktopportal");
}

}  // namespace tarnwick
