/*
 * Runs one update check at a time as a coroutine: it awaits the newest release, compares its tag
 * with the running version, stores the outcome and then announces it. The started and checking
 * flags together decide whether a check may begin.
 */
#include "app/shell/UpdaterController.h"

#include <optional>

#include <QPointer>

#include "app/core/AppLog.h"
#include "app/core/WebLink.h"
#include "app/onboarding/ReleaseSource.h"
#include "app/shell/UpdateStatus.h"

namespace tarnwick {

namespace {

const AppLogger log("UpdaterController");

}  // namespace

UpdaterController::UpdaterController(ReleaseSource& releases, QString runningVersion, QObject* parent)
    : QObject(parent), releases_(releases), runningVersion_(std::move(runningVersion)) {}

void UpdaterController::startUpdater() {
  if (started_) return;
  started_ = true;
  Q_EMIT canCheckForUpdatesChanged();
}

void UpdaterController::checkForUpdates() {
  if (!canCheckForUpdates()) return;
  setChecking(true);
  // The task is not kept: a QCoro task starts at once and runs on without its handle.
  check();
}

QCoro::Task<void> UpdaterController::check() {
  const QPointer<UpdaterController> self(this);
  std::optional<PublishedRelease> latest;
  try {
    latest = co_await releases_.latestRelease();
  } catch (...) {
    // The source has logged why; the check has failed.
  }
  // The controller may have been destroyed during the wait; no member may be touched before this
  // test.
  if (!self) co_return;

  const UpdateStatus status = latest ? compareWithLatest(runningVersion_, latest->tag) : UpdateStatus::failed;
  switch (status) {
    case UpdateStatus::newerAvailable: result_ = Result::NewerAvailable; break;
    case UpdateStatus::upToDate: result_ = Result::UpToDate; break;
    case UpdateStatus::failed: result_ = Result::Failed; break;
  }
  if (latest && status == UpdateStatus::failed) log.warning("Newest release has no comparable version");
  // `latest` is set whenever the status is not `failed`, so reading the tag here is valid.
  latestVersion_ = status == UpdateStatus::failed ? QString() : latest->tag;
  releasePage_ = status == UpdateStatus::newerAvailable && isWebLink(latest->page) ? latest->page : QUrl();
  // The result fields are complete before either signal goes out, and a handler of `checkFinished`
  // can already start the next check.
  setChecking(false);
  Q_EMIT checkFinished();
}

void UpdaterController::openReleasePage() const { openWebLink(releasePage_); }

void UpdaterController::setChecking(bool checking) {
  if (checking_ == checking) return;
  checking_ = checking;
  Q_EMIT canCheckForUpdatesChanged();
}

}  // namespace tarnwick
