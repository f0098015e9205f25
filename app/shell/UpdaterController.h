#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tarnwick {

class ReleaseSource;

// The application's own small update checker: a user-initiated check asks the project's release source
// for its newest release and compares it with the running version; the result (with the release's web
// page when a newer one exists) is what UpdateResultDialog shows. It never downloads or runs anything.
//
// `canCheckForUpdates` is false until the updater is started and while a check runs, so a check can
// only start when none is running. Main thread only.
class UpdaterController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The update-check model makes its controller")
  Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
  Q_PROPERTY(Result result READ result NOTIFY checkFinished)
  // The newest release's tag; empty when the check failed.
  Q_PROPERTY(QString latestVersion READ latestVersion NOTIFY checkFinished)
  Q_PROPERTY(QString runningVersion READ runningVersion CONSTANT)
  // The newest release's web page, when it is newer than the running version.
  Q_PROPERTY(QUrl releasePage READ releasePage NOTIFY checkFinished)

 public:
  enum class Result { None, NewerAvailable, UpToDate, Failed };
  Q_ENUM(Result)

  UpdaterController(ReleaseSource& releases, QString runningVersion, QObject* parent = nullptr);

  // Lets checks begin.
  void startUpdater();

  // The user's check: one request to the release source, unless a check is running or the updater was
  // not started (then nothing happens). Ends with `checkFinished`.
  Q_INVOKABLE void checkForUpdates();
  // Opens the newer release's web page (http or https only) in the browser.
  Q_INVOKABLE void openReleasePage() const;

  bool canCheckForUpdates() const { return started_ && !checking_; }
  Result result() const { return result_; }
  QString latestVersion() const { return latestVersion_; }
  QString runningVersion() const { return runningVersion_; }
  QUrl releasePage() const { return releasePage_; }

 Q_SIGNALS:
  void canCheckForUpdatesChanged();
  void checkFinished();

 private:
  QCoro::Task<void> check();
  void setChecking(bool checking);

  ReleaseSource& releases_;
  const QString runningVersion_;
  bool started_ = false;
  bool checking_ = false;
  Result result_ = Result::None;
  QString latestVersion_;
  QUrl releasePage_;
};

}  // namespace tarnwick
