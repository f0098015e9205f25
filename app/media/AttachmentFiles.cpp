#include "app/media/AttachmentFiles.h"

#include <cstdio>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

#include "app/media/AttachmentFileNames.h"
#include "app/media/FileTransfer.h"
#include "app/media/ReplacingFile.h"
#include "app/shell/AppLog.h"

namespace tarnwick {

namespace {

const AppLogger log("AttachmentFiles");

// Runs `call` later on the main thread, only while `context` exists; safe to use from any thread.
void deliverLater(QObject* context, std::function<void()> call) {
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
    if (bytes.isEmpty() && input.error() != QFileDevice::NoError) return input.errorString();
    if (!output.write(bytes)) return output.errorString();
  }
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
  return QStringLiteral("play-") +
         QString::fromLatin1(QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex().left(16));
}

QString AttachmentFiles::copyPath(const QString& key, const QUrl& url) const {
  if (privateFolder_.isEmpty()) return {};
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
  if (existing.isFile() && !existing.isSymLink()) {
    deliverLater(context, [path, done = std::move(done)] { done({path, {}}); });
    return;
  }
  auto waiting = copying_.find(path);
  if (waiting != copying_.end()) {
    waiting->push_back({context, std::move(done)});
    return;
  }
  copying_[path].push_back({context, std::move(done)});
  const auto finish = [this, path](const QString& error) {
    if (!error.isEmpty()) printFailure(error);
    for (const Waiter& waiter : copying_.take(path)) {
      if (waiter.context) waiter.done(error.isEmpty() ? CopyResult{path, {}} : CopyResult{{}, error});
    }
  };
  if (const QString error = makeFolderOf(path); !error.isEmpty()) {
    QMetaObject::invokeMethod(this, [finish, error] { finish(error); }, Qt::QueuedConnection);
    return;
  }
  auto* transfer = new FileTransfer(network_, url, path, this);
  connect(transfer, &FileTransfer::finished, this, finish);
  transfer->start();
}

void AttachmentFiles::download(const QString& key, const QUrl& url, QObject* context, std::function<void(double)> progress,
                               std::function<void(const QString&)> reported) {
  auto done = [reported = std::move(reported)](const QString& error) {
    if (!error.isEmpty()) printFailure(error);
    reported(error);
  };
  const QString path = copyPath(key, url);
  QString error = path.isEmpty() ? QStringLiteral("there is no private folder for copies") : makeFolderOf(path);
  if (!error.isEmpty()) {
    deliverLater(context, [error, done = std::move(done)] { done(error); });
    return;
  }
  auto* transfer = new FileTransfer(network_, url, path, this);
  connect(transfer, &FileTransfer::progressed, context, std::move(progress));
  connect(transfer, &FileTransfer::finished, this,
          [this, path, context = QPointer<QObject>(context), done = std::move(done)](const QString& error) {
            if (!context) return;
            if (!error.isEmpty()) return done(error);
            copyIntoDownloads(path, context, done);
          });
  transfer->start();
}

void AttachmentFiles::copyIntoDownloads(const QString& copy, QObject* context, std::function<void(const QString&)> done) {
  const QFileInfo downloads(downloadsFolder_);
  if (downloadsFolder_.isEmpty() || !downloads.isDir()) {
    log.warning("There is no Downloads folder to put a download in");
    deliverLater(context, [done = std::move(done)] { done(QStringLiteral("the Downloads folder cannot be found")); });
    return;
  }
  const QString destination = downloads.absoluteFilePath() + u'/' + QFileInfo(copy).fileName();
  // Copying a large file would hold up the window.
  QThreadPool::globalInstance()->start([copy, destination, context = QPointer<QObject>(context), done = std::move(done)]() mutable {
    const QString error = copyReplacing(copy, destination);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [context, error, done = std::move(done)] {
          if (!error.isEmpty()) log.warning("A download cannot be put into the Downloads folder", {{"error", error.toStdString()}});
          if (context) done(error);
        },
        Qt::QueuedConnection);
  });
}

}  // namespace tarnwick
