/*
 * Turns the outcome of a `fetch` into `phase` and `localFile`. Setting the id or the address
 * starts nothing: the phase and file of the last fetch stay until the next one.
 */
#include "app/media/AttachmentCopy.h"

#include <QQmlEngine>

#include "app/media/AttachmentFiles.h"

namespace tarnwick {

void AttachmentCopy::setAttachmentId(const QString& id) {
  if (id == attachmentId_) return;
  attachmentId_ = id;
  Q_EMIT sourceChanged();
}

void AttachmentCopy::setUrl(const QUrl& url) {
  if (url == url_) return;
  url_ = url;
  Q_EMIT sourceChanged();
}

void AttachmentCopy::setPhase(Phase phase, const QString& path) {
  phase_ = phase;
  localFile_ = path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
  Q_EMIT phaseChanged();
}

void AttachmentCopy::fetch() {
  if (!files_) {
    if (QQmlEngine* engine = qmlEngine(this)) files_ = AttachmentFiles::of(engine);
  }
  // Counted before the checks, so a fetch that fails at once also voids an earlier one still
  // running: with the counter at 2, a result that captured 1 is dropped.
  const int generation = ++generation_;
  if (url_.isEmpty() || !files_) {
    setPhase(Failed);
    return;
  }
  setPhase(Loading);
  files_->localCopy(attachmentId_, url_, this, [this, generation](const AttachmentFiles::CopyResult& result) {
    if (generation != generation_) return;
    if (result.ok()) setPhase(Ready, result.path);
    else setPhase(Failed);
  });
}

}  // namespace tarnwick
