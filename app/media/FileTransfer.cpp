/*
 * Streams an HTTP body into a file piece by piece. receive() runs at each readyRead; finish()
 * rules out a write error, a transfer error, a missing answer and an error status, in that order,
 * then reads what is left and commits the file. A write error aborts the reply, which leads to
 * finish() as well, so success and failure both end in one finished() signal and the object's
 * deletion.
 */
#include "app/media/FileTransfer.h"

#include <cstdio>

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include "app/core/AppLog.h"
#include "app/media/ImageLoader.h"

namespace tarnwick {

namespace {

const AppLogger log("FileTransfer");

void printLine(const QString& line) {
  std::fputs(qPrintable(line + u'\n'), stdout);
  std::fflush(stdout);
}

// Gives 0 when there was no HTTP answer, since a missing attribute converts to 0; finish() relies
// on that.
int statusOf(const QNetworkReply& reply) { return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

bool isSuccess(int status) { return status >= 200 && status <= 299; }

}  // namespace

FileTransfer::FileTransfer(QNetworkAccessManager& network, QUrl url, QString destination, QObject* parent)
    : QObject(parent), network_(network), url_(std::move(url)), file_(std::move(destination)) {}

FileTransfer::~FileTransfer() {
  if (!reply_) return;
  // abort() emits finished() at once, so the connections go first, or finish() would run on an
  // object being destroyed.
  reply_->disconnect(this);
  reply_->abort();
  reply_->deleteLater();
}

void FileTransfer::start() {
  if (!ImageLoader::isFetchable(url_)) {
    // Queued, so that finished() comes after start() has returned and the caller can still connect
    // to it.
    QMetaObject::invokeMethod(this, [this] { fail(QStringLiteral("not an http or https address")); }, Qt::QueuedConnection);
    return;
  }
  QNetworkRequest request(url_);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setMaximumRedirectsAllowed(5);
  reply_ = network_.get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &FileTransfer::receive);
  connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    // An unknown length comes as -1 and gives no progress.
    if (total > 0) Q_EMIT progressed(double(received) / double(total));
  });
  connect(reply_, &QNetworkReply::finished, this, &FileTransfer::finish);
}

void FileTransfer::receive() {
  // Only a successful answer's body is the file; an error page is read and dropped.
  const QByteArray bytes = reply_->readAll();
  if (!writeError_.isEmpty() || !isSuccess(statusOf(*reply_))) return;
  if (!opened_) {
    opened_ = file_.open();
    if (!opened_) {
      // Set before abort(), which runs finish() within this call: finish() tells the cause from
      // it.
      writeError_ = file_.errorString();
      reply_->abort();
      return;
    }
  }
  if (!file_.write(bytes)) {
    writeError_ = file_.errorString();
    reply_->abort();
  }
}

void FileTransfer::finish() {
  QNetworkReply* reply = reply_;
  reply->deleteLater();
  // Checked first, as the reply's own error may then be just the cancellation by receive().
  if (!writeError_.isEmpty()) return fail(QStringLiteral("the file cannot be written: ") + writeError_);
  const int status = statusOf(*reply);
  const bool answered = status != 0;
  // A failure of the transfer itself, also one that cut a successful answer short; an answer with an
  // error status is reported by its code below.
  if (reply->error() != QNetworkReply::NoError && (!answered || isSuccess(status))) {
    const QString kind = QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(reply->error()));
    log.warning("Attachment transfer failed", {{"host", url_.host().toStdString()}, {"error", kind.toStdString()}});
    return fail(kind);
  }
  if (!answered) {
    log.warning("Attachment transfer without an HTTP answer", {{"host", url_.host().toStdString()}});
    return fail(QStringLiteral("cannot parse the response"));
  }
  if (!isSuccess(status)) {
    printLine(QStringLiteral("Bad Response Code: %1").arg(status));
    log.warning("Attachment transfer answered with an error", {{"host", url_.host().toStdString()}, {"status", status}});
    return fail(QStringLiteral("bad server response"));
  }
  // Bytes may still be waiting unread; without this the file could lack its end.
  receive();
  if (!writeError_.isEmpty()) return fail(QStringLiteral("the file cannot be written: ") + writeError_);
  // An empty body still makes an (empty) file.
  if (!opened_ && !(opened_ = file_.open())) return fail(QStringLiteral("the file cannot be written: ") + file_.errorString());
  // The finished file is readable and writable by its owner alone.
  if (!file_.commit(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
    log.warning("Attachment copy cannot be put in place", {{"error", file_.errorString().toStdString()}});
    return fail(QStringLiteral("the file cannot be put in place: ") + file_.errorString());
  }
  Q_EMIT finished({});
  deleteLater();
}

void FileTransfer::fail(const QString& error) {
  Q_EMIT finished(error);
  // Deferred, so that slots of finished() can still use this object.
  deleteLater();
}

}  // namespace tarnwick
