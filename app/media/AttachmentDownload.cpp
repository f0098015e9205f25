/*
 * Mirrors the attachment files' status of one download for a file row. `follow` attaches to them
 * once, from the C++ constructor or on component completion; after that a new id or address, or a
 * `downloadChanged` for its key, leads to `refresh`, which takes over the status and signals what
 * differs. `download` only passes the request on, and the new state comes back through that
 * signal.
 */
#include "app/media/AttachmentDownload.h"

#include <QQmlEngine>

namespace tarnwick {

AttachmentDownload::AttachmentDownload(AttachmentFiles& files, QObject* parent) : QObject(parent) { follow(&files); }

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

void AttachmentDownload::componentComplete() {
  if (QQmlEngine* engine = qmlEngine(this)) follow(AttachmentFiles::of(engine));
}

void AttachmentDownload::follow(AttachmentFiles* files) {
  if (files_ || !files) return;
  files_ = files;
  connect(files_, &AttachmentFiles::downloadChanged, this, [this](const QString& key) {
    // The key is worked out when the signal comes, since the id or address may have changed after
    // connecting.
    if (key == this->key()) refresh();
  });
  // Shows a download begun before this object existed without waiting for its next change.
  refresh();
}

void AttachmentDownload::refresh() {
  const AttachmentFiles::DownloadStatus status = files_ ? files_->downloadStatus(key()) : AttachmentFiles::DownloadStatus{};
  const bool stateChanged = status.state != status_.state || status.failure != status_.failure;
  const bool progressChanged = status.progress != status_.progress;
  // Stored after both comparisons, which need the old status, and before the signals, so that a
  // handler reading the properties gets the new values.
  status_ = status;
  if (stateChanged) Q_EMIT downloadStateChanged();
  if (progressChanged) Q_EMIT downloadProgressChanged();
}

void AttachmentDownload::setAttachmentId(const QString& id) {
  if (id == attachmentId_) return;
  attachmentId_ = id;
  Q_EMIT attachmentIdChanged();
  refresh();
}

void AttachmentDownload::setUrl(const QUrl& url) {
  if (url == url_) return;
  url_ = url;
  Q_EMIT urlChanged();
  refresh();
}

void AttachmentDownload::download() {
  if (url_.isEmpty() || !files_) return;
  files_->download(key(), url_);
}

}  // namespace tarnwick
