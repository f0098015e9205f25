/*
 * Makes local copies of attachments, either for a caller that waits (`localCopy`) or on the way to
 * the Downloads folder (`download`). Both work out the path with `copyPath`, make its folder and
 * start a FileTransfer. `localCopy` keeps its waiters in `copying_` by path and answers them
 * together; `download` keeps its status in `downloads_` by key, and after the transfer
 * `copyIntoDownloads` has a pool thread copy the file and report back. Both tables are touched on
 * the main thread only, so they need no lock.
 */
#include "app/media/AttachmentFiles.h"

#include <cstdio>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include "app/core/AppLog.h"
#include "app/core/Localizer.h"
#include "app/media/AttachmentFileNames.h"
#include "app/media/FileTransfer.h"
#include "app/media/ReplacingFile.h"

namespace tarnwick {

namespace {

const AppLogger log("AttachmentFiles");

// Runs `call` later on the main thread, only while `context` exists; safe to use from any thread.
void deliverLater(QObject* context, std::function<void()> call) {
  // Queued on the application object, which lives on the main thread, rather than on `context`,
  // which may be gone by then; the QPointer is tested just before the call.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [context = QPointer<QObject>(context), call = std::move(call)] {
        if (context) call();
      },
      Qt::QueuedConnection);
}

// Failed copies are also reported on standard output, one line each.
void printFailure(const QString& error) {
  std::fputs(qPrintable(QStringLiteral("Attachment transfer failed: ") + error + u'\n'), stdout);
  std::fflush(stdout);
}

// Copies `source` over `destination` through a file of its own (ReplacingFile); the error, or "".
QString copyReplacing(const QString& source, const QString& destination) {
  QFile input(source);
  if (!input.open(QIODevice::ReadOnly)) return input.errorString();
  ReplacingFile output(destination);
  if (!output.open()) return output.errorString();
  constexpr qint64 chunk = 1024 * 1024;
  while (!input.atEnd()) {
    const QByteArray bytes = input.read(chunk);
    // `read` gives no bytes both at the end and on an error; only the error code tells a cut-off
    // source from a finished one.
    if (bytes.isEmpty() && input.error() != QFileDevice::NoError) return input.errorString();
    if (!output.write(bytes)) return output.errorString();
  }
  // These permissions are 0644: the owner may write, everyone may read, and no execute bit is set.
  if (!output.commit(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther))
    return output.errorString();
  return {};
}

}  // namespace

AttachmentFiles::AttachmentFiles(QNetworkAccessManager& network, QString privateFolder, QString downloadsFolder,
                                 std::function<QDate()> today, QObject* parent)
    : QObject(parent),
      network_(network),
      privateFolder_(std::move(privateFolder)),
      downloadsFolder_(std::move(downloadsFolder)),
      today_(std::move(today)) {}

QString AttachmentFiles::dayFolderName(QDate day) { return day.toString(QStringLiteral("MMddyyyy")); }

QString AttachmentFiles::playbackKey(const QUrl& url) {
  // The first 16 of the digest's 40 hex digits, so the key is 21 characters long whatever the
  // length of the address.
  return QStringLiteral("play-") +
         QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex().left(16));
}

QString AttachmentFiles::copyPath(const QString& key, const QUrl& url) const {
  if (privateFolder_.isEmpty()) return {};
  // The day is asked for at each call, so the same key and address give another path after
  // midnight. Key and name are made safe separately, which keeps each to one path component.
  return QStringList{privateFolder_, dayFolderName(today_()), safeFileName(key), safeFileName(url)}.join(u'/');
}

QString AttachmentFiles::makeFolderOf(const QString& path) {
  const QString folder = QFileInfo(path).path();
  if (QDir().mkpath(folder)) return {};
  log.warning("The folder of an attachment copy cannot be made");
  return QStringLiteral("the folder of the copy cannot be made");
}

void AttachmentFiles::localCopy(const QString& key, const QUrl& url, QObject* context,
                                std::function<void(const CopyResult&)> done) {
  const QString path = copyPath(key, url);
  if (path.isEmpty()) {
    deliverLater(context, [done = std::move(done)] { done({{}, QStringLiteral("there is no private folder for copies")}); });
    return;
  }
  const QFileInfo existing(path);
  // `isFile` follows links, so links are ruled out separately: one at this path does not count as
  // a copy, and a transfer is started instead.
  if (existing.isFile() && !existing.isSymLink()) {
    deliverLater(context, [path, done = std::move(done)] { done({path, {}}); });
    return;
  }
  auto waiting = copying_.find(path);
  if (waiting != copying_.end()) {
    waiting->push_back({context, std::move(done)});
    return;
  }
  // Entered before the transfer starts, so that a second call for the same path joins the list
  // above instead of starting another transfer.
  copying_[path].push_back({context, std::move(done)});
  const auto finish = [this, path](const QString& error) {
    if (!error.isEmpty()) printFailure(error);
    // `take` removes the entry before any callback runs. A `done` that calls `localCopy` again for
    // this path then starts afresh and cannot add to the list being walked.
    for (const Waiter& waiter : copying_.take(path)) {
      if (waiter.context) waiter.done(error.isEmpty() ? CopyResult{path, {}} : CopyResult{{}, error});
    }
  };
  if (const QString error = makeFolderOf(path); !error.isEmpty()) {
    // Queued so that `done` does not run inside `localCopy`; a caller that joins the entry before
    // then gets the same error.
    QMetaObject::invokeMethod(this, [finish, error] { finish(error); }, Qt::QueuedConnection);
    return;
  }
  auto* transfer = new FileTransfer(network_, url, path, this);
  connect(transfer, &FileTransfer::finished, this, finish);
  transfer->start();
}

