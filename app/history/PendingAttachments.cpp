// The files waiting to be sent with the next message.
#include "app/core/AppLog.h"
#include "app/history/AttachmentChecks.h"
#include "app/history/ComposerRules.h"
#include "app/history/MessagesViewModel.h"

namespace tarnwick {

namespace {

const AppLogger log("MessagesViewModel");

}  // namespace

bool MessagesViewModel::preAttachChecks(const QUrl& file) {
  std::optional<NewAttachmentError> refusal = attachmentRefusal(file, attachments_.size());
  if (!refusal) return true;
  setNewAttachmentErr(std::move(refusal));
  return false;
}

void MessagesViewModel::appendAttachment(const QUrl& file) {
  attachments_.append(file);
  Q_EMIT attachmentsChanged();
}

void MessagesViewModel::attachChosenFiles(const QList<QUrl>& files) {
  for (const QUrl& file : files) {
    if (!preAttachChecks(file)) return;
    appendAttachment(file);
  }
}

// Only files of this machine are taken; a link or a picture dragged from a web page is no file to
// attach, and is passed over without a word.
void MessagesViewModel::dropFiles(const QList<QUrl>& files) {
  log.debug("Drop: ", {{"items", files.size()}});
  for (const QUrl& file : files) {
    if (isDroppableFile(file) && preAttachChecks(file)) appendAttachment(file);
  }
}

void MessagesViewModel::removeAttachment(int position) {
  if (position < 0 || position >= attachments_.size()) return;
  attachments_.removeAt(position);
  Q_EMIT attachmentsChanged();
}

}  // namespace tarnwick
