#include "app/media/AttachmentDownload.h"

#include <QQmlEngine>
#include <QTimer>

#include "app/media/AttachmentFiles.h"

namespace tarnwick {

QString AttachmentDownload::symbol(DownloadState state) {
  switch (state) {
    case DownloadState::error:
      return QStringLiteral("exclamationmark.circle");
    case DownloadState::success:
      return QStringLiteral("checkmark.circle");
    case DownloadState::notStarted:
    case DownloadState::inProgress:
      break;
  }
  return QStringLiteral("arrow.down.circle");
}

void AttachmentDownload::setAttachmentId(const QString& id) {
  if (id == attachmentId_) return;
  attachmentId_ = id;
  Q_EMIT attachmentIdChanged();
}

void AttachmentDownload::setUrl(const QUrl& url) {
  if (url == url_) return;
  url_ = url;
  Q_EMIT urlChanged();
}

AttachmentFiles* AttachmentDownload::files() {
  if (!files_) {
    if (QQmlEngine* engine = qmlEngine(this)) files_ = AttachmentFiles::of(engine);
  }
  return files_;
}

void AttachmentDownload::setState(DownloadState state) {
  state_ = state;
  Q_EMIT downloadStateChanged();
}

void AttachmentDownload::setProgress(double progress) {
  progress_ = progress;
  Q_EMIT downloadProgressChanged();
}

void AttachmentDownload::download() {
  AttachmentFiles* attachmentFiles = files();
  if (url_.isEmpty() || !attachmentFiles) return;
  setProgress(0);
  setState(DownloadState::inProgress);
  const int transfer = ++latest_;
  attachmentFiles->download(
      attachmentId_, url_, this,
      [this, transfer](double fraction) {
        if (transfer == latest_) setProgress(fraction);
      },
      [this](const QString& error) {
        if (!error.isEmpty()) {
          setState(DownloadState::error);
          setProgress(0);
          return;
        }
        QTimer::singleShot(successDelayMs, this, [this] {
          setState(DownloadState::success);
          setProgress(0);
        });
      });
}

}  // namespace tarnwick