AttachmentFiles::DownloadStatus AttachmentFiles::downloadStatus(const QString& key) const {
  const auto found = downloads_.constFind(key);
  return found == downloads_.constEnd() ? DownloadStatus{} : found->status;
}

void AttachmentFiles::setDownloadStatus(const QString& key, DownloadStatus status) {
  Download& download = downloads_[key];
  // An unchanged status is not signalled: a second press while the state is `inProgress` at 0 says
  // nothing new.
  if (download.status == status) return;
  download.status = std::move(status);
  // Last, because a slot may come back and add to the table, after which the reference above might
  // no longer hold.
  Q_EMIT downloadChanged(key);
}

void AttachmentFiles::downloadFailed(const QString& key, const QString& error, const char* failure) {
  printFailure(error);
  setDownloadStatus(key, {DownloadState::error, 0, QString::fromLatin1(failure)});
}

void AttachmentFiles::download(const QString& key, const QUrl& url) {
  // Numbers the presses for this key. With transfers 1 and 2 running, `latest` is 2, so the
  // progress of 1 is ignored, while the end of either still sets the state.
  const int transfer = ++downloads_[key].latest;
  setDownloadStatus(key, {DownloadState::inProgress, 0, {}});
  const QString path = copyPath(key, url);
  const QString error = path.isEmpty() ? QStringLiteral("there is no private folder for copies") : makeFolderOf(path);
  if (!error.isEmpty()) {
    // The failure comes in a later turn of the event loop, as it does for a transfer, so
    // `download` returns with the state at `inProgress`.
    QMetaObject::invokeMethod(
        this, [this, key, error] { downloadFailed(key, error, textKey("The file could not be downloaded.")); }, Qt::QueuedConnection);
    return;
  }
  auto* fileTransfer = new FileTransfer(network_, url, path, this);
  connect(fileTransfer, &FileTransfer::progressed, this, [this, key, transfer](double fraction) {
    const Download& download = downloads_[key];
    // Only the fraction is new; state and failure stay as the last press or end left them.
    if (download.latest == transfer) setDownloadStatus(key, {download.status.state, fraction, download.status.failure});
  });
  connect(fileTransfer, &FileTransfer::finished, this, [this, key, path](const QString& error) {
    if (!error.isEmpty()) return downloadFailed(key, error, textKey("The file could not be downloaded."));
    copyIntoDownloads(key, path);
  });
  fileTransfer->start();
}

QString AttachmentFiles::downloadsFolder() {
  if (downloadsFolder_.isEmpty()) return {};
  if (QFileInfo(downloadsFolder_).isDir()) return downloadsFolder_;
  // `mkpath` is followed by a second look, so the path is returned only when a folder is really
  // there. This runs for each download, so a folder removed in the meantime is made again.
  if (!QDir().mkpath(downloadsFolder_) || !QFileInfo(downloadsFolder_).isDir()) return {};
  log.info("The Downloads folder was made");
  return downloadsFolder_;
}

void AttachmentFiles::copyIntoDownloads(const QString& key, const QString& copy) {
  const QString folder = downloadsFolder();
  if (folder.isEmpty()) {
    log.warning("There is no Downloads folder to put a download in");
    return downloadFailed(key, QStringLiteral("the Downloads folder cannot be made"), textKey("There is no Downloads folder to put the file in."));
  }
  // The name is taken from the private copy, so it is the one `copyPath` already made safe.
  const QString destination = QFileInfo(folder).absoluteFilePath() + u'/' + QFileInfo(copy).fileName();
  // Copying a large file would hold up the window.
  QThreadPool::globalInstance()->start([this, self = QPointer<AttachmentFiles>(this), key, copy, destination] {
    const QString error = copyReplacing(copy, destination);
    // Sent to the application object because this one may no longer exist to receive it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this, self, key, error] {
          if (!self) return;
          if (!error.isEmpty()) {
            log.warning("A download cannot be put into the Downloads folder", {{"error", error.toStdString()}});
            return downloadFailed(key, error, textKey("The file could not be put in the Downloads folder."));
          }
          // Until the timer fires the state stays `inProgress`. With `this` as its context, the
          // timer's call is dropped if the object goes first.
          QTimer::singleShot(successDelayMs, this, [this, key] { setDownloadStatus(key, {DownloadState::success, 0, {}}); });
        },
        Qt::QueuedConnection);
  });
}

}  // namespace tarnwick
